// The 44 square block templates (`GamePlay.currentBlocks` on the square board): the shape of
// each block in (row offset, column offset) from its first square, and where its unit squares
// are drawn. Template index = block number - 1; the difficulty class of a number is fixed by
// the session's class lists, and each shape matches its class.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/Rules/SquareBoard.h"

namespace ninefold {

struct SquareBlockTemplate {
  // Node name of the block; contains "SquareGroup" so that the drag-and-drop picks it up.
  std::string name;
  // One offset per unit square; the first is (0, 0) and the others are relative to it. This
  // list is both `piceseDetails` and the drawn layout, so the two never disagree.
  std::vector<rules::PieceAlignment> piceseDetails;
};

inline constexpr int kSquareTemplateCount = 44;
// The tutorial's blocks: a single square, and three squares in a row for the group step.
inline constexpr int kSingleSquareTemplate = 12;
inline constexpr int kRowOfThreeTemplate = 0;
// Every shape fits a box of this many cells a side.
inline constexpr int kSquareShapeMaxExtent = 5;

const std::vector<SquareBlockTemplate>& squareBlockTemplates();
// The templates' shapes alone, by template index: the catalogue the offers of a game state draw.
const std::vector<std::vector<rules::PieceAlignment>>& squareBlockShapes();

// Where each unit square of a shape is drawn relative to its (0, 0) square, y up: a column step
// moves `cellSize` right, a row step `cellSize` up.
std::vector<nf::Vec2> squareShapeLayout(const std::vector<rules::PieceAlignment>& shape, float cellSize);
// The point halfway between the extreme square centres, from the (0, 0) square, so that a
// block can be centred in its tray slot.
nf::Vec2 squareShapeCentre(const std::vector<rules::PieceAlignment>& shape, float cellSize);
// Rows and columns spanned by a shape.
struct ShapeExtent {
  int rows = 0;
  int cols = 0;
};
ShapeExtent squareShapeExtent(const std::vector<rules::PieceAlignment>& shape);

}  // namespace ninefold
