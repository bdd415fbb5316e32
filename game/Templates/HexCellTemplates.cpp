// The hex board's look, as the authors made it: a cell with its layers and the hexagonal panel
// the cells sit on. Everything is a procedural hexagon (with the square tiles' bevel, shadow
// and outline), so the board stays crisp at every screen size.
#include "game/Templates/HexCellTemplates.h"

#include <cmath>

#include "engine/overlap/OverlapBox.h"
#include "engine/scene/Resources.h"
#include "game/Scripts/Gameplay/HexaGridManager.h"
#include "game/Scripts/Gameplay/Piece.h"
#include "game/Templates/HexBlockNodes.h"
#include "game/Templates/Palette.h"

namespace ninefold {
namespace {

using namespace hex_look;

nf::Node* layerNode(nf::Node& parent, const char* name) {
  nf::Node* n = parent.createChild(name);
  n->setSize(kTileWidth, kTileHeight);
  return n;
}

nf::Image* addHexImage(nf::Node& n, nf::Color c, bool raycast) {
  nf::Sprite s = nf::Sprite::hexagon();
  s.cornerRadius = kTileCorner;
  auto* img = n.addComponent<nf::Image>(c, s);
  img->raycastTarget = raycast;
  return img;
}

}  // namespace

void styleHexTile(nf::Image& image, nf::Color c, float width) {
  image.color = c;
  image.sprite = nf::Sprite::hexagon();
  image.sprite.cornerRadius = width * (kTileCorner / kTileWidth);
  image.bevel = 0.55f;
  image.gradient.enabled = true;
  image.gradient.top = {1.06f, 1.06f, 1.06f, 1};
  image.gradient.bottom = {0.9f, 0.9f, 0.92f, 1};
  image.shadow.enabled = true;
  image.shadow.color = {0.01f, 0.02f, 0.06f, 0.45f};
  image.shadow.offset = {0, -width * 0.07f};
  image.shadow.blur = width * 0.12f;
  image.outlineWidth = 0;
}

void styleHexHover(nf::Image& image, std::optional<nf::Color> previewColor) {
  if (previewColor) {
    styleHexTile(image, previewColor->withAlpha(1.f), kTileWidth);
    // A soft glow round the lit tile tells it apart from a placed one.
    image.shadow.color = {1, 1, 1, 0.35f};
    image.shadow.offset = {0, 0};
    image.shadow.blur = 12;
    return;
  }
  image.color = nf::Color{1, 1, 1, 0.16f};
  image.sprite = nf::Sprite::hexagon();
  image.sprite.cornerRadius = kTileCorner;
  image.bevel = 0;
  image.gradient.enabled = false;
  image.shadow.enabled = false;
  image.outlineWidth = 5;
  image.outlineColor = kFitGlow;
}

nf::Vec2 hexBoardPanelSize(int boardSize, float cellWidth) {
  // The outer cells of every row line up along the panel's slanted edges; the panel keeps a
  // cell's corner plus the padding clear of them on every side.
  const float half = static_cast<float>(validateHexBoardSize(boardSize).size / 2);
  const float circumradius = cellWidth / std::sqrt(3.f);
  const float a = half * cellWidth + (circumradius + kPanelPadding) * 2.f / std::sqrt(3.f);
  return {2 * a, 2 * a * kHexRowPitchFactor};
}

std::unique_ptr<nf::Node> buildHexCell() {
  auto root = std::make_unique<nf::Node>(kHexCellTemplate);
  root->setSize(kCellWidth, kCellHeight);
  root->addComponent<nf::OverlapBox>(kCellOverlapBox);

  nf::Node* def = layerNode(*root, kDefaultLayer);
  nf::Image* defImg = addHexImage(*def, kCell, true);
  // An empty cell is a shallow dip in the panel: a touch darker at the top.
  defImg->gradient.enabled = true;
  defImg->gradient.top = {0.9f, 0.9f, 0.92f, 1};
  defImg->gradient.bottom = {1.04f, 1.04f, 1.06f, 1};

  nf::Node* placed = layerNode(*root, kPlacedLayer);
  nf::Image* placedImg = addHexImage(*placed, kPalette[2].color(), true);
  styleHexTile(*placedImg, kPalette[2].color(), kTileWidth);
  placedImg->borderWidth = kPlacedRestingBorder;
  placed->setActive(false);

  // Fit highlight and line preview share this layer (see styleHexHover).
  nf::Node* hovered = layerNode(*root, kHoveredLayer);
  styleHexHover(*addHexImage(*hovered, kFitGlow, false), std::nullopt);
  hovered->setActive(false);

  // Bomb aim: a warm glow over the cell and a bright rim, over squares and empty cells alike.
  nf::Node* aim = layerNode(*root, kHoveringEffectLayer);
  nf::Image* aimImg = addHexImage(*aim, kBombAim.withAlpha(0.38f), false);
  aimImg->outlineWidth = 5;
  aimImg->outlineColor = kBombAim;
  aimImg->shadow.enabled = true;
  aimImg->shadow.color = kBombAim.withAlpha(0.5f);
  aimImg->shadow.offset = {0, 0};
  aimImg->shadow.blur = 14;
  aim->setActive(false);

  root->addComponent<Piece>();
  return root;
}

std::unique_ptr<nf::Node> buildHexBoard() {
  const nf::Vec2 panelSize = hexBoardPanelSize(kHexDefaultBoardSize);
  auto root = std::make_unique<nf::Node>(kHexBoardTemplate);
  root->setSize(panelSize.x, panelSize.y);

  nf::Node* panel = root->createChild("BoardPanel");
  panel->setSize(panelSize.x, panelSize.y);
  nf::Sprite shape = nf::Sprite::hexagon(true);
  shape.cornerRadius = 40;
  auto* panelImg = panel->addComponent<nf::Image>(kPanel, shape);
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

  auto* board = root->addComponent<HexaGridManager>();
  board->GridBoardParent = root.get();
  board->isHorizontal = true;
  board->width = static_cast<int32_t>(kCellWidth);
  board->height = 100;
  for (int i = 0; i < hexBlockTemplateCount(); ++i) board->hexBlocks.push_back([i] { return buildHexBlockNode(i); });
  return root;
}

NF_REGISTER_TEMPLATE(kHexCellTemplate, buildHexCell);
NF_REGISTER_TEMPLATE(kHexBoardTemplate, buildHexBoard);

}  // namespace ninefold
