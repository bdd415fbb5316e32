// The authored hex block set: the shapes the content asks for, each usable by the fit test
// and drawn on the board's own lattice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "game/Rules/HexFit.h"
#include "game/Templates/HexBlockTemplates.h"

namespace ninefold {
namespace {

// Checks the block list that hexBlocks() returns: its shapes, its straight lines, its drawn
// layouts and its centres. Offsets are row/col pairs on a skewed lattice, and two hexes are
// neighbours when their difference is one of six steps, with (1, 1) and (-1, -1) among them but
// not (1, -1). The first test joins hexes by those steps and compares normalised copies, and the
// later ones hold the layout functions to the board's own cell positions.
bool adjacent(HexAxial a, HexAxial b) {
  const HexAxial d = a - b;
  static const HexAxial kSteps[] = {{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, -1}, {-1, 0}};
  return std::find(std::begin(kSteps), std::end(kSteps), d) != std::end(kSteps);
}

// A shape moved so its smallest offset is (0, 0), as a sorted list: equal for equal shapes.
std::vector<std::pair<int, int>> normalised(const std::vector<HexAxial>& shape) {
  // The shape must not be empty, as its first offset seeds both minima. Rows and columns are
  // reduced separately, so the result need not contain (0, 0): {(0, 1), (1, 0)} stays as it is.
  int r0 = shape[0].row, c0 = shape[0].col;
  for (HexAxial o : shape) {
    r0 = std::min(r0, o.row);
    c0 = std::min(c0, o.col);
  }
  std::vector<std::pair<int, int>> out;
  for (HexAxial o : shape) out.push_back({o.row - r0, o.col - c0});
  std::sort(out.begin(), out.end());
  return out;
}

TEST(HexBlockSet, ShapesAreConnectedDistinctAndStartAtTheOrigin) {
  std::set<std::vector<std::pair<int, int>>> seen;
  std::map<size_t, int> bySize;
  for (const HexBlockTemplate& t : hexBlocks()) {
    const std::vector<HexAxial>& s = t.piceseDetails;
    ASSERT_FALSE(s.empty()) << t.name;
    EXPECT_EQ(s.front(), (HexAxial{0, 0})) << t.name;
    EXPECT_NE(t.name.find("Group"), std::string::npos) << t.name;
    // Each unit hex once, all joined into one piece.
    std::set<std::pair<int, int>> cells;
    for (HexAxial o : s) cells.insert({o.row, o.col});
    EXPECT_EQ(cells.size(), s.size()) << t.name;
    // Flood fill from the anchor. The list grows while it is walked, so it is indexed rather than
    // iterated: push_back may move its storage.
    std::vector<HexAxial> reached = {s.front()};
    for (size_t i = 0; i < reached.size(); ++i)
      for (HexAxial o : s)
        if (adjacent(o, reached[i]) && std::find(reached.begin(), reached.end(), o) == reached.end())
          reached.push_back(o);
    EXPECT_EQ(reached.size(), s.size()) << t.name;
    EXPECT_TRUE(seen.insert(normalised(s)).second) << t.name << " repeats a shape";
    ++bySize[s.size()];
  }
  // single; lines of 2 to 4 in three directions; triangle and arc of 3; rhombus, arc and the
  // lines of 4; flower of 7.
  EXPECT_EQ(bySize, (std::map<size_t, int>{{1, 1}, {2, 3}, {3, 5}, {4, 5}, {7, 1}}));
}

TEST(HexBlockSet, LinesRunInTheThreeBoardDirections) {
  const HexBoard board;
  int lines = 0;
  for (const HexBlockTemplate& t : hexBlocks()) {
    const std::vector<HexAxial>& s = t.piceseDetails;
    if (s.size() < 2) continue;
    // The first two offsets give the direction and each later pair must repeat it, so a line has
    // to be listed end to end: {0, 0}, {0, 2}, {0, 1} would be passed over as bent.
    const HexAxial step = s[1] - s[0];
    bool straight = true;
    for (size_t i = 1; i < s.size(); ++i) straight = straight && s[i] - s[i - 1] == step;
    if (!straight) continue;
    ++lines;
    EXPECT_TRUE(step == (HexAxial{0, 1}) || step == (HexAxial{1, 0}) || step == (HexAxial{1, 1}))
        << t.name;
  }
  // Three lengths, 2 to 4, in each of three directions.
  EXPECT_EQ(lines, 9);
}

TEST(HexBlockSet, DrawnLayoutIsTheBoardLatticeAtTheFitAnchor) {
  const HexBoard board;
  const float w = 60.f;
  for (const HexBlockTemplate& t : hexBlocks()) {
    const std::optional<HexAxial> anchor = findHexFit(board, t.piceseDetails);
    ASSERT_TRUE(anchor) << t.name;
    const std::vector<nf::Vec2> layout = hexShapeLayout(t.piceseDetails, w);
    ASSERT_EQ(layout.size(), t.piceseDetails.size());
    // Subtracting the anchor's own position leaves only differences between cells, so the result
    // does not depend on which anchor the search returned.
    const nf::Vec2 origin = hexCellPosition(*anchor, w, board.size());
    for (size_t i = 0; i < layout.size(); ++i) {
      const nf::Vec2 onBoard = hexCellPosition(*anchor + t.piceseDetails[i], w, board.size()) - origin;
      EXPECT_NEAR(layout[i].x, onBoard.x, 1e-3) << t.name;
      EXPECT_NEAR(layout[i].y, onBoard.y, 1e-3) << t.name;
    }
  }
}

TEST(HexBlockSet, ShapeCentre) {
  const float w = 10.f;
  EXPECT_EQ(hexShapeCentre({{0, 0}}, w), (nf::Vec2{0, 0}));
  // A centre of 10 at width 10 means that hexes along a row lie one width apart, at x = 0, 10 and
  // 20.
  const nf::Vec2 row = hexShapeCentre({{0, 0}, {0, 1}, {0, 2}}, w);
  EXPECT_NEAR(row.x, 10.f, 1e-4);
  EXPECT_NEAR(row.y, 0.f, 1e-4);
  // Relies on the flower being last in the list and anchored on its middle hex.
  const nf::Vec2 flower = hexShapeCentre(hexBlocks().back().piceseDetails, w);
  EXPECT_NEAR(flower.x, 0.f, 1e-4);
  EXPECT_NEAR(flower.y, 0.f, 1e-4);
}

}  // namespace
}  // namespace ninefold
