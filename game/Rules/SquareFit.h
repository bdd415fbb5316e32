// Whether a block shape fits on the square board, which cells a placement fills, and the move
// check over the tray. A shape fits where each of its squares lands on a free cell; a drop is
// legal only there, and the game goes on while at least one offered block fits somewhere.
#pragma once
#include <optional>
#include <span>
#include <vector>

#include "game/Rules/SquareBoard.h"

namespace ninefold::rules {

using SquareShape = std::span<const PieceAlignment>;

// A cell can take a square: inside the board, visible, and not tagged "placed" (a Clearing
// cell already counts as free).
bool canTakeSquare(const SquareBoard& board, SquarePlace p);

// The places a shape covers with its offsets added to `anchor` (some may lie outside).
std::vector<SquarePlace> placementCells(SquareShape shape, SquarePlace anchor);

// The shape fits at `anchor`: every square lands inside on a cell that can take it. An empty
// shape fits nowhere.
bool fitsAt(const SquareBoard& board, SquareShape shape, SquarePlace anchor);

// The first anchor, row 0 first and within a row column 0 first, among the cells that can take
// a square, at which the shape fits. Every square template holds the offset (0, 0), so this is
// "fits anywhere".
std::optional<SquarePlace> findFit(const SquareBoard& board, SquareShape shape);

// The shape fits somewhere on the board as it now is.
bool CheckForMultipleRowPices(const SquareBoard& board, SquareShape shape);

// Every anchor at which the shape fits, in the same order (hint arrows, bots).
std::vector<SquarePlace> fittingAnchors(const SquareBoard& board, SquareShape shape);

// The drop handler's test for a fit set reported by the overlap boxes: as many distinct cells
// as the block has squares, each able to take one and with its overlap box on (the tutorial
// switches boxes off to steer the player).
bool canDropOn(const SquareBoard& board, std::span<const SquarePlace> cells, int unitSquares);

// The move check's verdict on one offered block.
enum class TrayBlockFit : uint8_t {
  EmptyShape,  // keeps the game going untested and keeps its look
  Fits,        // drawn opaque
  NoFit,       // greyed out (`kGreyedBlockAlpha`), still pickable
};

enum class MoveCheckOutcome : uint8_t {
  Play,           // at least one block fits: play on (then the due level-up popup, if any)
  GameOver,       // nothing fits, an empty tray included: `LevelComplete(1.5)`
  DailyComplete,  // daily challenge with "DailyProgress" >= 96: `isRescueDone`, then
                  // `LevelComplete(1.5)` even though blocks fit
};

struct MoveCheck {
  std::vector<TrayBlockFit> blocks;  // one per offered block, in `currentGivenBlocks` order
  MoveCheckOutcome outcome = MoveCheckOutcome::GameOver;
};

// The move check after every drop, over the shapes of the offered blocks.
MoveCheck CheckForNextMove(const SquareBoard& board, std::span<const std::vector<PieceAlignment>> offered,
                           int dailyProgress);

}  // namespace ninefold::rules
