// The square board's look, as the authors made it: a cell with its layers, the board panel with
// its overlay, and the bomb's burst. Everything is drawn procedurally (rounded rects with bevel,
// shadow and outline), so the board is as crisp on a tablet as on a phone.
#include "game/Templates/CellTemplates.h"

#include "engine/overlap/OverlapBox.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "game/Localization/Tr.h"
#include "game/Scripts/Gameplay/Piece.h"
#include "game/Scripts/Gameplay/SquareGridManager.h"
#include "game/Templates/Palette.h"

namespace ninefold {
namespace {

using namespace board_look;

// A cell's overlap box: a held square (45 units) touches the cell when their centres are
// within 52.5 units, so it always finds the cell it is nearest to and touches two only in a
// 5-unit band on the border between them, where the last fit simply stays.
constexpr nf::Vec2 kCellOverlapBox{60, 60};

nf::Node* layerNode(nf::Node& parent, const char* name, float size) {
  nf::Node* n = parent.createChild(name);
  n->setSize(size, size);
  return n;
}

nf::Image* addImage(nf::Node& n, nf::Color c, float radius, bool raycast) {
  auto* img = n.addComponent<nf::Image>(c, nf::Sprite::rounded(radius));
  img->raycastTarget = raycast;
  return img;
}

}  // namespace

void styleSquareTile(nf::Image& image, nf::Color c, float size) {
  image.color = c;
  image.sprite = nf::Sprite::rounded(size * 0.16f);
  image.bevel = 0.55f;
  image.gradient.enabled = true;
  image.gradient.top = {1.06f, 1.06f, 1.06f, 1};
  image.gradient.bottom = {0.9f, 0.9f, 0.92f, 1};
  image.shadow.enabled = true;
  image.shadow.color = {0.01f, 0.02f, 0.06f, 0.45f};
  image.shadow.offset = {0, -size * 0.07f};
  image.shadow.blur = size * 0.12f;
}

std::unique_ptr<nf::Node> buildSquareCell() {
  auto root = std::make_unique<nf::Node>(kSquareCellTemplate);
  root->setSize(kCellSize, kCellSize);
  root->addComponent<nf::OverlapBox>(kCellOverlapBox);

  nf::Node* def = layerNode(*root, kDefaultLayer, kTileSize);
  nf::Image* defImg = addImage(*def, kCell, kTileRadius, true);
  // An empty cell is a shallow dip in the panel: a touch darker at the top.
  defImg->gradient.enabled = true;
  defImg->gradient.top = {0.9f, 0.9f, 0.92f, 1};
  defImg->gradient.bottom = {1.04f, 1.04f, 1.06f, 1};

  nf::Node* placed = layerNode(*root, kPlacedLayer, kTileSize);
  nf::Image* placedImg = addImage(*placed, kSudokuBlockColor.color(), kTileRadius, true);
  styleSquareTile(*placedImg, kSudokuBlockColor.color(), kTileSize);
  placedImg->borderWidth = kPlacedRestingBorder;
  placed->setActive(false);
  nf::Node* counter = placed->createChild(kCounterText);
  counter->stretchToParent();
  auto* text = counter->addComponent<nf::Text>("2", 58, kCounterColor);
  text->raycastTarget = false;
  text->wrap = false;
  text->shadowColor = {0.02f, 0.03f, 0.1f, 0.55f};
  text->shadowOffset = {0, -4};
  counter->setActive(false);

  // Line preview: the square lit in the held block's colour, with a soft glow around it.
  nf::Node* hovered = layerNode(*root, kHoveredLayer, kTileSize);
  nf::Image* hovImg = addImage(*hovered, nf::Color{1, 1, 1, 1}, kTileRadius, false);
  styleSquareTile(*hovImg, nf::Color{1, 1, 1, 1}, kTileSize);
  hovImg->shadow.color = {1, 1, 1, 0.35f};
  hovImg->shadow.offset = {0, 0};
  hovImg->shadow.blur = 14;
  hovered->setActive(false);

  // Fit highlight: a bright outline round a faintly lit cell.
  nf::Node* fit = layerNode(*root, kSquareHighlighter, kTileSize);
  nf::Image* fitImg = addImage(*fit, nf::Color{1, 1, 1, 0.16f}, kTileRadius, false);
  fitImg->outlineWidth = 6;
  fitImg->outlineColor = kHighlight;
  fit->setActive(false);

  root->addComponent<Piece>();
  return root;
}

namespace {

void addSeparator(nf::Node& parent, const char* name, nf::Vec2 pos, nf::Vec2 size) {
  nf::Node* line = parent.createChild(name);
  line->anchoredPosition = pos;
  line->setSize(size.x, size.y);
  auto* img = line->addComponent<nf::Image>(nf::Color::rgba8(120, 132, 190, 80), nf::Sprite::rounded(3));
  img->raycastTarget = false;
}

// The hint's hand taps towards its target, over and over, while the hint is shown.
class HintPulse : public nf::Cloneable<HintPulse> {
 public:
  void OnEnable() override {
    nf::Node* n = node();
    rest_ = n->anchoredPosition;
    nf::Tween::anchorPos(n, {rest_.x - 14, rest_.y + 22}, 0.45f)
        .setEase(nf::Ease::InOutSine)
        .setLoops(-1, nf::LoopType::Yoyo);
  }
  void OnDisable() override {
    nf::Tween::killTweensOf(node());
    node()->anchoredPosition = rest_;
  }

