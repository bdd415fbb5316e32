// Whether a block shape fits on the hex board, and the rules of a hex game around it: the move
// check over the tray (play on, or the game is over when no offered block fits anywhere), the
// template an offer draws for a slot, and the points a drop scores (one per unit square placed).
// A shape fits where each of its squares lands on a free cell of the board.
#pragma once
#include <optional>
#include <span>
#include <vector>

#include "game/Rules/HexBoard.h"

namespace ninefold {

// A cell can take a square of a block: it exists and is neither Occupied nor Hidden (a
// Clearing cell already counts as free).
bool hexCanTakeSquare(const HexBoard& board, HexAxial p);

// The shape fits with its offsets added to `anchor`: every square lands on a cell that can
// take it. An empty shape fits nowhere.
bool hexFitsAt(const HexBoard& board, std::span<const HexAxial> shape, HexAxial anchor);

// The first anchor in row-major order at which the shape fits. Anchors are taken so that the
// shape's first offset lands on a free cell; for shapes starting at (0, 0), as every hex
// template does, that is every free cell.
std::optional<HexAxial> findHexFit(const HexBoard& board, std::span<const HexAxial> shape);

// The shape fits somewhere on the board as it now is.
bool CheckForMultipleRowPices(const HexBoard& board, std::span<const HexAxial> shape);

// The move check's verdict on one offered block.
enum class HexTrayBlockFit : uint8_t {
  EmptyShape,  // keeps the game going untested and keeps its look
  Fits,        // drawn opaque
  NoFit,       // greyed out to alpha 0.3 (and may still be picked up)
};

struct HexMoveCheck {
  std::vector<HexTrayBlockFit> blocks;  // one per offered block, in `currentGivenBlocks` order
  bool movePossible = false;            // false (an empty tray too) starts the game over
};

HexMoveCheck hexMoveCheck(const HexBoard& board,
                          std::span<const std::vector<HexAxial>> offeredShapes);

// Alpha of a block the move check found no place for.
inline constexpr float kUnplacableBlockAlpha = 0.3f;

// Points of a hex drop, given whether lines clear or not: one per unit square placed.
inline constexpr int hexDropPoints(int unitSquares) { return unitSquares; }

// The template index of a hex offer: drawn uniformly from the whole `hexBlocks` list,
// replacing the difficulty classes and the tutorial's fixed blocks. `uniform(min, max)`
// returns an integer from min to max - 1.
template <class UniformInt>
int drawHexBlockIndex(int templateCount, UniformInt&& uniform) {
  return templateCount > 0 ? uniform(0, templateCount) : -1;
}

}  // namespace ninefold
