// The hex fit test, the move check and the hex offer and drop rules.
#include <gtest/gtest.h>

#include "HexFixtures.h"
#include "game/Rules/HexFit.h"

namespace ninefold {
namespace {

using Shape = std::vector<HexAxial>;

// Checks where a block shape may go on the hex board, whether a tray still leaves a move, and what
// a drop scores and an offer draws. A shape is a list of offsets added to an anchor, so the same
// lists are tried at fixed anchors, handed to the search for a first anchor, and grouped into
// trays. Boards are brought into position by setting cell states, directly or through the
// fixtures, before the rule is asked.
const Shape kSingle = {{0, 0}};
const Shape kRow2 = {{0, 0}, {0, 1}};
const Shape kRow4 = {{0, 0}, {0, 1}, {0, 2}, {0, 3}};
// A centre with its six neighbours, so the anchor needs a full ring around it: (1, 1) reaches back
// to (0, 0) and holds it, while (0, 2) would need row -1.
const Shape kFlower = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, -1}, {-1, 0}};

Shape straight(int n) {
  Shape s;
  for (int i = 0; i < n; ++i) s.push_back({0, i});
  return s;
}

TEST(HexFit, AtAnAnchor) {
  struct Case {
    const char* name;
    Shape shape;
    HexAxial anchor;
    bool fits;
  };
  // Row 0 ends at column 4, so four squares from (0, 1) end on (0, 4), while from (0, 2) the last
  // one would need (0, 5), which is no cell.
  const Case cases[] = {
      {"row of four along the edge row", kRow4, {0, 1}, true},
      {"row of four past the edge row", kRow4, {0, 2}, false},
      {"flower in the centre", kFlower, {4, 4}, true},
      {"flower on the edge", kFlower, {0, 2}, false},
      {"flower at the first anchor that holds it", kFlower, {1, 1}, true},
      {"single on an empty place", kSingle, {0, 6}, false},
      {"single outside the array", kSingle, {-1, 0}, false},
      {"a square on the occupied cell", kRow2, {2, 2}, false},
      {"a square on the hidden cell", kRow2, {6, 5}, false},
      {"a square on a released cell", kRow2, {5, 7}, true},
      {"empty shape", {}, {4, 4}, false},
  };
  HexBoard board;
  // One board serves the whole table. With the second square at offset (0, 1), anchor (2, 2) meets
  // this occupied cell, (6, 5) the hidden one and (5, 7) the clearing one, which counts as free.
  hexFill(board, {2, 3});
  board.at({6, 6})->state = HexCellState::Hidden;
  board.at({5, 8})->state = HexCellState::Clearing;
  for (const Case& c : cases) EXPECT_EQ(hexFitsAt(board, c.shape, c.anchor), c.fits) << c.name;
}

TEST(HexFit, AnywhereOnTheBoard) {
  struct Case {
    const char* name;
    std::vector<HexAxial> occupied;  // empty: the empty board; "all" is handled below
    bool fullBoardBut;               // occupy every cell except `occupied`
    Shape shape;
    bool fits;
    HexAxial firstAnchor;
  };
  // Only row 4 is nine cells long, hence (4, 0) for nine in a row. An anchor need not be a cell
  // itself: offset (1, 1) reaches the free cell (0, 0) from (-1, -1), so a search limited to board
  // cells would miss that fit.
  const Case cases[] = {
      {"single on the empty board", {}, false, kSingle, true, {0, 0}},
      {"flower on the empty board", {}, false, kFlower, true, {1, 1}},
      {"nine in a row on the empty board", {}, false, straight(9), true, {4, 0}},
      {"ten in a row is wider than any line", {}, false, straight(10), false, {}},
      {"single into the last free cell", {{7, 7}}, true, kSingle, true, {7, 7}},
      {"two into one free cell", {{7, 7}}, true, kRow2, false, {}},
      {"two into two free neighbours", {{7, 7}, {7, 8}}, true, kRow2, true, {7, 7}},
      {"two into two free cells apart", {{7, 7}, {3, 1}}, true, kRow2, false, {}},
      {"full board", {}, true, kSingle, false, {}},
      {"shape not starting at (0, 0)", {{0, 0}}, true, Shape{{1, 1}}, true, {-1, -1}},
  };
  for (const Case& c : cases) {
    HexBoard board;
    if (c.fullBoardBut) {
      test::occupyAll(board);
      for (HexAxial p : c.occupied) board.at(p)->state = HexCellState::Free;
    } else {
      test::occupy(board, c.occupied);
    }
    const std::optional<HexAxial> anchor = findHexFit(board, c.shape);
    // The yes-or-no check and the search must agree on each case.
    EXPECT_EQ(CheckForMultipleRowPices(board, c.shape), c.fits) << c.name;
    ASSERT_EQ(anchor.has_value(), c.fits) << c.name;
    if (anchor) {
      EXPECT_EQ(*anchor, c.firstAnchor) << c.name;
    }
  }
}

TEST(HexMoveCheckTest, TrayVerdicts) {
  using F = HexTrayBlockFit;
  struct Case {
    const char* name;
    bool fullBoard;
    std::vector<Shape> tray;
    std::vector<F> verdicts;
    bool movePossible;
  };
  // No blocks means no move, but a block without squares counts as a possible move, although
  // hexFitsAt refuses an empty shape.
  const Case cases[] = {
      {"empty tray ends the game", false, {}, {}, false},
      {"all fit", false, {kSingle, kFlower}, {F::Fits, F::Fits}, true},
      {"one fits", true, {kRow2, kSingle}, {F::NoFit, F::Fits}, true},
      {"none fits", true, {kRow2, kFlower}, {F::NoFit, F::NoFit}, false},
      {"an empty shape keeps the game going", true, {kRow2, {}}, {F::NoFit, F::EmptyShape}, true},
  };
  for (const Case& c : cases) {
    HexBoard board;
    if (c.fullBoard) {
      test::occupyAll(board);
      // The last cell of its row, with its neighbours taken: a single still fits, a longer shape
      // does not.
      board.at({8, 8})->state = HexCellState::Free;
    }
    const HexMoveCheck check = hexMoveCheck(board, c.tray);
    EXPECT_EQ(check.blocks, c.verdicts) << c.name;
    EXPECT_EQ(check.movePossible, c.movePossible) << c.name;
  }
}

TEST(HexSessionRules, DropPointsAndOfferDraw) {
  EXPECT_EQ(hexDropPoints(1), 1);
  EXPECT_EQ(hexDropPoints(7), 7);
  int askedMin = -1, askedMax = -1;
  auto uniform = [&](int lo, int hi) {
    askedMin = lo;
    askedMax = hi;
    // Gives the largest value an exclusive upper bound allows, so 24 templates yield index 23.
    return hi - 1;
  };
  const int count = 24;  // any number of templates
  EXPECT_EQ(drawHexBlockIndex(count, uniform), count - 1);
  EXPECT_EQ(askedMin, 0);
  EXPECT_EQ(askedMax, count);
  EXPECT_EQ(drawHexBlockIndex(0, uniform), -1);
}

}  // namespace
}  // namespace ninefold
