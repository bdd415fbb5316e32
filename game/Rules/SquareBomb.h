// The bomb blast of the square board: the 13-cell area
// around a tapped cell and what the blast does to it. The component shows the burst effect
// and the empty-out animations and feeds the points into the board's `ScoreBatch`.
#pragma once
#include <array>
#include <vector>

#include "game/Rules/SquareLines.h"

namespace ninefold::rules {

// The twelve neighbours in the order the blast collects them; the target itself comes last.
inline constexpr std::array<PieceAlignment, 12> kMegaBlastOffsets = {{
    {-1, 0}, {-1, 1}, {-1, -1}, {1, 0}, {1, 1}, {1, -1}, {0, 1}, {0, -1}, {-2, 0}, {2, 0}, {0, 2}, {0, -2},
}};
// The burst effect waits this long before the cells go.
inline constexpr float kMegaBlastStepDelay = 0.01f;

// The collected cells: each neighbour that lies on the board and is tagged "placed" (a cell
// still clearing is not), then the target, always.
std::vector<SquarePlace> megaBlastArea(const SquareBoard& board, SquarePlace target);

struct BlastOutcome {
  std::vector<SquarePlace> area;       // as collected
  std::vector<SquarePlace> cleared;    // cells whose square goes
  std::vector<CounterChange> counters;
  std::optional<int> DailyProgress;    // the value to store, when a counter ran out
  int points = 0;                      // 2 per cell holding a square, counter cells included
};

// Step 2 of the blast: every collected cell holding a square (a free target is passed over)
// scores 2; a daily counter drops by 1 (the cell stays occupied, the meter advances when it
// runs out); every other such cell becomes free. A target outside the board blasts nothing.
BlastOutcome MegaBlast(SquareBoard& board, SquarePlace target, DailyProgressMeter& meter);

}  // namespace ninefold::rules
