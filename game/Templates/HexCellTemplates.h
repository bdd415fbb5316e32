// The hex board's authored look: the cell template ("HexCell") with its four layers, the board
// template ("HexBoard": a hexagonal panel carrying the HexaGridManager and the cells), and the
// finishes the cell layers switch between (fit highlight, line preview, bomb aim).
#pragma once
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/Rules/HexBoard.h"

namespace ninefold {

inline constexpr const char* kHexCellTemplate = "HexCell";
inline constexpr const char* kHexBoardTemplate = "HexBoard";

namespace hex_look {
// Pointy-top cells on the regular lattice: flat side to flat side is the row pitch `width`.
inline constexpr float kCellWidth = kHexDefaultCellWidth;
inline constexpr float kCellHeight = kCellWidth / kHexRowPitchFactor;  // point to point
// The visible tile inside a cell; the rest is the gap between neighbours.
inline constexpr float kTileWidth = 80.f;
inline constexpr float kTileHeight = kTileWidth / kHexRowPitchFactor;
inline constexpr float kTileCorner = 7.f;
// The area of a cell a held unit hex (30 x 30) touches: centres closer than 43 units along both
// axes, so a unit hex finds the cell it lies on and touches two only near their shared edge.
inline constexpr nf::Vec2 kCellOverlapBox{56, 56};
inline constexpr nf::Color kCell = nf::Color::rgba8(40, 46, 74);
inline constexpr nf::Color kPanel = nf::Color::rgba8(30, 35, 58);
inline constexpr nf::Color kPanelEdge = nf::Color::rgba8(52, 58, 88);
inline constexpr nf::Color kFitGlow = nf::Color::rgba8(250, 250, 255);
inline constexpr nf::Color kBombAim = nf::Color::rgba8(255, 176, 64);
inline constexpr float kPanelPadding = 34.f;
}  // namespace hex_look

// The finish of a placed hex in colour `c` (bevel, top light, soft shadow): the board's squares
// and the blocks' "img_block" share it, so a dropped block looks the same on the board.
void styleHexTile(nf::Image& image, nf::Color c, float width);

// "img_Hovered" is both the fit highlight (a bright rim over a faintly lit cell) and, while a
// line would complete, the line preview: the full tile in the held block's colour.
void styleHexHover(nf::Image& image, std::optional<nf::Color> previewColor);

// The size of the panel behind a board of `boardSize` rows (corner to corner, flat top).
nf::Vec2 hexBoardPanelSize(int boardSize, float cellWidth = hex_look::kCellWidth);

std::unique_ptr<nf::Node> buildHexCell();
std::unique_ptr<nf::Node> buildHexBoard();

}  // namespace ninefold
