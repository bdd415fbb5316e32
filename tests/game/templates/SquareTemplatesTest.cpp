// The authored square block set against the rules the offers and the tutorial depend on, and
// the palette's names for the nine colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/Rules/OfferGeneration.h"
#include "game/Templates/BlockTemplates.h"
#include "game/Templates/Palette.h"

namespace ninefold {
namespace {

using rules::PieceAlignment;

// Checks the square block list, its layout functions and the colour palette. Shapes are lists of
// offsets in which x counts rows and y counts columns. Normalised copies make shapes comparable
// whatever their anchor or listing order, and a walk over shared edges tells joined shapes from
// broken ones; the template tests use these to find repeats and to hold each block class to its
// form. The palette test converts between codes, indices and RGBA values in both directions.
std::vector<std::pair<int, int>> normalised(const std::vector<PieceAlignment>& shape) {
  int minR = 1000, minC = 1000;
  for (const auto& a : shape) {
    minR = std::min(minR, a.x);
    minC = std::min(minC, a.y);
  }
  std::vector<std::pair<int, int>> out;
  for (const auto& a : shape) out.push_back({a.x - minR, a.y - minC});
  std::sort(out.begin(), out.end());
  return out;
}

// Depth-first walk from the first offset, true when it reaches every square. The shape must not be
// empty, because seen[0] is written without a size check.
bool edgeConnected(const std::vector<PieceAlignment>& shape) {
  std::vector<bool> seen(shape.size(), false);
  std::vector<size_t> todo = {0};
  seen[0] = true;
  while (!todo.empty()) {
    const PieceAlignment a = shape[todo.back()];
    todo.pop_back();
    for (size_t j = 0; j < shape.size(); ++j) {
      // A distance of exactly 1 is a shared edge. The diagonal pair (0, 0) and (1, 1) gives 2 and
      // does not join.
      if (!seen[j] && std::abs(shape[j].x - a.x) + std::abs(shape[j].y - a.y) == 1) {
        // Marked when pushed, not when taken, so no square enters the list twice and the loop
        // ends.
        seen[j] = true;
        todo.push_back(j);
      }
    }
  }
  return std::all_of(seen.begin(), seen.end(), [](bool b) { return b; });
}

TEST(SquareTemplates, EveryTemplateIsWellFormed) {
  const auto& templates = squareBlockTemplates();
  ASSERT_EQ(templates.size(), static_cast<size_t>(kSquareTemplateCount));
  std::set<std::vector<std::pair<int, int>>> shapes;
  for (size_t i = 0; i < templates.size(); ++i) {
    SCOPED_TRACE("template " + std::to_string(i));
    const auto& shape = templates[i].piceseDetails;
    ASSERT_FALSE(shape.empty());
    EXPECT_EQ(shape.front(), (PieceAlignment{0, 0})) << "the first offset is the anchor";
    EXPECT_EQ(std::count(shape.begin(), shape.end(), PieceAlignment{0, 0}), 1);
    const ShapeExtent extent = squareShapeExtent(shape);
    EXPECT_LE(extent.rows, kSquareShapeMaxExtent);
    EXPECT_LE(extent.cols, kSquareShapeMaxExtent);
    const auto cells = normalised(shape);
    const std::set<std::pair<int, int>> distinct(cells.begin(), cells.end());
    EXPECT_EQ(distinct.size(), shape.size()) << "no square twice";
    // insert reports false if an equal shape is already there. A template that is only shifted or
    // listed in another order is caught, while a rotated one counts as new.
    EXPECT_TRUE(shapes.insert(normalised(shape)).second) << "shares its shape with an earlier template";
    EXPECT_NE(templates[i].name.find("SquareGroup"), std::string::npos);
  }
}

TEST(SquareTemplates, TutorialBlocks) {
  const auto& t = squareBlockTemplates();
  // Exact offsets in exact order, without normalising: moving a template to another index or
  // reordering its offsets fails here.
  EXPECT_EQ(t[kSingleSquareTemplate].piceseDetails, (std::vector<PieceAlignment>{{0, 0}}));
  EXPECT_EQ(t[kRowOfThreeTemplate].piceseDetails, (std::vector<PieceAlignment>{{0, 0}, {0, 1}, {0, 2}}));
}

TEST(SquareTemplates, ClassesMatchShapes) {
  const rules::BlockClassLists lists;
  struct Rule {
    rules::BlockClass cls;
    std::set<size_t> sizes;
  };
  // The sizes overlap, so size alone does not decide the class: a block of 4 may be Easy or
  // Medium, and a block of 3 Easy or Extreme.
  const Rule table[] = {
      {rules::BlockClass::Easy, {1, 2, 3, 4}},
      {rules::BlockClass::Medium, {4}},
      {rules::BlockClass::Hard, {5}},
      {rules::BlockClass::Extreme, {3, 5, 6, 9}},
  };
  int covered = 0;
  for (const Rule& rule : table) {
    for (int number : lists.of(rule.cls)) {
      SCOPED_TRACE("block number " + std::to_string(number));
      // Block numbers count from 1 and template indices from 0, so number 1 is the template at
      // index 0.
      const auto& shape = squareBlockTemplates()[static_cast<size_t>(number - 1)].piceseDetails;
      EXPECT_TRUE(rule.sizes.count(shape.size()));
      if (rule.cls == rules::BlockClass::Easy && shape.size() == 4) {
        // The 2 by 2 square is the one shape of four allowed in Easy; the other fours belong to
        // Medium.
        EXPECT_EQ(normalised(shape), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
      }
      if (rule.cls == rules::BlockClass::Medium || rule.cls == rules::BlockClass::Hard) {
        EXPECT_TRUE(edgeConnected(shape));
      }
      if (rule.cls == rules::BlockClass::Extreme && shape.size() <= 5) {
        // Small extreme blocks are the awkward ones: diagonals, the X or the big T.
        const ShapeExtent e = squareShapeExtent(shape);
        // A diagonal of three passes because its squares share no edge, the big T because it spans
        // 3 rows and 3 columns. A straight line of five would fail: it is joined and only 1 wide.
        EXPECT_TRUE(!edgeConnected(shape) || (e.rows == 3 && e.cols == 3));
      }
      ++covered;
    }
  }
  EXPECT_EQ(covered, kSquareTemplateCount) << "the four classes cover every template once";
}

TEST(SquareTemplates, LayoutFollowsRowsUp) {
  // Row 1 becomes y = 100 and column 1 becomes x = 100, so rows go up and columns go right.
  const std::vector<PieceAlignment> corner = {{0, 0}, {1, 0}, {0, 1}};
  const auto layout = squareShapeLayout(corner, 100.f);
  EXPECT_EQ(layout[1], (nf::Vec2{0.f, 100.f}));
  EXPECT_EQ(layout[2], (nf::Vec2{100.f, 0.f}));
  // The centre is the middle of the bounding box, not the mean of the squares, which would be
  // about 33 on each axis.
  EXPECT_EQ(squareShapeCentre(corner, 100.f), (nf::Vec2{50.f, 50.f}));
}

TEST(Palette, CodesAndIndicesNameTheSameColours) {
  struct Case {
    int code;
    int index;
    Rgba8 rgba;
  };
  // Each code is its index plus 100.
  const Case cases[] = {
      {101, 1, {254, 99, 131, 255}}, {102, 2, {177, 255, 79, 255}}, {103, 3, {144, 145, 252, 255}},
      {104, 4, {255, 225, 3, 255}},  {105, 5, {200, 129, 255, 255}}, {106, 6, {254, 147, 78, 255}},
      {107, 7, {247, 140, 233, 255}}, {108, 8, {57, 253, 251, 255}}, {109, 9, {56, 239, 123, 255}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(colorIndexFromCode(c.code), c.index);
    EXPECT_EQ(colorCodeFromIndex(c.index), c.code);
    ASSERT_TRUE(paletteColor(c.index));
    EXPECT_EQ(*paletteColor(c.index), c.rgba);
    EXPECT_EQ(*paletteColorOfCode(c.code), c.rgba);
  }
  // The same values are tried as indices and as codes: 0 and 10 lie just outside the indices 1 to
  // 9, 100 and 110 just outside the codes 101 to 109.
  for (int bad : {0, 10, -1, 100, 110}) {
    EXPECT_FALSE(paletteColor(bad)) << bad;
    EXPECT_EQ(colorIndexFromCode(bad), 0) << bad;
  }
  // Zero maps to zero in both directions; the loop above covers the way from code to index.
  EXPECT_EQ(colorCodeFromIndex(0), 0);
}

}  // namespace
}  // namespace ninefold
