// A kill between any two frames of a drop, a clear or a blast leaves a saved game whose board,
// offer, score, daily counters and bomb belong together: the next launch continues from either
// the state before the move or the state after it, never a mix.
#include "SessionFixture.h"

namespace ninefold::testing {
namespace {

// A saved offer has one entry per slot, each a template number and a colour code; template 12 is
// the single square. A used entry swaps its number for NA but keeps its place and colour.
const char* kThreeSquares = "12-101,12-102,12-103";

// The picture's last line is board row 0, so the given columns go at the bottom of nine strings
// and the other eight rows stay empty.
rules::BoardGrid rowZero(const std::string& cols) {
  return gridFromPicture({".........", ".........", ".........", ".........", ".........", ".........",
                          ".........", ".........", cols});
}

// Counts cells that are not zero instead of adding them up, because a daily counter is stored as
// its own value: a cell holding 2 is still one occupied cell.
int occupiedIn(const rules::BoardGrid& g) {
  int n = 0;
  for (const auto& row : g)
    for (int v : row) n += v != 0 ? 1 : 0;
  return n;
}

// The parameter is the number of frames run between the drop and the kill.
class LineClearKill : public SessionTest, public ::testing::WithParamInterface<int> {};

// The expected values are the same for every kill frame: the stored score takes the clear's 18
// points at the drop, so a kill before the floating score lands must not lose them.
TEST_P(LineClearKill, ClearedBoardIsSavedWithItsPointsAndTheMarkedOffer) {
  writeSavedGame(rowZero("########."), rowZero("11111111."), kThreeSquares, false, 50);
  launch({.isContinue = true});
  ASSERT_TRUE(place(0, 0, 8));
  frames(GetParam());
  kill();
  launch({.isContinue = true});
  EXPECT_EQ(placedCount(), 0);
  EXPECT_EQ(game->totalScore, 68);  // 50 + 18 for the row, no placement points
  EXPECT_EQ(game->currentGivenBlocks.size(), 2u);
  EXPECT_EQ(prefs->getString("GamePlayBlocks", ""), "NA-101,12-102,12-103");
}

// Right after the release, during the clear's two steps, before and after the score lands.
INSTANTIATE_TEST_SUITE_P(Frames, LineClearKill, ::testing::Values(0, 1, 3, 12, 25, 40, 80));

class LastBlockKill : public SessionTest, public ::testing::WithParamInterface<int> {};

// Two entries are already used, so this drop empties the tray. A kill before the next deal leaves
// a record of NA entries only, which the relaunch must answer with three new blocks, not with a
// game over for want of a move.
TEST_P(LastBlockKill, AnOfferWithEveryEntryUsedIsReplacedByANewOne) {
  writeSavedGame(rules::BoardGrid{}, rules::BoardGrid{}, "NA-101,NA-102,12-103");
  launch({.isContinue = true});
  ASSERT_EQ(game->currentGivenBlocks.size(), 1u);
  ASSERT_TRUE(place(2, 4, 4));
  frames(GetParam());  // the next offer comes 0.25 s after the drop
  kill();
  launch({.isContinue = true});
  EXPECT_EQ(game->currentGivenBlocks.size(), 3u);
  EXPECT_TRUE(cell(4, 4)->isPlacedTag());
  EXPECT_FALSE(game->isLevelCompleted);
  EXPECT_EQ(game->gameOverRuns(), 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, LastBlockKill, ::testing::Values(0, 5, 13, 30));

class DailyCounterKill : public SessionTest, public ::testing::WithParamInterface<int> {};

TEST_P(DailyCounterKill, CountersArePaidOutOnce) {
  // A counter at 2 in a row that the drop completes: it runs out and the progress gains 11.
  writeSavedGame(rowZero("2#######."), rowZero("11111111."), kThreeSquares, true);
  launch({.isContinue = true, .isDaily = true});
  ASSERT_TRUE(cell(0, 0)->counterShown());
  ASSERT_TRUE(place(0, 0, 8));
  frames(GetParam());
  kill();
  // Progress and board are read from disk before another launch can change them. They must agree:
  // progress 0 goes with a counter of 2, progress 11 with a plain 1.
  const int progress = prefsOnDisk().getInt("DailyProgress", 0);
  const ProgressRead saved = savedBoard(true);
  ASSERT_TRUE(saved.ok());
  if (progress == 0) {
    EXPECT_EQ(saved.grids.blocks[0][0], 2) << "counter still owed";
  } else {
    EXPECT_EQ(progress, 11);
    EXPECT_EQ(saved.grids.blocks[0][0], 1) << "the counter ran out and must not be paid again";
  }
  // On both sides the row is already cleared in the save: of its nine filled cells only the
  // counter's cell at column 0 remains.
  EXPECT_EQ(occupiedIn(saved.grids.blocks), 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, DailyCounterKill, ::testing::Values(0, 1, 2, 3, 4, 10, 40));

class BombKill : public SessionTest, public ::testing::WithParamInterface<int> {};

// BlastActivate tells which side of the blast the kill left: 1 goes with nine cells and 50 points,
// anything else with four cells and 60.
TEST_P(BombKill, TheBlastIsSavedWithTheBombSpentOrNotAtAll) {
  writeSavedGame(rowZero("#########"), rowZero("111111111"), kThreeSquares, false, 50);
  prefsOnDisk().setInt("BlastActivate", 1);
  prefsOnDisk().setInt("TotalBombCount", 1);
  launch({.isContinue = true});
  ASSERT_TRUE(game->bombArmed()) << "a continued game gets its armed bomb back";
  tapCell(0, 4);
  frames(GetParam());
  kill();
  nf::PreferenceStore& p = prefsOnDisk();
  const ProgressRead saved = savedBoard();
  ASSERT_TRUE(saved.ok());
  // The armed bomb is held outside this count, so the count stays 1 whether the bomb was spent or
  // not.
  EXPECT_EQ(p.getInt("TotalBombCount", -1), 1);
  if (p.getInt("BlastActivate", 0) == 1) {
    EXPECT_EQ(occupiedIn(saved.grids.blocks), 9) << "armed again with the board it was aimed at";
    EXPECT_EQ(p.getInt("CurrentScore", 0), 50);
  } else {
    EXPECT_EQ(occupiedIn(saved.grids.blocks), 4) << "five cells of the row blasted";
    EXPECT_EQ(p.getInt("CurrentScore", 0), 60) << "the blast's points go with the blasted board";
  }
  // Taken before the relaunch, which may write the key itself; the expectation has to come from
  // what the killed run left.
  const bool stillArmed = p.getInt("BlastActivate", 0) == 1;
  launch({.isContinue = true});
  EXPECT_EQ(game->bombArmed(), stillArmed);
}

INSTANTIATE_TEST_SUITE_P(Frames, BombKill, ::testing::Values(0, 1, 2, 5, 40));

using ArmedBombTest = SessionTest;

TEST_F(ArmedBombTest, ANewGameGivesAnArmedBombBackAndClearsTheKey) {
  prefsOnDisk().setInt("BlastActivate", 1);
  prefsOnDisk().setInt("TotalBombCount", 0);
  launch();
  EXPECT_FALSE(game->bombArmed());
  EXPECT_EQ(prefs->getInt("BlastActivate", -1), 0);
  EXPECT_EQ(prefs->getInt("TotalBombCount", -1), 1);
  EXPECT_EQ(game->gameState().TotalBombCount, 1) << "the game's count, though its button is still hidden";
}

// A continued game keeps the bomb armed, so the count starts at 1 without it; the drop disarms it
// and hands it back, giving 2.
TEST_F(ArmedBombTest, DroppingABlockWhileArmedReturnsTheBomb) {
  writeSavedGame(rules::BoardGrid{}, rules::BoardGrid{}, kThreeSquares);
  prefsOnDisk().setInt("BlastActivate", 1);
  prefsOnDisk().setInt("TotalBombCount", 1);
  launch({.isContinue = true});
  ASSERT_TRUE(game->bombArmed());
  ASSERT_TRUE(place(0, 4, 4));
  EXPECT_FALSE(game->bombArmed());
  EXPECT_EQ(prefs->getInt("BlastActivate", -1), 0);
  EXPECT_EQ(prefs->getInt("TotalBombCount", -1), 2);
}

}  // namespace
}  // namespace ninefold::testing
