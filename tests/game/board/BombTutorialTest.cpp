// The bomb blast's 13-cell area at a corner, the centre and on free ground, counters inside it,
// and the tutorial's steps as the board shows them, with and without 3 x 3 groups.
#include "engine/scene/Resources.h"
#include "tests/game/board/BoardFixture.h"

namespace ninefold::testing {
namespace {

int occupied(const SquareGridManager& b) {
  int n = 0;
  for (const auto& h : b.listOfPieces) n += h->isPlacedTag() ? 1 : 0;
  return n;
}

TEST_F(BoardTest, TheBombClearsItsAreaAndScoresTwoACell) {
  struct Case {
    Place target;
    int cleared;
  };
  for (Case c : {Case{{0, 0}, 6}, Case{{4, 4}, 13}, Case{{8, 8}, 6}, Case{{0, 4}, 9}}) {
    SCOPED_TRACE(c.target.row * 10 + c.target.col);
    reports.clear();
    build();
    fillAll();
    board->StartMegaBlast(at(c.target.row, c.target.col));
    wait(0.05);
    EXPECT_EQ(occupied(*board), 81 - c.cleared);
    EXPECT_FALSE(at(c.target.row, c.target.col)->isPlacedTag());
    EXPECT_TRUE(at(c.target.row, c.target.col)->overlapOn());
    wait(0.4);
    EXPECT_EQ(reports, std::vector<int>{2 * c.cleared});
  }
  // The corner's area is exactly these cells.
  build();
  fillAll();
  board->StartMegaBlast(at(0, 0));
  wait(0.05);
  for (Place p : {Place{1, 0}, Place{1, 1}, Place{0, 1}, Place{2, 0}, Place{0, 2}, Place{0, 0}})
    EXPECT_FALSE(at(p.row, p.col)->isPlacedTag()) << p.row << "," << p.col;
  EXPECT_TRUE(at(2, 1)->isPlacedTag());
  EXPECT_TRUE(at(1, 2)->isPlacedTag());
}

TEST_F(BoardTest, ABombOnFreeGroundClearsNothingAndReportsZero) {
  build();
  fill({{0, 0}});
  board->StartMegaBlast(at(5, 5));
  wait(0.5);
  EXPECT_EQ(reports, std::vector<int>{0});
  EXPECT_EQ(occupied(*board), 1);
}

TEST_F(BoardTest, TheBombShowsItsBurstAtTheTarget) {
  build();
  board->StartMegaBlast(at(2, 6));
  step();
  nf::Node* fx = board->GridBoardParent->findChild(kMegaBlastParticleTemplate);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->anchoredPosition, at(2, 6)->node()->anchoredPosition);
}

TEST_F(BoardTest, ACounterInsideTheBlastLosesOneAndStays) {
  SquareBoardOptions o;
  o.isDaily = true;
  o.isContinue = true;
  build(o);
  fillAll();
  showCounter(3, 3, 3);
  board->StartMegaBlast(at(3, 4));
  wait(0.5);
  EXPECT_TRUE(at(3, 3)->isPlacedTag());
  EXPECT_EQ(at(3, 3)->counterValue(), 2);
  EXPECT_EQ(reports, std::vector<int>{26});
}

TEST_F(BoardTest, ACellStillClearingIsNotCollectedByTheBomb) {
  build();
  fillAll();
  ASSERT_TRUE(drop({{4, 4}}));  // row 4 and column 4 released
  board->StartMegaBlast(at(2, 2));
  wait(0.6);
  // Of the twelve neighbours of (2, 2), (4, 2) lies in row 4 and (2, 4) in column 4, both still
  // clearing: the bomb takes ten and the target (22 points); the two lines bring 36.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], 36 + 22);
}

// ---- Tutorial ----

TEST_F(BoardTest, TheFirstStepFillsRowFourAndOpensOnlyTheCentre) {
  SquareBoardOptions o;
  o.HelpShow = 0;
  build(o);
  EXPECT_EQ(occupied(*board), 8);
  for (int c = 0; c < 9; ++c) EXPECT_EQ(at(4, c)->isPlacedTag(), c != 4);
  for (const auto& h : board->listOfPieces) EXPECT_EQ(h->overlapOn(), h->rowId == 4 && h->colId == 4);
  EXPECT_TRUE(board->borderChild(2)->activeSelf());
  EXPECT_FALSE(board->borderChild(3)->activeSelf());
  EXPECT_FALSE(board->borderChild(4)->activeSelf());
}

TEST_F(BoardTest, TutorialStepsWithoutGroupsEndAfterTheColumn) {
  SquareBoardOptions o;
  o.HelpShow = 0;
  build(o);
  session->HelpShow = 1;  // the session's first offer moved it on
  ASSERT_TRUE(drop({{4, 4}}));
  wait(1.1);
  EXPECT_EQ(prefs->getInt("HelpShow", -1), 2);
  EXPECT_EQ(session->HelpShow, 2) << "the step is the game's, stored as it moves";
  EXPECT_FALSE(board->borderChild(2)->activeSelf());
  EXPECT_TRUE(board->borderChild(3)->activeSelf());
  for (int r = 0; r < 9; ++r) EXPECT_EQ(at(r, 4)->isPlacedTag(), r != 4);
  for (const auto& h : board->listOfPieces) EXPECT_EQ(h->overlapOn(), h->rowId == 4 && h->colId == 4);

  ASSERT_TRUE(drop({{4, 4}}));
  wait(1.1);
  EXPECT_EQ(prefs->getInt("HelpShow", -1), 3);
  EXPECT_FALSE(board->borderChild(3)->activeSelf());
  EXPECT_FALSE(board->borderChild(4)->activeSelf());
  for (const auto& h : board->listOfPieces) EXPECT_TRUE(h->overlapOn());

  // Finished: a later clear schedules nothing.
  fillRow(0, 0);
  ASSERT_TRUE(drop({{0, 0}}));
  wait(1.1);
  EXPECT_EQ(prefs->getInt("HelpShow", -1), 3);
}

TEST_F(BoardTest, TutorialStepsWithGroupsEndAfterTheCentreGroup) {
  SquareBoardOptions o;
  o.HelpShow = 0;
  o.isSudoku = true;
  build(o);
  session->HelpShow = 1;
  ASSERT_TRUE(drop({{4, 4}}));
  wait(1.1);
  ASSERT_EQ(prefs->getInt("HelpShow", -1), 2);
  ASSERT_TRUE(drop({{4, 4}}));
  wait(1.1);
  EXPECT_EQ(prefs->getInt("HelpShow", -1), 3);
  EXPECT_TRUE(board->borderChild(4)->activeSelf());
  // The centre group's two upper rows are filled; only row 3, columns 3..5 take squares.
  for (int r = 3; r <= 5; ++r)
    for (int c = 3; c <= 5; ++c) EXPECT_EQ(at(r, c)->isPlacedTag(), r != 3);
  for (const auto& h : board->listOfPieces)
    EXPECT_EQ(h->overlapOn(), h->rowId == 3 && h->colId >= 3 && h->colId <= 5);

  ASSERT_TRUE(drop({{3, 3}, {3, 4}, {3, 5}}));
  wait(1.1);
  EXPECT_EQ(prefs->getInt("HelpShow", -1), 4);
  EXPECT_FALSE(board->borderChild(4)->activeSelf());
  for (const auto& h : board->listOfPieces) EXPECT_TRUE(h->overlapOn());
}

}  // namespace
}  // namespace ninefold::testing
