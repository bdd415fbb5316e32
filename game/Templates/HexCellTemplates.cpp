// The hex board's look, as the authors made it: a cell with its socket and layers; the sockets
// together make the board's honeycomb panel. Everything is a procedural hexagon (with the square tiles' bevel, shadow
// and outline), so the board stays crisp at every screen size.
#include "game/Templates/HexCellTemplates.h"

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

nf::Vec2 hexBoardExtent(int boardSize, float cellWidth) {
  const int n = validateHexBoardSize(boardSize).size;
  return {static_cast<float>(n) * cellWidth,
          static_cast<float>(n - 1) * cellWidth * kHexRowPitchFactor + cellWidth / kHexRowPitchFactor};
}

std::unique_ptr<nf::Node> buildHexCell() {
  auto root = std::make_unique<nf::Node>(kHexCellTemplate);
  root->setSize(kCellWidth, kCellHeight);
  root->addComponent<nf::OverlapBox>(kCellOverlapBox);

  // The board's panel is the honeycomb of the cells' sockets: full-size hexagons that touch
  // their neighbours, so the panel follows the board's edge without a frame of its own.
  nf::Node* socket = root->createChild("Socket");
  socket->setSize(kCellWidth + 1, kCellHeight + 1);
  nf::Sprite socketShape = nf::Sprite::hexagon();
  socketShape.cornerRadius = 2;
  auto* socketImg = socket->addComponent<nf::Image>(kPanel, socketShape);
  socketImg->raycastTarget = false;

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

  // Bomb aim: a warm light over the cell and a bright rim, over squares and empty cells alike
  // (a light wash brightens the squares it covers instead of muddying them).
  nf::Node* aim = layerNode(*root, kHoveringEffectLayer);
  nf::Image* aimImg = addHexImage(*aim, kBombAimWash, false);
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
  const nf::Vec2 extent = hexBoardExtent(kHexDefaultBoardSize);
  auto root = std::make_unique<nf::Node>(kHexBoardTemplate);
  root->setSize(extent.x, extent.y);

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
