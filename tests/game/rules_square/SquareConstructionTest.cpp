// Building the square board: identities, positions and groups, the daily counter cells and
// their values, restoring a continued game from saved grids, the snapshot back, and the text
// of a saved grid's row.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "SquareFixtures.h"
#include "engine/core/Random.h"
#include "game/Rules/SquareConstruction.h"

namespace ninefold::rules {
namespace {

using testing::ScriptedDraw;

// Identities count from 1 along the rows, so (4, 4) is 4 * 9 + 4 + 1 = 41. Positions are 100 apart
// around the board's centre, with x taken from the column and y from the row, which puts (0, 8) at
// (400, -400). Groups count the 3 x 3 boxes the same way, from 0 to 8.
TEST(SquareConstruction, IdentitiesPositionsAndGroups) {
  struct Case {
    SquarePlace p;
    int id;
    nf::Vec2 pos;
    int group;
  };
  const Case cases[] = {
      {{0, 0}, 1, {-400, -400}, 0}, {{0, 8}, 9, {400, -400}, 2}, {{4, 4}, 41, {0, 0}, 4},
      {{8, 0}, 73, {-400, 400}, 6}, {{8, 8}, 81, {400, 400}, 8},
  };
  const SquareBoard board(9, 9, {true, false});
  for (const Case& c : cases) {
    EXPECT_EQ(board.at(c.p).pieceId, c.id);
    EXPECT_EQ(squareCellPosition(c.p.row, c.p.col, 9, 9), c.pos);
    EXPECT_EQ(board.at(c.p).adjunctsGroupId, c.group);
    EXPECT_EQ(board.placeOfId(c.id), c.p);
  }
  EXPECT_EQ(GetAdjacentGroupID(9, 0), -1);
  // With eight columns the centre falls between two cells, so the first one lies 3.5 steps of 100
  // away from it.
  EXPECT_EQ(squareCellPosition(0, 0, 8, 8), (nf::Vec2{-350, -350})) << "even sides stay centred";
  EXPECT_EQ(SquareBoard(9, 9).at({4, 4}).adjunctsGroupId, -1) << "no groups without isSudoku";
  EXPECT_EQ(SquareBoard(0, 30).cellCount(), 81) << "an unusable size builds 9 x 9";
}

// Each border belongs to the lower bound: 1000 still gives 3 and 1001 gives 4. The bound is
// exclusive when the values are drawn, so a best score of 0 leaves 2 as the sole counter value.
TEST(SquareConstruction, CounterBoundFromBestScore) {
  const std::pair<int, int> cases[] = {{0, 3}, {1000, 3}, {1001, 4}, {1500, 4}, {1501, 5}, {2500, 5}, {2501, 6}};
  for (auto [best, bound] : cases) EXPECT_EQ(dailyCounterBound(best), bound) << best;
}

// Checks what holds for any draw, over several seeds. A best score of 2500 gives the bound 5,
// hence counters from 2 to 4. The identity draw has an exclusive upper end of 81, so the last cell
// is not among the nine.
TEST(SquareConstruction, NewDailyBoard) {
  for (uint64_t seed : {1u, 2u, 3u, 99u}) {
    nf::Random random(seed);
    SquareBoardSetup setup;
    setup.mode.isDaily = true;
    setup.BestScore = 2500;
    const SquareBoardBuild built = CreateSquareGrid(setup, drawFrom(random));
    const std::set<int> ids(built.randomList.begin(), built.randomList.end());
    EXPECT_EQ(ids.size(), 9u);
    EXPECT_EQ(ids.count(81), 0u);
    int counters = 0;
    for (const SquareCell& cell : built.board.cells()) {
      if (!cell.counterShown()) continue;
      ++counters;
      EXPECT_TRUE(cell.placedTag());
      EXPECT_TRUE(ids.count(cell.pieceId));
      EXPECT_GE(cell.dailyCounter, 2);
      EXPECT_LE(cell.dailyCounter, 4);
      EXPECT_EQ(cell.grassCounts, 0) << "counter cells keep the template colour";
    }
    EXPECT_EQ(counters, 9);
  }
}

// Two orders are fixed here. randomList keeps the identities as they were drawn, while the counter
// values are handed out as cells are created, by rising identity. Identity 5 is drawn first yet
// takes the fifth value.
TEST(SquareConstruction, DrawOrderAndRepeatedIdentities) {
  // Identities 5, 5 (refused), 7, 1..: then the values in creation order.
  ScriptedDraw draw{{5, 5, 7, 1, 2, 3, 4, 6, 8, 9, /*values*/ 2, 3, 4, 5, 2, 3, 4, 5, 2}};
  SquareBoardSetup setup;
  setup.mode.isDaily = true;
  setup.BestScore = 3000;
  const SquareBoardBuild built = CreateSquareGrid(setup, std::ref(draw));
  // Ten draws give nine identities because the second 5 is refused and costs a draw of its own.
  // The nine values after them complete the script.
  EXPECT_EQ(built.randomList, (std::vector<int>{5, 7, 1, 2, 3, 4, 6, 8, 9}));
  EXPECT_EQ(draw.asked.front(), (std::pair<int, int>{1, 81}));
  EXPECT_EQ(draw.asked.back(), (std::pair<int, int>{2, 6}));
  EXPECT_EQ(built.board.byId(1)->dailyCounter, 2) << "identity 1 is created first and takes the first value";
  EXPECT_EQ(built.board.byId(9)->dailyCounter, 2);

  // Repeats are refused, so a source that keeps returning 3 could be asked forever. The choice has
  // to stop retrying and still come back with nine different identities.
  ScriptedDraw stuck{{3}};
  const std::vector<int> ids = chooseDailyCounterCells(std::ref(stuck));
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 9u) << "a source stuck on one value cannot hang the build";
}

// The nine identities are drawn in a normal game too, so the random source moves on equally in
// both modes, but no cell becomes a counter.
TEST(SquareConstruction, NormalGameNeverShowsCounters) {
  nf::Random random(5);
  const SquareBoardBuild built = CreateSquareGrid(SquareBoardSetup{}, drawFrom(random));
  EXPECT_EQ(built.randomList.size(), 9u);
  EXPECT_EQ(built.board.occupiedCount(), 0);
}

TEST(SquareConstruction, ContinueRestoresAndSnapshotsRoundTrip) {
  BoardGrid blocks{}, colors{};
  // In the block grid 0 is free, 1 is filled and 2 or more is a daily counter with that value. The
  // 2 at (0, 3) is what separates the two cases: a daily board occupies four cells, a normal one
  // three.
  blocks[0] = {0, 1, 1, 2, 0, 0, 0, 0, 0};
  colors[0] = {0, 4, 9, 0, 0, 0, 0, 0, 0};
  blocks[8][8] = 1;
  colors[8][8] = 12;  // no such colour: the cell is filled, uncoloured
  struct Case {
    const char* name;
    bool daily;
    int occupied;
    int counterAt03;
  };
  const Case cases[] = {{"daily keeps the counter", true, 4, 2}, {"normal reads a 2 as free", false, 3, 0}};
  for (const Case& c : cases) {
    SquareBoardSetup setup;
    setup.mode.isDaily = c.daily;
    setup.isContinue = true;
    // The setup only points at the grids, so they must outlive the CreateSquareGrid call.
    setup.blockData = &blocks;
    setup.colorData = &colors;
    // Identities 1 to 9 are the whole first row, yet its cells saved as 0 stay free: on continue
    // the grid decides, and the fresh identities place no counters.
    ScriptedDraw draw{{1, 2, 3, 4, 5, 6, 7, 8, 9}};
    const SquareBoardBuild built = CreateSquareGrid(setup, std::ref(draw));
    EXPECT_EQ(built.board.occupiedCount(), c.occupied) << c.name;
    EXPECT_EQ(built.board.at({0, 3}).dailyCounter, c.counterAt03) << c.name;
    EXPECT_EQ(built.board.at({0, 1}).grassCounts, 4) << c.name;
    EXPECT_EQ(built.board.at({8, 8}).grassCounts, 0) << c.name;
    EXPECT_FALSE(built.problems.empty()) << c.name;
    EXPECT_EQ(draw.asked.size(), 9u) << c.name << ": no counter values drawn on continue";
    const BoardGrids snap = snapshotBoard(built.board);
    // A normal board has read the 2 as free and cannot write it back, so the block grid only
    // survives the round trip on a daily board.
    if (c.daily) {
      EXPECT_EQ(snap.blocks, blocks);
    }
    // Just the first colour row is compared, because the 12 in the last row was refused and is not
    // written back as it was.
    EXPECT_EQ(snap.colors[0], colors[0]);
  }
}

// The input falls short in two ways, and two problems are expected. Neither stops the build: the
// two saved squares are restored, and the board goes without what is missing.
TEST(SquareConstruction, ShortOrDamagedGrids) {
  BoardGrid blocks{};
  blocks[0][0] = blocks[0][1] = 1;
  SquareBoardSetup setup;
  setup.rows = kGridRows + 1;  // a board one row longer than the saved grid
  setup.isContinue = true;
  setup.blockData = &blocks;  // no colour grid at all
  ScriptedDraw draw;
  const SquareBoardBuild built = CreateSquareGrid(setup, std::ref(draw));
  EXPECT_EQ(built.board.occupiedCount(), 2);
  EXPECT_EQ(built.problems.size(), 2u);
}

// HelpShow 0 makes the build itself apply the first tutorial step, without a single scripted draw
// at hand. Counting one open cell before checking the centre proves that no other cell is open.
TEST(SquareConstruction, TutorialFirstStepOnBuild) {
  SquareBoardSetup setup;
  setup.HelpShow = 0;
  ScriptedDraw draw;
  const SquareBoardBuild built = CreateSquareGrid(setup, std::ref(draw));
  EXPECT_TRUE(built.tutorialStarted);
  EXPECT_EQ(built.board.occupiedCount(), 8);
  int open = 0;
  for (const SquareCell& cell : built.board.cells()) open += cell.overlapOn ? 1 : 0;
  EXPECT_EQ(open, 1);
  EXPECT_TRUE(built.board.at({4, 4}).overlapOn);
}

// A row parses only with exactly nine fields, whatever they contain. Eight commas make nine empty
// fields and read as zeros, while a comma after the ninth value opens a tenth field and fails.
// Spaces around a number are accepted.
TEST(GridRows, TextAndParse) {
  EXPECT_EQ(gridRowText({0, 1, 1, 2, 0, 0, 0, 0, 0}), "0,1,1,2,0,0,0,0,0");
  EXPECT_EQ(gridRowText({-1, 10, 0, 0, 0, 0, 0, 0, 109}), "-1,10,0,0,0,0,0,0,109");
  struct Case {
    const char* text;
    bool ok;
    GridRow row;
  };
  const Case cases[] = {
      {"0,1,1,2,0,0,0,0,0", true, {0, 1, 1, 2, 0, 0, 0, 0, 0}},
      {"0,x,,3, 4 ,0,0,0,7", true, {0, 0, 0, 3, 4, 0, 0, 0, 7}},  // not a number reads 0
      {"99999999999,1,0,0,0,0,0,0,0", true, {0, 1, 0, 0, 0, 0, 0, 0, 0}},  // nor one past 32 bits
      {",,,,,,,,", true, {}},
      {"0,0,0,0,0,0,0,0", false, {}},
      {"0,0,0,0,0,0,0,0,0,0", false, {}},
      {"0,0,0,0,0,0,0,0,0,", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    // Filled with nines so that a parsed 0 can be told from a field nobody wrote, and so that a
    // failed parse can be seen to leave the caller's row alone.
    GridRow row{9, 9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(parseGridRow(c.text, row), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(row, c.row) << c.text;
    } else {
      EXPECT_EQ(row, (GridRow{9, 9, 9, 9, 9, 9, 9, 9, 9})) << c.text;  // untouched
    }
  }
}

}  // namespace
}  // namespace ninefold::rules
