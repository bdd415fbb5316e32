// The bomb's area and effect. Unlike a line clear it releases and clears each cell in one step.
#include "game/Rules/SquareBomb.h"

namespace ninefold::rules {

std::vector<SquarePlace> megaBlastArea(const SquareBoard& board, SquarePlace target) {
  std::vector<SquarePlace> out;
  if (!board.inside(target)) return out;
  for (const PieceAlignment& o : kMegaBlastOffsets) {
    const SquarePlace p{target.row + o.x, target.col + o.y};
    // Off the board `find` gives null, so a target at {0, 0} can collect at most five neighbours.
    if (const SquareCell* cell = board.find(p); cell && cell->placedTag()) out.push_back(p);
  }
  out.push_back(target);
  return out;
}

BlastOutcome MegaBlast(SquareBoard& board, SquarePlace target, DailyProgressMeter& meter) {
  BlastOutcome out;
  out.area = megaBlastArea(board, target);
  const bool daily = board.mode().isDaily;
  for (SquarePlace p : out.area) {
    SquareCell& cell = board.at(p);
    // Only the target can be free here. A target still Clearing reads 1, so it scores and is
    // cleared.
    if (cell.placedBlockId() == -1) continue;
    out.points += kPointsPerCell;
    if (daily && cell.counterShown()) {
      cell.dailyCounter -= 1;
      // A counter of 3 goes to 2 and stays shown; 2 goes to 1, which already counts as run out and
      // becomes 0. The square remains, so the next blast clears it.
      if (cell.dailyCounter <= 1) {
        cell.dailyCounter = 0;
        out.DailyProgress = meter.counterDone();
      }
      out.counters.push_back({p, cell.dailyCounter});
      continue;
    }
    Clear(board, p);
    out.cleared.push_back(p);
  }
  return out;
}

}  // namespace ninefold::rules
