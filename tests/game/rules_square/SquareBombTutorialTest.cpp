// The bomb's 13-cell area and effect, and the tutorial steps with and without groups.
#include <gtest/gtest.h>

#include <algorithm>

#include "SquareFixtures.h"
#include "game/Rules/SquareBomb.h"
#include "game/Rules/SquareFit.h"
#include "game/Rules/SquareTutorial.h"

namespace ninefold::rules {
namespace {

using testing::boardFrom;
using testing::emptyBoard;
using testing::fullBoard;
using Places = std::vector<SquarePlace>;

// The area is compared as an ordered list: the three cells above, the three below, the two beside,
// the four cells two steps away, and the target last. Cells off the board are skipped, which
// leaves 6 in a corner and 9 at an edge.
TEST(SquareBomb, AreasOnAFullBoard) {
  struct Case {
    const char* name;
    SquarePlace target;
    Places area;
  };
  const Case cases[] = {
      {"corner (0, 0)", {0, 0}, {{1, 0}, {1, 1}, {0, 1}, {2, 0}, {0, 2}, {0, 0}}},
      {"corner (8, 8)", {8, 8}, {{7, 8}, {7, 7}, {8, 7}, {6, 8}, {8, 6}, {8, 8}}},
      {"centre (4, 4)",
       {4, 4},
       {{3, 4}, {3, 5}, {3, 3}, {5, 4}, {5, 5}, {5, 3}, {4, 5}, {4, 3}, {2, 4}, {6, 4}, {4, 6}, {4, 2}, {4, 4}}},
      {"edge (0, 4)", {0, 4}, {{1, 4}, {1, 5}, {1, 3}, {0, 5}, {0, 3}, {2, 4}, {0, 6}, {0, 2}, {0, 4}}},
  };
  for (const Case& c : cases) {
    SquareBoard board = fullBoard();
    // The area has to be read before the blast, because MegaBlast empties the cells it is gathered
    // from.
    EXPECT_EQ(megaBlastArea(board, c.target), c.area) << c.name;
    DailyProgressMeter meter;
    const BlastOutcome out = MegaBlast(board, c.target, meter);
    // Each filled cell scores 2, so the centre blast gives 26 points and leaves 68 of 81 cells
    // occupied.
    EXPECT_EQ(out.points, 2 * static_cast<int>(c.area.size())) << c.name;
    EXPECT_EQ(board.occupiedCount(), 81 - static_cast<int>(c.area.size())) << c.name;
  }
}

TEST(SquareBomb, SparseBoardsCountersAndClearingNeighbours) {
  DailyProgressMeter meter;
  SquareBoard empty = emptyBoard();
  // The area may hold an empty cell, since the target is included whatever its state. Points come
  // from occupied cells only, so this blast reports one cell and scores 0.
  BlastOutcome out = MegaBlast(empty, {4, 4}, meter);
  EXPECT_EQ(out.area, (Places{{4, 4}})) << "the target is always collected";
  EXPECT_EQ(out.points, 0);

  SquareBoard daily = boardFrom({".........", ".........", ".........", ".........", "....3....", "....#....",
                                 ".........", ".........", "........."},
                                {false, true});
  // The target (3, 4) is empty and adds nothing. The counter below it and the filled cell two rows
  // below bring 2 points each, which makes 4. The blast lowers the counter from 3 to 2 instead of
  // clearing the cell.
  out = MegaBlast(daily, {3, 4}, meter);
  EXPECT_EQ(out.points, 4) << "the counter cell scores too";
  EXPECT_TRUE(daily.at({4, 4}).placedTag()) << "a counter cell stays";
  EXPECT_EQ(daily.at({4, 4}).dailyCounter, 2);
  EXPECT_FALSE(daily.at({3, 4}).placedTag());

  SquareBoard clearing = fullBoard();
  // Release starts the clearing of a cell that was filled. From then on it must not be gathered
  // again, or the same square would be scored twice.
  Release(clearing, {3, 4});
  const Places area = megaBlastArea(clearing, {4, 4});
  EXPECT_EQ(std::count(area.begin(), area.end(), SquarePlace{3, 4}), 0) << "a clearing neighbour is not collected";
  // A target off the board yields no cells at all, not even the target itself.
  EXPECT_TRUE(megaBlastArea(clearing, {9, 9}).empty());
}

// Plays one tutorial step: applies it, then drops the only block the offer gives on the only
// cells that take it, and clears.
int playStep(SquareBoard& board, const Places& drop) {
  EXPECT_TRUE(canDropOn(board, drop, static_cast<int>(drop.size())));
  for (int i = 0; i < board.cellCount(); ++i) {
    const SquarePlace p = board.placeOfIndex(i);
    const bool target = std::find(drop.begin(), drop.end(), p) != drop.end();
    if (!target) {
      // Outside the drop cells no cell may be both open and free, so the player has a single place
      // to go. An open cell that is already occupied is let through, as nothing can be dropped
      // there.
      EXPECT_FALSE(board.at(p).overlapOn && !board.at(p).placedTag()) << p.row << "," << p.col;
    }
  }
  for (SquarePlace p : drop) Drop(board, p, 1);
  DailyProgressMeter meter;
  return CheckForPlacedSquare(board, drop, meter).points;
}

// Plays the whole tutorial by hand, passing HelpShow from each step into the next as the game has
// to. Every playable step ends with nine filled cells that clear for 18 points, so the total is 36
// without groups and 54 with them.
TEST(SquareTutorial, WalkThroughWithAndWithoutGroups) {
  struct Case {
    bool isSudoku;
    std::vector<int> hints;  // hint shown at each step
    int points;              // total of the tutorial's clears
  };
  const Case cases[] = {
      {false, {2, 3}, 18 + 18},
      {true, {2, 3, 4}, 18 + 18 + 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isSudoku ? "with groups" : "without groups");
    SquareBoard board(9, 9, {c.isSudoku, false});
    const TutorialStep first = tutorialFirstStep();
    // Eight cells are filled in advance and the block on the centre is the ninth.
    EXPECT_EQ(first.fill.size(), 8u);
    EXPECT_EQ(first.hintShow, c.hints[0]);
    applyTutorialStep(board, first);
    int points = playStep(board, {kTutorialCentre});
    // No offer is generated here, so the move from 0 to 1 that the first offer makes is set by
    // hand. Starting at 0 would put the steps below out of line.
    int helpShow = 1;  // the first offer moved it

    // Each step hides the hint that the step before showed and returns the new HelpShow. The
    // caller must store that value, because the function keeps no state of its own.
    TutorialStep step = Help2GenerateBlocks(helpShow, c.isSudoku);
    EXPECT_EQ(step.hintHide, 2);
    EXPECT_EQ(step.hintShow, c.hints[1]);
    EXPECT_EQ(step.HelpShow, 2);
    applyTutorialStep(board, step);
    points += playStep(board, {kTutorialCentre});
    helpShow = step.HelpShow;

    step = Help2GenerateBlocks(helpShow, c.isSudoku);
    EXPECT_EQ(step.hintHide, 3);
    EXPECT_EQ(step.HelpShow, 3);
    applyTutorialStep(board, step);
    helpShow = step.HelpShow;
    if (c.isSudoku) {
      EXPECT_EQ(step.hintShow, 4);
      EXPECT_EQ(step.fill.size(), 6u);
      // Six filled cells and these three complete the middle 3 x 3 group, which only clears when
      // the board was built with groups.
      points += playStep(board, {{3, 3}, {3, 4}, {3, 5}});
      EXPECT_TRUE(tutorialAdvanceDue(helpShow, true));
      // With groups one more step is due after the group clear. It only hides the last hint and
      // moves HelpShow to 4, where this mode is finished.
      step = Help2GenerateBlocks(helpShow, true);
      EXPECT_EQ(step.hintHide, 4);
      EXPECT_EQ(step.HelpShow, 4);
      applyTutorialStep(board, step);
      helpShow = step.HelpShow;
    } else {
      // A hint of -1 means there is none to show: without groups step 3 is already the end.
      EXPECT_EQ(step.hintShow, -1);
      EXPECT_FALSE(tutorialAdvanceDue(helpShow, false));
    }
    EXPECT_EQ(points, c.points);
    EXPECT_TRUE(tutorialFinished(helpShow, c.isSudoku));
    EXPECT_EQ(board.occupiedCount(), 0);
    // The steps restrict where blocks may go, so the last one has to open the whole board again,
    // or normal play would start on a board that refuses drops.
    for (const SquareCell& cell : board.cells()) EXPECT_TRUE(cell.overlapOn) << "every cell takes squares again";
    EXPECT_EQ(Help2GenerateBlocks(helpShow, c.isSudoku).HelpShow, helpShow) << "past the end nothing moves";
  }
}

// Goes straight to the last step without groups, the one that reopens the board. It has to look at
// each cell, because the occupied (0, 0) must stay closed while its free neighbour opens.
TEST(SquareTutorial, SwitchingBoxesOnSparesOccupiedCells) {
  SquareBoard board = emptyBoard();
  Drop(board, {0, 0}, 1);  // dropped while the last step was pending
  applyTutorialStep(board, Help2GenerateBlocks(2, false));
  EXPECT_FALSE(board.at({0, 0}).overlapOn);
  EXPECT_TRUE(board.at({0, 1}).overlapOn);
}

// The end is step 3 without groups and step 4 with them, so the same 3 is finished in one mode and
// still due in the other. Stored values are clamped to that range: 7 without groups becomes 3 and
// -2 becomes 0.
TEST(SquareTutorial, StepArithmetic) {
  struct Case {
    int helpShow;
    bool isSudoku;
    bool finished, unfinished, advanceDue;
    int sanitized;
  };
  const Case cases[] = {
      {0, false, false, true, true, 0},   {2, false, false, true, true, 2},  {3, false, true, false, false, 3},
      {3, true, false, true, true, 3},    {4, true, true, false, false, 4},  {7, false, false, false, false, 3},
      {-2, true, false, true, true, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tutorialFinished(c.helpShow, c.isSudoku), c.finished) << c.helpShow;
    EXPECT_EQ(tutorialUnfinished(c.helpShow, c.isSudoku), c.unfinished) << c.helpShow;
    EXPECT_EQ(tutorialAdvanceDue(c.helpShow, c.isSudoku), c.advanceDue) << c.helpShow;
    EXPECT_EQ(sanitizeHelpShow(c.helpShow, c.isSudoku), c.sanitized) << c.helpShow;
  }
}

}  // namespace
}  // namespace ninefold::rules