 private:
  nf::Vec2 rest_{0, 0};
};

// A tutorial hint: outlines round the target cells, a hand pointing at them and a caption.
nf::Node* addHint(nf::Node& border, const char* name, std::initializer_list<nf::Vec2> targets, const char* caption) {
  nf::Node* hint = border.createChild(name);
  hint->stretchToParent();
  nf::Vec2 lowest = *targets.begin();
  for (nf::Vec2 t : targets) {
    nf::Node* ring = hint->createChild("Target");
    ring->anchoredPosition = t;
    ring->setSize(kTileSize + 10, kTileSize + 10);
    auto* img = ring->addComponent<nf::Image>(nf::Color{1, 0.86f, 0.35f, 0.12f}, nf::Sprite::rounded(kTileRadius + 4));
    img->outlineWidth = 6;
    img->outlineColor = nf::Color::rgba8(255, 214, 90);
    img->raycastTarget = false;
    if (t.y < lowest.y) lowest = t;
  }
  nf::Node* hand = hint->createChild("Hand");
  hand->anchoredPosition = {lowest.x + 34, lowest.y - 86};
  hand->setSize(96, 96);
  auto* handImg = hand->addComponent<nf::Image>(nf::Color{1, 1, 1, 1}, nf::Sprite::iconNamed("hand"));
  handImg->raycastTarget = false;
  handImg->preserveAspect = true;
  hand->addComponent<HintPulse>();

  nf::Node* pill = hint->createChild("Caption");
  // Below the board, between it and the tray the block comes from.
  pill->anchoredPosition = kHintCaptionPosition;
  pill->setSize(kHintCaptionWidth, 96);
  auto* pillImg = pill->addComponent<nf::Image>(nf::Color::rgba8(16, 19, 36, 225), nf::Sprite::rounded(48));
  pillImg->raycastTarget = false;
  pillImg->outlineWidth = 2;
  pillImg->outlineColor = nf::Color::rgba8(255, 214, 90, 150);
  nf::Node* label = pill->createChild("Text");
  label->stretchToParent();
  label->sizeDelta = {-48, -16};
  auto* text = label->addComponent<nf::Text>(tr(caption), 40, nf::Color{1, 1, 1, 1});
  text->raycastTarget = false;
  text->bestFit = true;
  text->minSize = 20;
  text->maxSize = 40;
  return hint;
}

}  // namespace

std::unique_ptr<nf::Node> buildSquareBoard() {
  const float side = 9 * kCellSize;
  auto root = std::make_unique<nf::Node>(kSquareBoardTemplate);
  root->setSize(side, side);

  nf::Node* panel = root->createChild("BoardPanel");
  panel->setSize(side + 2 * kPanelPadding, side + 2 * kPanelPadding);
  auto* panelImg = panel->addComponent<nf::Image>(kPanel, nf::Sprite::rounded(34));
  panelImg->raycastTarget = false;
  panelImg->outlineWidth = 3;
  panelImg->outlineColor = kPanelEdge;
  panelImg->gradient.enabled = true;
  panelImg->gradient.top = {1.08f, 1.08f, 1.1f, 1};
  panelImg->gradient.bottom = {0.92f, 0.92f, 0.94f, 1};
  panelImg->shadow.enabled = true;
  panelImg->shadow.color = {0, 0, 0.02f, 0.5f};
  panelImg->shadow.offset = {0, -14};
  panelImg->shadow.blur = 34;

  nf::Node* border = root->createChild("Border");
  border->setSize(side, side);
  nf::Node* vertical = border->createChild("GroupLinesV");
  vertical->stretchToParent();
  addSeparator(*vertical, "Left", {-150, 0}, {5, side - 16});
  addSeparator(*vertical, "Right", {150, 0}, {5, side - 16});
  nf::Node* horizontal = border->createChild("GroupLinesH");
  horizontal->stretchToParent();
  addSeparator(*horizontal, "Low", {0, -150}, {side - 16, 5});
  addSeparator(*horizontal, "High", {0, 150}, {side - 16, 5});
  addHint(*border, "HintRow", {{0, 0}}, "Drop the square to fill the row")->setActive(false);
  addHint(*border, "HintColumn", {{0, 0}}, "Now fill the column")->setActive(false);
  addHint(*border, "HintGroup", {{-100, -100}, {0, -100}, {100, -100}}, "Fill the 3 \xC3\x97 3 square")->setActive(false);

  auto* board = root->addComponent<SquareGridManager>();
  board->GridBoardParent = root.get();
  return root;
}

std::unique_ptr<nf::Node> buildMegaBlastParticle() {
  auto root = std::make_unique<nf::Node>(kMegaBlastParticleTemplate);
  root->setSize(300, 300);
  nf::ParticleTemplate t;
  t.count = 46;
  t.lifetime = 0.75f;
  t.speedMin = 350;
  t.speedMax = 1100;
  t.gravity = {0, -700};
  t.sizeMin = 12;
  t.sizeMax = 30;
  t.spawnArea = {80, 80};
  t.colors = {nf::Color::rgba8(255, 214, 90), nf::Color::rgba8(255, 140, 70), nf::Color{1, 1, 1, 1},
              nf::Color::rgba8(254, 99, 131)};
  t.shapes = {nf::ParticleShape::Star, nf::ParticleShape::Circle, nf::ParticleShape::RoundedSquare};
  t.destroyWhenDone = true;
  root->addComponent<nf::ParticleBurst>(t);
  return root;
}

NF_REGISTER_TEMPLATE(kSquareCellTemplate, buildSquareCell);
NF_REGISTER_TEMPLATE(kSquareBoardTemplate, buildSquareBoard);
NF_REGISTER_TEMPLATE(kMegaBlastParticleTemplate, buildMegaBlastParticle);

}  // namespace ninefold
