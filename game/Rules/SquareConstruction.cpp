// Board construction and snapshots. Saved grids come from files that may be short, long or
// damaged; every value is checked before it becomes a cell.
#include "game/Rules/SquareConstruction.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace ninefold::rules {
namespace {

// `missing` is set but never reset, so one flag can gather the outcome of a whole loop.
int gridValue(const BoardGrid* grid, int r, int c, bool& missing) {
  if (!grid || r < 0 || c < 0 || r >= kGridRows || c >= kGridCols) {
    missing = true;
    return 0;
  }
  return (*grid)[static_cast<size_t>(r)][static_cast<size_t>(c)];
}

}  // namespace

std::vector<int> chooseDailyCounterCells(const UniformDraw& draw, int cellCount, int count) {
  std::vector<int> chosen;
  // Draws stop below `cellCount`, so a board of 4 cells can supply only 1, 2 and 3. Without this
  // cap the outer loop could ask for more distinct identities than exist.
  const int available = std::max(0, cellCount - 1);
  count = std::min(count, available);
  constexpr int kRefusedDrawLimit = 1000;
  while (static_cast<int>(chosen.size()) < count) {
    int id = 0;
    bool found = false;
    for (int tries = 0; tries < kRefusedDrawLimit && !found; ++tries) {
      id = draw(1, cellCount);
      found = id >= 1 && id < cellCount && std::find(chosen.begin(), chosen.end(), id) == chosen.end();
    }
    if (!found) {
      // Fewer than `available` identities are chosen at this point, so the scan ends at a free one
      // no higher than `cellCount` - 1.
      for (id = 1; std::find(chosen.begin(), chosen.end(), id) != chosen.end(); ++id) {
      }
    }
    chosen.push_back(id);
  }
  return chosen;
}

SquareBoardBuild CreateSquareGrid(const SquareBoardSetup& setup, const UniformDraw& draw) {
  // The constructor may replace the requested sides, so the code below reads them from `board`,
  // not from `setup`.
  SquareBoardBuild out{SquareBoard(setup.rows, setup.cols, setup.mode), {}, false, {}};
  SquareBoard& board = out.board;
  const bool daily = setup.mode.isDaily;
  out.randomList = chooseDailyCounterCells(draw, board.cellCount());
  const int bound = dailyCounterBound(setup.BestScore);
  bool missingBlocks = false, missingColors = false;
  int badValues = 0;
  for (int r = 0; r < board.rows(); ++r) {
    for (int c = 0; c < board.cols(); ++c) {
      SquareCell& cell = board.at({r, c});
      const bool isLight =
          daily && std::find(out.randomList.begin(), out.randomList.end(), cell.pieceId) != out.randomList.end();
      if (isLight && !setup.isContinue) {
        // A counter must start at 2 or more: the snapshot stores a plain square as 1, so a counter
        // of 1 would come back as a plain square. The `max` holds this even if the source returns
        // less.
        cell.dailyCounter = std::max(2, draw(2, bound));
        Fill(board, {r, c});
      }
      if (setup.isContinue) {
        const int block = gridValue(setup.blockData, r, c, missingBlocks);
        const int color = gridValue(setup.colorData, r, c, missingColors);
        // In a daily game a saved 3 means both an occupied cell and a counter of 3; in a normal
        // game the same 3 is counted as a bad value.
        if (block == 1 || (daily && block > 1)) {
          Fill(board, {r, c});
          if (daily && block > 1) cell.dailyCounter = block;
          // Colour 0 means none was recorded and is no error. A colour outside 1..9 is counted,
          // but the cell stays occupied.
          if (color != 0 && !setColorBlock(cell, color)) ++badValues;
        } else if (block != 0) {
          ++badValues;  // a negative value, or a counter in a normal game: the cell stays free
        }
      }
    }
  }
  if (setup.HelpShow == 0) {
    // Applied after the loop, so the step works on cells that already hold their restored or new
    // state.
    applyTutorialStep(board, tutorialFirstStep(board.rows(), board.cols()));
    out.tutorialStarted = true;
  }
  auto problem = [&out](std::string line) {
    // The line is logged before it is moved into `problems`; the other order would log a
    // moved-from string.
    nf::Log::warning("SquareGrid <><> " + line);
    out.problems.push_back(std::move(line));
  };
  if (setup.isContinue && missingBlocks) problem("saved block grid is short of the board; missing cells read as free");
  if (setup.isContinue && missingColors) problem("saved colour grid is short of the board; missing cells read as 0");
  if (badValues > 0) problem(std::to_string(badValues) + " saved values could not be used and were left out");
  return out;
}

BoardGrids snapshotBoard(const SquareBoard& board) {
  BoardGrids out;
  // A board may have up to 20 cells a side, so the loops also stop at the grid's own limits.
  for (int r = 0; r < std::min(board.rows(), kGridRows); ++r) {
    for (int c = 0; c < std::min(board.cols(), kGridCols); ++c) {
      const SquareCell& cell = board.at({r, c});
      // A cell still Clearing is not tagged "placed", so a snapshot taken during a clear leaves
      // its square out.
      if (!cell.placedTag()) continue;
      out.blocks[static_cast<size_t>(r)][static_cast<size_t>(c)] = cell.counterShown() ? cell.dailyCounter : 1;
      out.colors[static_cast<size_t>(r)][static_cast<size_t>(c)] = cell.grassCounts;
    }
  }
  return out;
}

}  // namespace ninefold::rules
