// Construction, layout and cell state changes of the hex board.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "HexFixtures.h"
#include "game/Rules/HexBoard.h"

namespace ninefold {
namespace {

// Every other number falls back to 9, not to the nearest valid size: 6 becomes 9 although 5 and 7
// are closer. Even numbers fail as well as odd ones outside the range, such as 3 and 13.
TEST(HexBoardSize, OnlyOddSizesFromFiveToElevenAreUsed) {
  struct Case {
    int row;
    int size;
    bool fellBack;
  };
  const Case cases[] = {{5, 5, false}, {7, 7, false},  {9, 9, false},  {11, 11, false},
                        {8, 9, true},  {6, 9, true},   {3, 9, true},   {13, 9, true},
                        {0, 9, true},  {-9, 9, true},  {10, 9, true},  {1, 9, true}};
  for (const Case& c : cases) {
    const HexBoardSizeChoice choice = validateHexBoardSize(c.row);
    EXPECT_EQ(choice.size, c.size) << c.row;
    EXPECT_EQ(choice.fellBack, c.fellBack) << c.row;
    // The constructor has to make the same choice by itself, so a board can be built from an
    // unchecked number.
    EXPECT_EQ(HexBoard(c.row).size(), c.size) << c.row;
  }
  EXPECT_NE(hexBoardSizeWarning(8).find("8"), std::string::npos);
}

// The construction loop as the board's authors wrote it (rows j from -a/2, steps k, odd rows
// one cell shorter and shifted), used as the oracle for the |r - c| <= a/2 shortcut and for
// the regular lattice positions.
struct AuthoredCell {
  // Row and column count from 0, while the loop below counts its rows from the centre.
  HexAxial place;
  nf::Vec2 position;
};
// For a = 5 the rows j = -2 to 2 hold 3, 4, 5, 4 and 3 cells, 19 in all. The cells come out row by
// row, and the test below relies on that order for the piece ids.
std::vector<AuthoredCell> authoredConstruction(int a, float width) {
  std::vector<AuthoredCell> out;
  const int h = a / 2;
  for (int j = -h; j <= h; ++j) {
    // Compared with 0 and not with 1, because in C++ the remainder of a negative odd number is -1.
    const bool odd = j % 2 != 0;
    const int k0 = (a - std::abs(j)) / 2;
    // Rows after the middle one start further along. With a = 5, j = 1 is row 3 and starts at
    // column 1, where r - c is 2, the most that a / 2 allows.
    int col = std::max(0, j);
    for (int k = -k0; k <= k0 - (odd ? 1 : 0); ++k, ++col) {
      // An odd row has an even number of cells, so it is moved half a width to stay centred. For a
      // = 9 and j = -1, k runs from -4 to 3 and x from -3.5 to 3.5 widths.
      const float s = odd ? width / 2 : 0.f;
      out.push_back({{j + h, col}, {s + width * k, width * kHexRowPitchFactor * j}});
    }
  }
  return out;
}

TEST(HexBoardConstruction, MatchesTheRowByRowConstructionForEveryValidSize) {
  const float width = kHexDefaultCellWidth;
  for (int size : {5, 7, 9, 11}) {
    const HexBoard board(size);
    const std::vector<AuthoredCell> expected = authoredConstruction(size, width);
    // Has to stop the test on a difference, since the loop indexes the creation order by the
    // expected count.
    ASSERT_EQ(board.cellCount(), static_cast<int>(expected.size())) << size;
    for (size_t i = 0; i < expected.size(); ++i) {
      const HexAxial p = expected[i].place;
      ASSERT_EQ(board.creationOrder()[i], p) << size;
      const HexCell* cell = board.at(p);
      ASSERT_NE(cell, nullptr);
      // Piece ids start at 1 and follow the creation order, so an id is always one more than the
      // index.
      EXPECT_EQ(cell->pieceId, static_cast<int>(i) + 1);
      EXPECT_EQ(cell->rowId, p.row);
      EXPECT_EQ(cell->colId, p.col);
      // Compares addresses: both lookups must lead to the same cell object, not to equal copies.
      EXPECT_EQ(board.byId(cell->pieceId), cell);
      const nf::Vec2 pos = hexCellPosition(p, width, size);
      // The two positions are calculated in different ways and may differ by rounding.
      EXPECT_NEAR(pos.x, expected[i].position.x, 1e-3) << size << " " << p.row << "," << p.col;
      EXPECT_NEAR(pos.y, expected[i].position.y, 1e-3) << size << " " << p.row << "," << p.col;
    }
  }
}

TEST(HexBoardConstruction, GameBoardHasSixtyOneCells) {
  const HexBoard board;
  EXPECT_EQ(board.size(), 9);
  EXPECT_EQ(board.cellCount(), 61);
  struct Id {
    HexAxial place;
    int pieceId;
  };
  // The ids follow from the row lengths. The four rows before row 4 hold 5, 6, 7 and 8 cells, 26
  // together, so {4, 0} is 27 and {4, 4} is 31.
  for (const Id& c : {Id{{0, 0}, 1}, Id{{4, 4}, 31}, Id{{8, 8}, 61}, Id{{0, 4}, 5},
                      Id{{1, 0}, 6}, Id{{4, 0}, 27}}) {
    ASSERT_TRUE(board.exists(c.place));
    EXPECT_EQ(board.at(c.place)->pieceId, c.pieceId) << c.place.row << "," << c.place.col;
  }
  // Most of these lie inside the 9 by 9 square but more than 4 off its diagonal, such as {2, 7}
  // with a difference of 5. The last three are outside the square, so the lookup must check its
  // bounds as well.
  for (HexAxial empty : {HexAxial{0, 5}, HexAxial{0, 8}, HexAxial{8, 0}, HexAxial{8, 3},
                         HexAxial{2, 7}, HexAxial{-1, 0}, HexAxial{9, 9}, HexAxial{0, 9}}) {
    EXPECT_FALSE(board.exists(empty)) << empty.row << "," << empty.col;
    EXPECT_EQ(board.at(empty), nullptr);
  }
  const int rowLengths[] = {5, 6, 7, 8, 9, 8, 7, 6, 5};
  for (int r = 0; r < 9; ++r)
    EXPECT_EQ(static_cast<int>(test::boardRow(board, r).size()), rowLengths[r]) << r;
  EXPECT_EQ(board.byId(0), nullptr);
  EXPECT_EQ(board.byId(62), nullptr);
}

TEST(HexBoardConstruction, NewCellsAreFreeAndVisible) {
  const HexBoard board;
  for (HexAxial p : board.creationOrder()) {
    // Dereferenced without a check, as the creation order lists only places that have a cell.
    const HexCell& c = *board.at(p);
    EXPECT_EQ(c.state, HexCellState::Free);
    EXPECT_TRUE(c.isVisible);
    EXPECT_EQ(c.grassCounts, 0);
    EXPECT_EQ(c.obstacleId, -1);
  }
}

TEST(HexBoardConstruction, NeighboursAreTheSixAdjacentCellsClippedToTheBoard) {
  const HexBoard board;
  struct Case {
    HexAxial place;
    std::vector<HexAxial> expected;
  };
  // The order is part of the result. From {4, 4} the steps are (0, 1), (1, 1), (1, 0), (0, -1),
  // (-1, -1) and (-1, 0), and places off the board are left out without changing the order of the
  // rest. A place with no cell has no neighbours, even right beside the board, as {0, 5} is.
  const Case cases[] = {
      {{4, 4}, {{4, 5}, {5, 5}, {5, 4}, {4, 3}, {3, 3}, {3, 4}}},
      {{0, 0}, {{0, 1}, {1, 1}, {1, 0}}},
      {{4, 0}, {{4, 1}, {5, 1}, {3, 0}}},
      {{8, 8}, {{8, 7}, {7, 7}, {7, 8}}},
      {{0, 2}, {{0, 3}, {1, 3}, {1, 2}, {0, 1}}},
      {{0, 5}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(board.neighbours(c.place), c.expected);
}

TEST(HexBoardLayout, RegularLatticeAroundTheCentre) {
  const float w = 100.f;
  // Adjacent rows are shifted by half a width, so this pitch puts neighbours in different rows one
  // width apart: with w = 100, offsets of 50 and about 86.6 give 100.
  const float pitch = w * std::sqrt(3.f) / 2.f;
  struct Case {
    HexAxial place;
    float x, y;
  };
  // For size 9, x is w * (c - 4 - (r - 4) / 2) and y is (r - 4) * pitch. {3, 0} gives -3.5 widths,
  // {5, 4} gives -0.5.
  const Case cases[] = {
      {{4, 4}, 0, 0},          {{4, 0}, -4 * w, 0},        {{4, 8}, 4 * w, 0},
      {{3, 0}, 0.5f * w - 4 * w, -pitch}, {{3, 7}, 0.5f * w + 3 * w, -pitch},
      {{0, 0}, -2 * w, -4 * pitch},       {{8, 8}, 2 * w, 4 * pitch},
      {{5, 4}, -0.5f * w, pitch},         {{5, 5}, 0.5f * w, pitch},
  };
  for (const Case& c : cases) {
    const nf::Vec2 p = hexCellPosition(c.place, w, 9);
    EXPECT_NEAR(p.x, c.x, 1e-3) << c.place.row << "," << c.place.col;
    EXPECT_NEAR(p.y, c.y, 1e-3) << c.place.row << "," << c.place.col;
  }
  // Every pair of neighbours is one cell width apart.
  const HexBoard board;
  for (HexAxial p : board.creationOrder()) {
    for (HexAxial q : board.neighbours(p)) {
      const nf::Vec2 d = hexCellPosition(q, w, 9) - hexCellPosition(p, w, 9);
      EXPECT_NEAR(std::hypot(d.x, d.y), w, 1e-3);
    }
  }
}

TEST(HexBoardLayout, BoardScale) {
  EXPECT_FLOAT_EQ(hexBoardScale(9), 0.725f);
  EXPECT_FLOAT_EQ(hexBoardScale(7), 0.9f);
  // The scale does not simply grow as the board shrinks: 5 uses the same factor as 9.
  EXPECT_FLOAT_EQ(hexBoardScale(5), 0.725f);
}

// Clearing is the mixed state. It already has the tag and the box of a free cell but keeps the
// block id and the visible layer of an occupied one, so the tag alone cannot tell Free from
// Clearing.
TEST(HexCellStates, TagIdBoxAndLayerOfEachState) {
  struct Case {
    HexCellState state;
    const char* tag;
    int placedBlockId;
    bool boxOn;
    bool layerShown;
  };
  const Case cases[] = {
      {HexCellState::Free, "Untagged", -1, true, false},
      {HexCellState::Occupied, "placed", 1, false, true},
      {HexCellState::Clearing, "Untagged", 1, true, true},
      {HexCellState::Hidden, "hidden", -1, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(hexCellTag(c.state), c.tag);
    EXPECT_EQ(hexPlacedBlockId(c.state), c.placedBlockId);
    EXPECT_EQ(hexOverlapBoxOn(c.state), c.boxOn);
    EXPECT_EQ(hexPlacedLayerShown(c.state), c.layerShown);
  }
}

TEST(HexCellStates, StateChanges) {
  enum class Op { Fill, Drop, Release, Clear };
  struct Case {
    HexCellState from;
    Op op;
    bool applies;
    HexCellState to;
  };
  using S = HexCellState;
  // Drop works on a cell that is still clearing, while Fill is shown only on a free one. Clear
  // finishes nothing but Clearing, so if a drop has made the cell Occupied in the meantime, a late
  // Clear leaves the new block alone. Releasing a cell twice reports success both times and
  // changes nothing the second time.
  const Case cases[] = {
      {S::Free, Op::Fill, true, S::Occupied},       {S::Occupied, Op::Fill, false, S::Occupied},
      {S::Free, Op::Drop, true, S::Occupied},       {S::Clearing, Op::Drop, true, S::Occupied},
      {S::Occupied, Op::Drop, false, S::Occupied},  {S::Hidden, Op::Drop, false, S::Hidden},
      {S::Occupied, Op::Release, true, S::Clearing}, {S::Clearing, Op::Release, true, S::Clearing},
      {S::Free, Op::Release, false, S::Free},        {S::Clearing, Op::Clear, true, S::Free},
      {S::Occupied, Op::Clear, false, S::Occupied},  {S::Free, Op::Clear, false, S::Free},
  };
  for (const Case& c : cases) {
    HexBoard board;
    const HexAxial p{4, 4};
    board.at(p)->state = c.from;
    bool applied = false;
    switch (c.op) {
      case Op::Fill: applied = hexFill(board, p); break;
      case Op::Drop: applied = hexDrop(board, p, 3); break;
      case Op::Release: applied = hexRelease(board, p); break;
      case Op::Clear: applied = hexClear(board, p); break;
    }
    EXPECT_EQ(applied, c.applies) << static_cast<int>(c.from) << " op " << static_cast<int>(c.op);
    EXPECT_EQ(board.at(p)->state, c.to) << static_cast<int>(c.from) << " op " << static_cast<int>(c.op);
  }
  HexBoard board;
  // The place is inside the 9 by 9 square but 8 off the diagonal, so the call must refuse it
  // instead of reaching for a cell.
  EXPECT_FALSE(hexFill(board, {0, 8}));  // no cell there
}

TEST(HexCellStates, DropRecordsOnlyPaletteColours) {
  struct Case {
    int colorIndex;
    int grassCounts;
  };
  // The cell starts with colour 7, so a refused colour shows as 7 and cannot be mistaken for a
  // reset to 0. Only 1 and 9, the two ends of the valid range, replace it.
  for (const Case& c : {Case{1, 1}, Case{9, 9}, Case{0, 7}, Case{10, 7}, Case{-1, 7}}) {
    HexBoard board;
    board.at({2, 2})->grassCounts = 7;
    hexDrop(board, {2, 2}, c.colorIndex);
    EXPECT_EQ(board.at({2, 2})->grassCounts, c.grassCounts) << c.colorIndex;
  }
}

}  // namespace
}  // namespace ninefold
