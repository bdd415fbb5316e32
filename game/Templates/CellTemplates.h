// The square board's authored look: the cell template ("SquareCell") with its layers, the
// board template ("SquareBoard": a rounded dark panel carrying the SquareGridManager, the
// cells' parent and the "Border" overlay with the 3 x 3 separators and the three tutorial
// hints), and the bomb's burst effect ("mega_blast_particle").
#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace ninefold {

inline constexpr const char* kSquareCellTemplate = "SquareCell";
inline constexpr const char* kSquareBoardTemplate = "SquareBoard";
inline constexpr const char* kMegaBlastParticleTemplate = "mega_blast_particle";

// Colours of the board.
namespace board_look {
inline constexpr nf::Color kPanel = nf::Color::rgba8(30, 35, 58);
inline constexpr nf::Color kPanelEdge = nf::Color::rgba8(52, 58, 88);
inline constexpr nf::Color kCell = nf::Color::rgba8(40, 46, 74);
inline constexpr nf::Color kCellShaded = nf::Color::rgba8(47, 54, 86);  // alternate 3 x 3 groups
inline constexpr nf::Color kHighlight = nf::Color::rgba8(250, 250, 255);
inline constexpr nf::Color kCounterTile = nf::Color::rgba8(92, 104, 150);
inline constexpr nf::Color kCounterColor = nf::Color::rgba8(255, 255, 255);
inline constexpr float kCellSize = 100.f;
inline constexpr float kTileSize = 92.f;
inline constexpr float kTileRadius = 14.f;
inline constexpr float kPanelPadding = 22.f;
// The tutorial's caption pill, below the board between it and the tray (board units).
inline constexpr nf::Vec2 kHintCaptionPosition{0, -(4.5f * kCellSize + kPanelPadding + 70)};
inline constexpr float kHintCaptionWidth = 700.f;
}  // namespace board_look

// Gives an image the finish of a placed square in colour `c`: rounded tile, light top bevel,
// soft drop shadow. Shared by the board's squares and the blocks' "img_block".
void styleSquareTile(nf::Image& image, nf::Color c, float size);

std::unique_ptr<nf::Node> buildSquareCell();
std::unique_ptr<nf::Node> buildSquareBoard();
std::unique_ptr<nf::Node> buildMegaBlastParticle();

}  // namespace ninefold
