// The hex board's authored look: the cell template ("HexCell") with its socket and four layers,
// the board template ("HexBoard": the node carrying the HexaGridManager and the cells), and the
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
// The area of a cell a held unit hex (30 x 30) touches: centres closer than 43 units across and
// 38 units up, less than half the neighbours' spacing either way (88 along a row, 76.2 between
// rows). A unit hex never touches two cells at once, so moving onto the next cell is always an
// entered contact, which is what finds a new fit.
inline constexpr nf::Vec2 kCellOverlapBox{56, 46};
inline constexpr nf::Color kCell = nf::Color::rgba8(40, 46, 74);
inline constexpr nf::Color kPanel = nf::Color::rgba8(30, 35, 58);
inline constexpr nf::Color kFitGlow = nf::Color::rgba8(250, 250, 255);
inline constexpr nf::Color kBombAim = nf::Color::rgba8(255, 176, 64);
inline constexpr nf::Color kBombAimWash = nf::Color::rgba8(255, 232, 176, 96);
}  // namespace hex_look

// The finish of a placed hex in colour `c` (bevel, top light, soft shadow): the board's squares
// and the blocks' "img_block" share it, so a dropped block looks the same on the board.
void styleHexTile(nf::Image& image, nf::Color c, float width);

// "img_Hovered" is both the fit highlight (a bright rim over a faintly lit cell) and, while a
// line would complete, the line preview: the full tile in the held block's colour.
void styleHexHover(nf::Image& image, std::optional<nf::Color> previewColor);

// What a board of `boardSize` rows covers: its widest row across, point to point up.
nf::Vec2 hexBoardExtent(int boardSize, float cellWidth = hex_look::kCellWidth);

std::unique_ptr<nf::Node> buildHexCell();
std::unique_ptr<nf::Node> buildHexBoard();

}  // namespace ninefold
