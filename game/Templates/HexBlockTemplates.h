// The block templates offered on the hex board (`HexaGridManager.hexBlocks`), in axial
// offsets. One list gives both the fit-test offsets (`piceseDetails`) and the drawn layout of
// a block's unit hexes, so the two can never disagree.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/Rules/HexBoard.h"
#include "game/Rules/SquareBoard.h"

namespace ninefold {

struct HexBlockTemplate {
  // Node name of the block; contains "Group" so that the drag-and-drop can pick it up.
  std::string name;
  // One offset per unit hex, (row, column) from the anchor; the first is always (0, 0).
  std::vector<HexAxial> piceseDetails;
};

// The whole hex block set: single hex, lines of two to four in each of the three directions,
// the small triangle of three, the rhombus of four, the arcs of three and four and the flower
// of seven. Offers draw uniformly from it.
const std::vector<HexBlockTemplate>& hexBlocks();
// The templates' shapes by template index, (row, column) as a game state's tray keeps them.
const std::vector<std::vector<rules::PieceAlignment>>& hexBlockShapes();

// Where each unit hex of a shape is drawn relative to its (0, 0) hex, y up, on the board's
// lattice for the given cell width.
std::vector<nf::Vec2> hexShapeLayout(const std::vector<HexAxial>& shape, float cellWidth);

// The point halfway between the extreme unit-hex centres of a shape, from its (0, 0) hex, so
// that a block can be centred in its tray slot.
nf::Vec2 hexShapeCentre(const std::vector<HexAxial>& shape, float cellWidth);

}  // namespace ninefold
