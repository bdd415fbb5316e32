// Save targets, the board snapshot, the clamping of values read back, and coin sums.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/store/FileSystem.h"
#include "engine/store/PreferenceStore.h"
#include "game/Rules/ProgressRules.h"
#include "game/Rules/SquareConstruction.h"

namespace ninefold {
namespace {

// The square flag decides first: without it the daily flag makes no difference, and both the file
// name and the status key are null. A caller has to check for null before using either.
TEST(ProgressSaveMode, HexGamesHaveNoSave) {
  struct Case {
    bool square, daily;
    ProgressMode mode;
    const char* file;
    const char* status;
  };
  const Case cases[] = {
      {true, false, ProgressMode::Normal, "progress.xml", "GameStatus"},
      {true, true, ProgressMode::Daily, "progress_daily.xml", "GameStatusDaily"},
      {false, false, ProgressMode::None, nullptr, nullptr},
      {false, true, ProgressMode::None, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const ProgressMode m = progressSaveMode(c.square, c.daily);
    EXPECT_EQ(m, c.mode);
    // Whether there is a name at all is compared first, so an empty string in place of a null
    // pointer would fail.
    EXPECT_EQ(progressFileName(m) == nullptr, c.file == nullptr);
    if (c.file) {
      EXPECT_STREQ(progressFileName(m), c.file);
    }
    EXPECT_EQ(progressStatusKey(m) == nullptr, c.status == nullptr);
    if (c.status) {
      EXPECT_STREQ(progressStatusKey(m), c.status);
    }
  }
}

// The step must match exactly, 3 without isSudoku and 4 with it. A later step does not count
// either: 4 without isSudoku is not over. These are the same two numbers that clampHelpShow uses
// as upper limits.
TEST(ProgressTutorial, SavedOnlyAtTheLastStep) {
  struct Case {
    int32_t helpShow;
    bool isSudoku;
    bool over;
  };
  for (const Case& c : {Case{0, false, false}, Case{2, false, false}, Case{3, false, true},
                        Case{4, false, false}, Case{3, true, false}, Case{4, true, true}})
    EXPECT_EQ(isTutorialOver(c.helpShow, c.isSudoku), c.over) << c.helpShow << " " << c.isSudoku;
}

// The board snapshot a save stores: each occupied cell its counter when one is shown, else 1,
// and its colour; every other cell 0 in both grids, whatever it carries.
TEST(ProgressSnapshot, WalksNineToARow) {
  rules::SquareBoard board;
  auto occupy = [&](int r, int c, int colour, int counter) {
    rules::SquareCell& cell = board.at({r, c});
    cell.state = rules::SquareCellState::Occupied;
    cell.grassCounts = colour;
    cell.dailyCounter = counter;
  };
  occupy(0, 1, 3, 0);
  occupy(0, 3, 7, 4);  // a counter cell
  // An occupied cell without a colour still has to be stored as 1 in the block grid, or it would
  // come back as free.
  occupy(1, 0, 0, 0);  // no colour known
  occupy(8, 8, 9, 0);
  board.at({4, 4}).dailyCounter = 3;  // not placed: counts as free whatever else it carries
  board.at({4, 4}).grassCounts = 5;
  rules::BoardGrids expected;
  // The cell in column 1 shows no counter and stores 1; the cell in column 3 stores its counter,
  // 4. Each colour goes to the same place in the other grid.
  expected.blocks[0] = {0, 1, 0, 4, 0, 0, 0, 0, 0};
  expected.colors[0] = {0, 3, 0, 7, 0, 0, 0, 0, 0};
  expected.blocks[1][0] = 1;
  expected.blocks[8][8] = 1;
  expected.colors[8][8] = 9;
  EXPECT_EQ(rules::snapshotBoard(board), expected);
}

TEST(ProgressClamp, GridValues) {
  rules::BoardGrids g;
  // Blocks are held between 0 and 5, so 6 and 1000 both become 5.
  g.blocks[0] = {-1, 0, 1, 2, 5, 6, 1000, INT32_MIN, INT32_MAX};
  // Colours are treated differently: a value above 9 becomes 0 and not 9, since the nearest valid
  // number would be a different colour. So 10 gives 0 while 9 stays.
  g.colors[0] = {-1, 0, 1, 9, 10, 101, INT32_MIN, INT32_MAX, 5};
  const rules::BoardGrids c = clampProgressGrids(g);
  EXPECT_EQ(c.blocks[0], (rules::GridRow{0, 0, 1, 2, 5, 5, 5, 0, 5}));
  EXPECT_EQ(c.colors[0], (rules::GridRow{0, 0, 1, 9, 0, 0, 0, 0, 5}));
}

TEST(ProgressClamp, PreferenceValues) {
  struct IntCase {
    const char* name;
    int32_t (*clamp)(int32_t);
    int32_t in, out;
  };
  // A flag is 1 only when exactly 1 was stored; 2 and -1 both read as 0. The level count has a
  // floor of 1, where the other counts may be 0.
  const IntCase ints[] = {
      {"daily progress", clampDailyProgress, -5, 0},   {"daily progress", clampDailyProgress, 96, 96},
      {"daily progress", clampDailyProgress, 150, 99}, {"flag", clampFlag, 1, 1},
      {"flag", clampFlag, 0, 0},                       {"flag", clampFlag, 2, 0},
      {"flag", clampFlag, -1, 0},                      {"count", clampNotNegative, -4, 0},
      {"count", clampNotNegative, 7, 7},               {"level", clampLevelUpEndCount, 0, 1},
      {"level", clampLevelUpEndCount, 12, 12},
  };
  for (const IntCase& c : ints) EXPECT_EQ(c.clamp(c.in), c.out) << c.name << " " << c.in;
  struct HelpCase {
    int32_t in;
    bool isSudoku;
    int32_t out;
  };
  // The upper limit depends on the second argument: 9 becomes 3 without isSudoku and 4 with it.
  for (const HelpCase& c : {HelpCase{-1, false, 0}, HelpCase{2, false, 2}, HelpCase{3, false, 3},
                            HelpCase{9, false, 3}, HelpCase{4, true, 4}, HelpCase{9, true, 4}})
    EXPECT_EQ(clampHelpShow(c.in, c.isSudoku), c.out) << c.in << " " << c.isSudoku;
  struct FloatCase {
    float in;
    float out;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The largest float below 1. A meter read back is never quite full, so 1 and infinity both come
  // back as this value. NaN needs care of its own, because every ordering comparison with it is
  // false.
  const float justBelowOne = std::nextafter(1.f, 0.f);
  for (const FloatCase& c : {FloatCase{0.5f, 0.5f}, FloatCase{0.f, 0.f}, FloatCase{-0.1f, 0.f},
                             FloatCase{nan, 0.f}, FloatCase{-inf, 0.f}, FloatCase{1.f, justBelowOne},
                             FloatCase{inf, justBelowOne}})
    EXPECT_EQ(clampLevelUpProgress(c.in), c.out) << c.in;
  // A meter read back just short of full still levels up on the next update of 0.025.
  EXPECT_GE(clampLevelUpProgress(7.f) + 0.025f, 1.f);
}

TEST(ProgressClamp, ReadersPassEachKeysDefault) {
  nf::MemoryFileSystem fs;
  nf::PreferenceStore prefs(fs, "/prefs");
  // Nothing is stored yet, so these reads show each key's default after it has passed through its
  // clamp.
  EXPECT_EQ(readHelpShow(prefs, false), 0);
  EXPECT_EQ(readDailyProgress(prefs), 0);
  EXPECT_EQ(readLevelUpProgress(prefs), 0.f);
  EXPECT_EQ(readCount(prefs, ProgressKeys::UserCoins), 500);
  EXPECT_EQ(readCount(prefs, ProgressKeys::TotalBombCount), 2);
  EXPECT_EQ(readCount(prefs, ProgressKeys::LevelUpEndCount), 1);
  EXPECT_EQ(readPref(prefs, ProgressKeys::GamePlayBlocks), "NA");
  // The keys are spelled out here while the readers use their own constants, so renaming a stored
  // key makes this test fail instead of silently losing saved values.
  prefs.setInt("HelpShow", 8);
  prefs.setInt("DailyProgress", 120);
  prefs.setFloat("LevelUpProgress", std::numeric_limits<float>::quiet_NaN());
  prefs.setInt("GameStatus", 3);
  prefs.setInt("RescueCnt", -2);
  EXPECT_EQ(readHelpShow(prefs, false), 3);
  // The same stored 8 gives 3 above and 4 here, which shows that a read clamps its result without
  // writing it back.
  EXPECT_EQ(readHelpShow(prefs, true), 4);
  EXPECT_EQ(readDailyProgress(prefs), 99);
  EXPECT_EQ(readLevelUpProgress(prefs), 0.f);
  EXPECT_EQ(readFlag(prefs, ProgressKeys::GameStatus), 0);
  EXPECT_EQ(readCount(prefs, ProgressKeys::RescueCnt), 0);
}

TEST(ProgressCoins, SumsHoldAtTheLimits) {
  struct Case {
    int32_t balance, val, out;
  };
  // A sum past either end of the range stays at that end instead of overflowing, which is
  // undefined for signed integers. Only the final sum is limited: the largest value plus the
  // smallest is -1. There is no floor at zero, so 0 and -5 give -5.
  const Case cases[] = {{500, -200, 300}, {401, -400, 1}, {0, -5, -5},
                        {INT32_MAX, 1, INT32_MAX}, {INT32_MIN, -1, INT32_MIN}, {INT32_MAX, INT32_MIN, -1}};
  for (const Case& c : cases) EXPECT_EQ(addCoins(c.balance, c.val), c.out) << c.balance << " " << c.val;
}

}  // namespace
}  // namespace ninefold
