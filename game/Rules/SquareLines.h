// Lines of the square board: which rows, columns and (with `isSudoku`) 3 x 3 groups a drop
// completes, which a held block would complete (the hover preview), the two-step clear with
// its points and daily counters, and the batching of points into one report. A line is complete
// when all of its nine cells are occupied; the points of one drop are reported together.
#pragma once
#include <optional>
#include <span>
#include <vector>

#include "game/Rules/SquareBoard.h"

namespace ninefold::rules {

enum class LineKind : uint8_t { Row, Column, Group };

// A found line (`GridPiecesRow`): rows carry `rowID`, columns `colId`, groups `groupId`.
struct SquareLine {
  LineKind kind = LineKind::Row;
  int rowID = -1;
  int colId = -1;
  int groupId = -1;
  std::vector<SquarePlace> cells;  // `PiecesObjects`, in the finder's order
};

// The cell's row: the cell, then leftward to column 0, then rightward to the last column.
std::vector<SquarePlace> FindRow(const SquareBoard& board, SquarePlace p);
// The cell's column: the cell, then downward to row 0, then upward to the last row.
std::vector<SquarePlace> FindColumn(const SquareBoard& board, SquarePlace p);
// The cell's 3 x 3 group in creation order (empty without `isSudoku`).
std::vector<SquarePlace> FindGroup(const SquareBoard& board, SquarePlace p);

// The lines a drop completed, the cells under the block already occupied: rows, then
// columns, then groups (with `isSudoku`), each in the order the dropped cells found them. A
// line is complete when none of its cells is free and visible.
std::vector<SquareLine> findCompletedLines(const SquareBoard& board, std::span<const SquarePlace> placedPieces);

// `CheckForHovering` steps 4 and 5: the lines that the held block over `hoveredPieces` (free
// cells) would complete. Gives the same lines as `findCompletedLines` after the drop.
std::vector<SquareLine> previewLines(const SquareBoard& board, std::span<const SquarePlace> hoveredPieces);
// Step 6: the cells whose "img_Hovered" layer the preview shows, line by line: each occupied,
// visible cell of each line (a cell in two lines appears twice).
std::vector<SquarePlace> previewCells(const SquareBoard& board, std::span<const SquareLine> lines);
// Whether two reports of the cells under the block name the same set (the preview is then
// already right).
bool sameCellSet(std::span<const SquarePlace> a, std::span<const SquarePlace> b);

// Every cell that a clear releases or counts scores this much.
inline constexpr int kPointsPerCell = 2;
// The wait between the two steps of a clear, and the delay of the batched report.
inline constexpr float kClearStepDelay = 0.035f;
inline constexpr float kScoreReportDelay = 0.3f;

// The daily challenge's progress bar: each counter that runs out adds 0.1111 to its fill
// (clamped to 0..1) and "DailyProgress" becomes the fill x 100, truncated.
struct DailyProgressMeter {
  float fill = 0.f;
  static DailyProgressMeter fromDailyProgress(int dailyProgress);  // `SetContinueProgress`
  int DailyProgress() const;
  int counterDone();  // returns the new "DailyProgress"
};
inline constexpr float kDailyCounterProgress = 0.1111f;

// A daily counter cell touched by a clear or a bomb.
struct CounterChange {
  SquarePlace place;
  int counter = 0;  // the new counter; 0 when it ran out and its text is hidden
};

// Step 1 of every line (`BlastBlocks`, at once): releases the line's cells and returns the
// points, 2 per counted cell. Cells already free are skipped; with `isSudoku` so are cells an
// earlier line of the same drop released. A daily counter cell is counted but not released.
int releaseLines(SquareBoard& board, std::span<const SquareLine> lines);

struct ClearOutcome {
  std::vector<SquarePlace> cleared;        // cells whose square goes (start `UpdateBlock`)
  std::vector<CounterChange> counters;     // in the order they changed
  std::optional<int> DailyProgress;        // the value to store, when a counter ran out
  bool hideDailyProgressBar = false;       // a normal game hides the bar on every clear
};
// Step 2 of every line (0.035 s later): a daily counter drops by 1 per line and, reaching 1,
// hides and advances the meter (the cell stays occupied); every other cell the clear
// released becomes free. A square dropped onto a released cell during the wait is kept.
ClearOutcome clearLines(SquareBoard& board, std::span<const SquareLine> lines, DailyProgressMeter& meter);

struct PlacementOutcome {
  std::vector<SquareLine> lines;
  int points = 0;  // for the batch; the drop itself scores only when no line was found
  ClearOutcome clear;
  bool linesFound() const { return !lines.empty(); }
};
// The lines a drop completes, with both steps of their clear applied at once.
PlacementOutcome CheckForPlacedSquare(SquareBoard& board, std::span<const SquarePlace> placedPieces,
                                      DailyProgressMeter& meter);

// `score_count` with its delayed report: every clear step 2 (and every bomb) adds its points
// and pushes the report back to 0.3 s after itself, so clears and bombs less than 0.3 s apart
// are reported as one sum. Fed with game-time stamps in seconds.
class ScoreBatch {
 public:
  void add(int points, double now);
  bool pending() const { return pending_; }
  // The sum to hand to `ScoreAnimation`, once its time has come; a batch of 0 points (a bomb
  // on an empty area) is reported too.
  std::optional<int> due(double now);
  int score_count() const { return sum_; }

 private:
  int sum_ = 0;
  double deadline_ = 0;
  bool pending_ = false;
};

}  // namespace ninefold::rules
