// Hover preview, placement and the two-step clear: which lines light up, the in-between state
// of released cells, points batched into one report, daily counters and "DailyProgress", a
// square dropped on a cell that is still clearing, and a board that goes away mid-clear.
#include "engine/ui/Image.h"
#include "game/Scripts/Gameplay/PieceManager.h"
#include "game/Templates/BlockNodes.h"
#include "tests/game/board/BoardFixture.h"

namespace ninefold::testing {
namespace {

// ---- Hover ----

TEST_F(BoardTest, HoverLightsThePlacedCellsOfEveryLineTheBlockWouldComplete) {
  build();
  fillRow(0, 3);
  fillCol(3, 0);  // column 3 complete but for (0, 3)
  board->StartHovering(cells({{0, 3}}), kPalette[5].color());
  step();
  // Row 0 lights 8 cells, column 3 lights 8 more; the free cell under the block is left alone.
  EXPECT_EQ(shownPreviewLayers(), 16);
  EXPECT_EQ(board->hoveredObjects.size(), 16u);
  EXPECT_FALSE(at(0, 3)->layer(kHoveredLayer)->activeSelf());
  EXPECT_EQ(at(0, 5)->layer(kHoveredLayer)->getComponent<nf::Image>()->color, kPalette[5].color());

  // The same cells again: worked out once, nothing changes.
  board->StartHovering(cells({{0, 3}}));
  step();
  EXPECT_EQ(board->hoveredObjects.size(), 16u);

  // Elsewhere, completing nothing: the old preview goes, the new set is remembered.
  board->StartHovering(cells({{5, 5}}));
  step();
  EXPECT_EQ(shownPreviewLayers(), 0);
  ASSERT_EQ(board->preHoverdObjs.size(), 1u);
  EXPECT_EQ(board->preHoverdObjs[0].get(), at(5, 5));
}

TEST_F(BoardTest, HoverAfterTheBlockWasLetGoOnlyTakesThePreviewDown) {
  build();
  fillRow(2, 4);
  board->StartHovering(cells({{2, 4}}));
  step();
  ASSERT_EQ(shownPreviewLayers(), 8);
  bool dragging = false;
  board->isDragging = [&] { return dragging; };
  board->StartHovering(cells({{7, 7}}));
  step();
  EXPECT_EQ(shownPreviewLayers(), 0);
  EXPECT_TRUE(board->preHoverdObjs.empty());
}

TEST_F(BoardTest, GroupsPreviewOnlyOnSudokuBoards) {
  for (bool sudoku : {false, true}) {
    SCOPED_TRACE(sudoku);
    SquareBoardOptions o;
    o.isSudoku = sudoku;
    build(o);
    fill({{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}});
    board->StartHovering(cells({{2, 2}}));
    step();
    EXPECT_EQ(shownPreviewLayers(), sudoku ? 8 : 0);
    board->ResetHovered(false);
  }
}

// ---- Placement and clearing ----

TEST_F(BoardTest, ARowClearsInTwoStepsAndReportsEighteenOnce) {
  build();
  fillRow(0, 4);
  EXPECT_FALSE(drop({{5, 5}}));  // completes nothing
  ASSERT_TRUE(drop({{0, 4}}));
  EXPECT_EQ(lineSounds, 1);
  // Released: free to the fit and line tests, still holding its square to the clear.
  for (int c = 0; c < 9; ++c) {
    EXPECT_EQ(at(0, c)->node()->tag(), "Untagged");
    EXPECT_EQ(at(0, c)->placedBlockId, 1);
    EXPECT_TRUE(at(0, c)->overlapOn());
  }
  wait(0.05);
  for (int c = 0; c < 9; ++c) EXPECT_EQ(at(0, c)->placedBlockId, -1);
  EXPECT_EQ(clearsFinished, 1);
  EXPECT_TRUE(placedShown(0, 0));  // animating out
  wait(0.25);
  EXPECT_FALSE(placedShown(0, 0));
  EXPECT_EQ(at(0, 0)->placedImage()->borderWidth, kPlacedRestingBorder);
  EXPECT_TRUE(reports.empty());
  wait(0.1);
  EXPECT_EQ(reports, std::vector<int>{18});
  EXPECT_TRUE(placedShown(5, 5));  // the other square stays
}

TEST_F(BoardTest, LinesOfOneDropScoreByTheirCells) {
  struct Case {
    const char* name;
    bool sudoku;
    int expected;
  };
  for (Case c : {Case{"row and column crossing", false, 36}, Case{"the same with groups", true, 34}}) {
    SCOPED_TRACE(c.name);
    reports.clear();
    SquareBoardOptions o;
    o.isSudoku = c.sudoku;
    build(o);
    fillRow(4, 4);
    fillCol(4, 4);
    ASSERT_TRUE(drop({{4, 4}}));
    EXPECT_EQ(lineSounds % 2, 0);
    wait(0.5);
    EXPECT_EQ(reports, std::vector<int>{c.expected});
    EXPECT_FALSE(at(4, 4)->isPlacedTag());
    EXPECT_EQ(at(4, 4)->placedBlockId, -1);
  }
}

TEST_F(BoardTest, AGroupAndItsRowClearTogetherWithoutScoringSharedCellsTwice) {
  SquareBoardOptions o;
  o.isSudoku = true;
  build(o);
  fillRow(0, 2);
  fill({{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}});
  ASSERT_TRUE(drop({{0, 2}}));
  wait(0.5);
  // 9 cells of the row, then the 6 cells of the group the row did not release.
  EXPECT_EQ(reports, std::vector<int>{30});
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) EXPECT_EQ(at(r, col)->placedBlockId, -1);
}

TEST_F(BoardTest, DropsCloserThanTheReportDelayAreReportedAsOneSum) {
  build();
  fillRow(0, 0);
  fillRow(1, 0);
  ASSERT_TRUE(drop({{0, 0}}));
  wait(0.2);
  ASSERT_TRUE(drop({{1, 0}}));
  wait(0.5);
  EXPECT_EQ(reports, std::vector<int>{36});
  EXPECT_EQ(clearsFinished, 2);
}

TEST_F(BoardTest, TheSecondStepClearsOnlyCellsStillClearing) {
  build();
  fillRow(3, 0);
  ASSERT_TRUE(drop({{3, 0}}));
  // Between the steps the player drops a square on a released cell of the line.
  PieceList landed = cells({{3, 6}});
  board->PlaceBlock(landed, 8);
  EXPECT_FALSE(board->CheckForPlacedSquare(landed));
  wait(0.5);
  EXPECT_TRUE(at(3, 6)->isPlacedTag());
  EXPECT_EQ(at(3, 6)->placedBlockId, 1);
  EXPECT_FALSE(at(3, 6)->overlapOn());
  EXPECT_TRUE(placedShown(3, 6));
  EXPECT_EQ(at(3, 6)->placedImage()->color, kPalette[7].color());
  for (int c = 0; c < 9; ++c) {
    if (c != 6) {
      EXPECT_EQ(at(3, c)->placedBlockId, -1);
    }
  }
}

TEST_F(BoardTest, ASquareDroppedWhileTheOldOneFadesStaysVisible) {
  build();
  fillRow(3, 0);
  ASSERT_TRUE(drop({{3, 0}}));
  wait(0.05);  // cleared, its square animating out
  ASSERT_TRUE(placedShown(3, 2));
  EXPECT_FALSE(drop({{3, 2}}, 4));
  wait(0.5);
  EXPECT_TRUE(placedShown(3, 2));
  EXPECT_EQ(at(3, 2)->placedImage()->color, kPalette[3].color());
  EXPECT_EQ(at(3, 2)->placedImage()->borderWidth, kPlacedRestingBorder);
}

TEST_F(BoardTest, ABoardDestroyedMidClearReportsNothing) {
  build();
  fillRow(0, 0);
  ASSERT_TRUE(drop({{0, 0}}));
  board->node()->destroy();
  board = nullptr;
  wait(0.6);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(clearsFinished, 0);
}

// A clear's points are owed from its first step; a board rebuilt before it reports them owes
// them no more (nothing will ever bring them to the score).
TEST_F(BoardTest, ABoardRebuiltMidClearNoLongerOwesItsPoints) {
  build();
  fillRow(0, 0);
  ASSERT_TRUE(drop({{0, 0}}));
  EXPECT_EQ(session->owedPoints, 18);
  build();
  EXPECT_EQ(session->owedPoints, 0);
  wait(0.6);
  EXPECT_TRUE(reports.empty());
}

// ---- Daily counters ----

class DailyBoardTest : public BoardTest {
 protected:
  void buildDaily() {
    SquareBoardOptions o;
    o.isDaily = true;
    o.isContinue = true;  // counters placed by hand below
    build(o);
  }
  void counterAt(int r, int c, int value) {
    fillOne(r, c);
    showCounter(r, c, value);
  }
};

TEST_F(DailyBoardTest, ACounterDropsPerClearAndRunsOutIntoProgress) {
  buildDaily();
  counterAt(0, 0, 3);
  fillRow(0, 8);
  ASSERT_TRUE(drop({{0, 8}}));
  wait(0.5);
  EXPECT_EQ(reports, std::vector<int>{18});
  EXPECT_TRUE(at(0, 0)->isPlacedTag());
  EXPECT_EQ(at(0, 0)->counterValue(), 2);
  EXPECT_FALSE(prefs->hasKey("DailyProgress"));

  // Counter 2 -> 1: hidden, the bar gains 0.1111, "DailyProgress" 11; the cell is now an
  // ordinary square that goes with its next line.
  fillRow(0, 8);
  ASSERT_TRUE(drop({{0, 8}}));
  wait(0.5);
  EXPECT_FALSE(at(0, 0)->counterShown());
  EXPECT_TRUE(at(0, 0)->isPlacedTag());
  EXPECT_EQ(prefs->getInt("DailyProgress", -1), 11);
  EXPECT_NEAR(board->dailyProgressFill(), 0.1111f, 1e-6);
  fillRow(0, 8);
  ASSERT_TRUE(drop({{0, 8}}));
  wait(0.5);
  EXPECT_FALSE(at(0, 0)->isPlacedTag());
}

TEST_F(DailyBoardTest, FourCountersRunningOutMakeFortyFour) {
  buildDaily();
  for (int c : {0, 2, 4, 6}) counterAt(5, c, 2);
  fillRow(5, 8);
  ASSERT_TRUE(drop({{5, 8}}));
  wait(0.5);
  EXPECT_EQ(prefs->getInt("DailyProgress", -1), 44);
  EXPECT_EQ(clearsFinished, 1);
}

TEST_F(DailyBoardTest, ACounterWhereTwoLinesCrossLosesOnePerLine) {
  buildDaily();
  counterAt(4, 4, 5);
  fillRow(4, 0);
  fillCol(4, 0);
  ASSERT_TRUE(drop({{4, 0}, {0, 4}}));
  wait(0.5);
  EXPECT_EQ(at(4, 4)->counterValue(), 3);
  EXPECT_TRUE(at(4, 4)->isPlacedTag());
  EXPECT_EQ(reports, std::vector<int>{36});
}

TEST_F(DailyBoardTest, TheClearFinishedSignalComesAfterTheCountersAreWritten) {
  buildDaily();
  counterAt(2, 2, 2);
  fillRow(2, 0);
  int progressSeen = -1, counterSeen = -1;
  nf::ScopedConnection c = board->OnClearFinished.connect([&] {
    progressSeen = prefs->getInt("DailyProgress", 0);
    counterSeen = board->boardData().at({2, 2}).dailyCounter;
  });
  ASSERT_TRUE(drop({{2, 0}}));
  EXPECT_EQ(progressSeen, -1);  // not before the second step
  wait(0.1);
  EXPECT_EQ(progressSeen, 11);
  EXPECT_EQ(counterSeen, 0);
}

TEST_F(BoardTest, ANormalGameHidesTheDailyBarOnEveryClear) {
  build();
  nf::Node* frame = world->root().createChild("DailyFrame");
  nf::Node* barNode = frame->createChild("daily_progress");
  board->daily_progress = barNode->addComponent<nf::Image>();
  fillRow(0, 0);
  ASSERT_TRUE(drop({{0, 0}}));
  wait(0.1);
  EXPECT_FALSE(barNode->activeSelf());
}

// ---- Fit test and the block's colour ----

TEST_F(BoardTest, FitsAnywhereAnswersForTheBoardAsItIs) {
  build();
  auto shape = [](int templateIndex) {
    std::unique_ptr<nf::Node> n = buildSquareBlockNode(templateIndex);
    return n->getComponent<PieceManager>()->piceseDetails;
  };
  EXPECT_TRUE(board->CheckForMultipleRowPices(shape(12)));
  fillAll();
  EXPECT_FALSE(board->CheckForMultipleRowPices(shape(12)));
  edit(8, 8, rules::Release);  // a released (clearing) cell counts as free
  EXPECT_TRUE(board->CheckForMultipleRowPices(shape(12)));
  EXPECT_FALSE(board->CheckForMultipleRowPices(shape(2)));  // two in a row: only one free cell
}

TEST_F(BoardTest, AGreyedBlockStillFillsCellsWithItsOpaqueColour) {
  build();
  std::unique_ptr<nf::Node> block = buildSquareBlockNode(2);
  PieceManager* pm = block->getComponent<PieceManager>();
  ASSERT_TRUE(pm->paintWithCode(106));
  pm->setAlpha(0.3f);  // fits nowhere: greyed out
  EXPECT_EQ(pm->colorIndex(), 6);
  board->PlaceBlock(cells({{1, 1}, {1, 2}}), pm->colorIndex());
  EXPECT_EQ(at(1, 1)->grassCounts, 6);
  EXPECT_EQ(at(1, 1)->placedImage()->color, kPalette[5].color());
  EXPECT_EQ(at(1, 1)->placedImage()->color.a, 1.f);
}

}  // namespace
}  // namespace ninefold::testing
