// Lines of the hex board in its three directions: finding them, the preview while a block is
// held, the lines a drop completes, and their clear in two steps with a report per line.
// A line counts when it has at least 2 cells and every cell is occupied; a drop clears every
// line it completes and scores for each.
#pragma once
#include <span>
#include <vector>

#include "game/Rules/HexBoard.h"

namespace ninefold {

// Straight row: constant row. Left cross: constant column (runs up and to the left).
// Right cross: constant row - column (runs up and to the right).
enum class HexLineDirection : uint8_t { StraightRow, LeftCross, RightCross };

// Points of every cell a hex clear releases.
inline constexpr int kHexPointsPerCell = 20;
// Wait between the two steps of a clear, in seconds of game time.
inline constexpr float kHexClearStepDelay = 0.035f;

// A found line or a bomb group (the hex fields of `GridPiecesRow`).
struct HexLine {
  HexLineDirection direction = HexLineDirection::StraightRow;
  std::vector<HexAxial> cells;  // `PiecesObjects`, in the order the finder produced them
  int rowID = -1;               // the board row of a bomb group
  int blastPowerID = 0;         // 1 for a bomb group
};

// The line of a cell: the cell itself, then the cells toward lower indices from the nearest
// on, then toward higher ones; empty places are skipped. Empty for a place without a cell.
std::vector<HexAxial> FindStriaghtRow(const HexBoard& board, HexAxial cell);
std::vector<HexAxial> FindLeftCrossRow(const HexBoard& board, HexAxial cell);
std::vector<HexAxial> FindRightCrossRow(const HexBoard& board, HexAxial cell);
std::vector<HexAxial> findHexLine(const HexBoard& board, HexAxial cell, HexLineDirection d);

// The lines completed by a drop whose cells are already Occupied:
// straight rows, then left crosses, then right crosses, each in the order of the dropped
// cells, a line found once per direction. A line counts when it has at least 2 cells and
// every cell is Occupied (visibility is not looked at on this board).
std::vector<HexLine> CheckForPlacedHex(const HexBoard& board, std::span<const HexAxial> placed);

// The preview memory of `HexaGridManager` (`preHoverdObjs`, `hoveredObjects`).
struct HexHoverState {
  std::vector<HexAxial> preHoverdObjs;   // distinct cells the preview was worked out for
  std::vector<HexAxial> hoveredObjects;  // cells whose "img_Hovered" the preview showed
};

// What the caller does to the cell layers after one preview routine.
struct HexHoverOutcome {
  std::vector<HexAxial> hide;   // hide "img_Hovered" on these first (an earlier preview)
  std::vector<HexLine> lines;   // left crosses, then right crosses, then straight rows
  std::vector<HexAxial> show;   // then show "img_Hovered" on these (every cell of `lines`)
  bool unchanged = false;       // the same cells as last time: nothing to do
};

// The routine of `CheckForHovering`, run at the end of the frame. With `isDragging` false it
// only takes the preview down. The hovered cells are those under a block that fits.
HexHoverOutcome CheckForHovering(HexHoverState& state, const HexBoard& board,
                                 std::span<const HexAxial> hoveredPieces, bool isDragging);
// Ends a preview: forgets it and returns the layers to hide (none when
// `isPlaced` is true).
std::vector<HexAxial> ResetHovered(HexHoverState& state, bool isPlaced);

// A line whose first step has run, waiting `kHexClearStepDelay` for its second.
struct HexLineClear {
  HexLine line;
  int points = 0;
};

// Clearing a line, step 1: release every cell of the line that still holds a square (Occupied,
// or Clearing because an earlier line of the same drop released it) and count 20 points
// for each, so a cell shared by two lines scores in both.
HexLineClear BlastBlocksRelease(HexBoard& board, HexLine line);

// What step 2 of one line tells the caller.
struct HexLineCleared {
  std::vector<HexAxial> cleared;     // hide the placed (and obstacle) layer of these
  std::vector<HexAxial> hoverHidden; // hide "img_Hovered" on every cell of the line
  int points = 0;                    // hand to `GamePlay.ScoreAnimation` at once
};

// Clearing a line, step 2 (`kHexClearStepDelay` later): clear the cells of the line that are
// still Clearing. A cell another line already cleared, or one that took a new square during
// the wait, is left as it is.
HexLineCleared BlastBlocksClear(HexBoard& board, const HexLineClear& pending);

// A drop's clear: the first steps of all its lines, in list order, in one frame. The caller runs
// `BlastBlocksClear` for each entry `kHexClearStepDelay` later, in the same order.
std::vector<HexLineClear> OnMakeBlast(HexBoard& board, std::vector<HexLine> lines);

}  // namespace ninefold
