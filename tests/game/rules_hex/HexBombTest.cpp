// The hex bomb: its area, aiming and firing through the line clear.
#include <gtest/gtest.h>

#include <cstdlib>

#include "HexFixtures.h"
#include "game/Rules/HexBomb.h"

namespace ninefold {
namespace {

// The area as a set: every cell (r + i, c + j) with |i|, |j| <= 2 and |i - j| <= 2.
std::vector<HexAxial> areaByDistance(const HexBoard& board, HexAxial t) {
  std::vector<HexAxial> out;
  // The 25 offsets lose the 6 whose difference is 3 or 4, which leaves 19 for a target far enough
  // from the edge. The target stays in its place in the scan here and is not moved to the front.
  for (int i = -2; i <= 2; ++i)
    for (int j = -2; j <= 2; ++j)
      if (std::abs(i - j) <= 2 && board.exists(t + HexAxial{i, j})) out.push_back(t + HexAxial{i, j});
  return out;
}

TEST(HexBombArea, TargetFirstThenRowByRow) {
  const HexBoard board;
  // The target comes first and is not repeated in its own row, which goes from {4, 3} straight to
  // {4, 5}.
  EXPECT_EQ(FindAdjunctsOfPiece(board, {4, 4}),
            (std::vector<HexAxial>{{4, 4}, {2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 3}, {3, 4}, {3, 5},
                                   {4, 2}, {4, 3}, {4, 5}, {4, 6}, {5, 3}, {5, 4}, {5, 5}, {5, 6},
                                   {6, 4}, {6, 5}, {6, 6}}));
  EXPECT_EQ(FindAdjunctsOfPiece(board, {0, 0}),
            (std::vector<HexAxial>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1},
                                   {2, 2}}));
  EXPECT_TRUE(FindAdjunctsOfPiece(board, {0, 7}).empty());
}

TEST(HexBombArea, SameCellsAsTheTwoStepDistanceEverywhere) {
  const HexBoard board;
  struct Count {
    HexAxial target;
    size_t cells;
  };
  // At {1, 1} both offsets can only run from -1 to 2. That makes 16 pairs, and (-1, 2) and (2, -1)
  // are too far apart, so 14 cells remain.
  for (const Count& c : {Count{{4, 4}, 19}, Count{{0, 0}, 9}, Count{{8, 8}, 9}, Count{{4, 0}, 9},
                         Count{{0, 4}, 9}, Count{{1, 1}, 14}, Count{{2, 2}, 19}}) {
    EXPECT_EQ(FindAdjunctsOfPiece(board, c.target).size(), c.cells) << c.target.row << "," << c.target.col;
  }
  for (HexAxial p : board.creationOrder()) {
    std::vector<HexAxial> area = FindAdjunctsOfPiece(board, p);
    ASSERT_EQ(area.front(), p);
    std::vector<HexAxial> expected = areaByDistance(board, p);
    // Equal sizes together with every expected cell being found prove that the two hold the same
    // cells without duplicates, whatever their order.
    ASSERT_EQ(area.size(), expected.size());
    for (HexAxial q : expected) EXPECT_NE(std::find(area.begin(), area.end(), q), area.end());
  }
}

TEST(HexBombAim, AimReplacesCancelEmpties) {
  HexBoard board;
  board.at({3, 3})->isVisible = false;
  HexBombAim aim;
  const HexBombAimChange first = OnBombPowerHovereing(aim, board, {4, 4});
  EXPECT_TRUE(first.hide.empty());
  EXPECT_EQ(first.show.size(), 18u);  // the invisible cell is left out
  EXPECT_EQ(std::find(first.show.begin(), first.show.end(), HexAxial{3, 3}), first.show.end());
  const HexBombAimChange second = OnBombPowerHovereing(aim, board, {0, 0});
  // The areas around {4, 4} and {0, 0} share {2, 2}, which is therefore both hidden and shown. A
  // caller has to apply hide before show, or the shared cell would end up without its highlight.
  EXPECT_EQ(second.hide, first.show);
  EXPECT_EQ(second.show.size(), 9u);
  EXPECT_EQ(DisbleBombHovering(aim), second.show);
  EXPECT_TRUE(aim.bombAdjacents.empty());
  // Cancelling again is harmless and returns nothing, because the first cancel emptied the aim.
  EXPECT_TRUE(DisbleBombHovering(aim).empty());
}

TEST(HexBombFire, OneReportPerRowTargetRowFirst) {
  struct Case {
    const char* name;
    bool occupyArea;
    HexAxial target;
    std::vector<int> rows;
    std::vector<int> reports;
  };
  // Each occupied cell gives 20 points in these reports, so the centre rows of 5, 3, 4, 4 and 3
  // cells give 100, 60, 80, 80 and 60. The target's row leads and the others follow in ascending
  // order. An empty area still yields one group per row, each worth 0.
  const Case cases[] = {
      {"full area at the centre", true, {4, 4}, {4, 2, 3, 5, 6}, {100, 60, 80, 80, 60}},
      {"empty area at the centre", false, {4, 4}, {4, 2, 3, 5, 6}, {0, 0, 0, 0, 0}},
      {"full area in the corner", true, {0, 0}, {0, 1, 2}, {60, 60, 60}},
      {"full area at the top", true, {8, 6}, {8, 6, 7}, {100, 60, 80}},
  };
  for (const Case& c : cases) {
    HexBoard board;
    // These two cells show that the blast stays inside its area: they must be the only occupied
    // ones left at the end.
    test::occupy(board, {{4, 0}, {0, 4}});  // outside every area below
    if (c.occupyArea) test::occupy(board, FindAdjunctsOfPiece(board, c.target));
    HexBombAim aim;
    // The blast takes its cells from the aim and is not given a target, so aiming has to come
    // first.
    OnBombPowerHovereing(aim, board, c.target);
    const HexBombBlast blast = OnBombPowerBlast(aim, board);
    EXPECT_TRUE(aim.bombAdjacents.empty()) << c.name;
    EXPECT_EQ(blast.unaimed.size(), FindAdjunctsOfPiece(board, c.target).size()) << c.name;
    ASSERT_EQ(blast.groups.size(), c.rows.size()) << c.name;
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(blast.groups[i].rowID, c.rows[i]) << c.name;
      EXPECT_EQ(blast.groups[i].blastPowerID, 1) << c.name;
      for (HexAxial p : blast.groups[i].cells) EXPECT_EQ(p.row, c.rows[i]) << c.name;
    }
    std::vector<int> reports;
    // The groups are first turned into line clears, and clearing each of those yields its points,
    // so the reports keep the order of the groups.
    for (const HexLineClear& l : OnMakeBlast(board, blast.groups))
      reports.push_back(BlastBlocksClear(board, l).points);
    EXPECT_EQ(reports, c.reports) << c.name;
    EXPECT_EQ(test::countState(board, HexCellState::Occupied), 2) << c.name;
  }
}

TEST(HexBombFire, WithoutAnAimNothingHappens) {
  HexBoard board;
  HexBombAim aim;
  // The aim is still empty, as it also is after a cancel or an earlier blast, so firing gives no
  // groups and nothing to unhighlight.
  const HexBombBlast blast = OnBombPowerBlast(aim, board);
  EXPECT_TRUE(blast.groups.empty());
  EXPECT_TRUE(blast.unaimed.empty());
}

}  // namespace
}  // namespace ninefold
