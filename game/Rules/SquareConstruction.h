// Building the square board for a game (new, daily or continued): the
// daily challenge's counter cells and their values, the cells of a continued game restored
// from the saved grids, and the tutorial's first step; and the way back, the board snapshot
// written into the profile's grids after every drop and every bomb blast.
#pragma once
#include <string>
#include <vector>

#include "game/Rules/BoardGrid.h"
#include "game/Rules/SquareBoard.h"
#include "game/Rules/SquareTutorial.h"

namespace ninefold::rules {

inline constexpr int kDailyCounterCells = 9;

// The exclusive upper bound of a new counter, from the best score: above 2500 -> 6, above
// 1500 -> 5, above 1000 -> 4, else 3 (so a best of 1000 or less always gives 2).
constexpr int dailyCounterBound(int bestScore) {
  return bestScore > 2500 ? 6 : bestScore > 1500 ? 5 : bestScore > 1000 ? 4 : 3;
}

// The daily challenge's nine counter cells: distinct identities from 1 to cellCount - 1 (the
// last cell is never chosen). A source that keeps repeating itself cannot hang the build: after
// many refused draws the lowest unchosen identity is taken.
std::vector<int> chooseDailyCounterCells(const UniformDraw& draw, int cellCount = kSquareRows * kSquareCols,
                                         int count = kDailyCounterCells);

struct SquareBoardSetup {
  int rows = kSquareRows;
  int cols = kSquareCols;
  SquareMode mode;
  bool isContinue = false;
  int BestScore = 0;
  int HelpShow = 3;
  // The saved grids of the mode (`BlockData`/`ColorData`, or the daily pair), read only when
  // continuing. Cells of a board larger than the 9 x 9 grid, or all cells of a missing grid,
  // read as 0.
  const BoardGrid* blockData = nullptr;
  const BoardGrid* colorData = nullptr;
};

struct SquareBoardBuild {
  SquareBoard board;
  std::vector<int> randomList;        // the identities drawn for counter cells
  bool tutorialStarted = false;       // the first step was applied: show hint 2
  std::vector<std::string> problems;  // saved values that could not be used as they stood
};

// Draws, in this order: the nine identities (always, as the board does), then for each new
// daily counter cell in creation order its value draw(2, bound). A normal game never shows a
// counter; a continued daily game draws no new ones.
SquareBoardBuild CreateSquareGrid(const SquareBoardSetup& setup, const UniformDraw& draw);

// The snapshot of the board: each cell tagged "placed" stores its counter when one is shown,
// else 1, and its colour index; every other cell 0 and 0 (cells outside the 9 x 9 grid are
// not held).
BoardGrids snapshotBoard(const SquareBoard& board);

}  // namespace ninefold::rules
