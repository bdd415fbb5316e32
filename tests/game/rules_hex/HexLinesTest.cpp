// Lines of the hex board: the three finders, the lines a drop completes with their reports,
// the two-step clear and the preview.
#include <gtest/gtest.h>

#include "HexFixtures.h"
#include "game/Rules/HexLines.h"

namespace ninefold {
namespace {

using test::boardRow;
using test::dropAndClear;
using test::occupy;
using test::without;
using D = HexLineDirection;

// Exercises the hex lines from finding them to clearing them and previewing them. The finders list
// the cells of a line through a given cell; a drop uses them to see which lines are full, releases
// those lines and scores them, and a second step frees the released cells. The preview asks the
// same question for squares that are only hovering, and keeps the lit cells and the hovered cells
// in a HexHoverState between calls. Cell order and line order are part of what is checked, since
// later steps and reports follow them.
TEST(HexLineFinders, OrderIsTheCellThenDownwardThenUpward) {
  const HexBoard board;
  struct Case {
    D direction;
    HexAxial cell;
    std::vector<HexAxial> expected;
  };
  // A straight row varies the column, a left cross the row, and a right cross both together. The
  // walk towards lower numbers comes first: (4, 2) gives columns 1 and 0, then 3 to 8. A start on
  // no cell, such as (0, 6), gives an empty line.
  const Case cases[] = {
      {D::StraightRow, {4, 2}, {{4, 2}, {4, 1}, {4, 0}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {4, 7}, {4, 8}}},
      {D::StraightRow, {0, 0}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
      {D::StraightRow, {7, 5}, {{7, 5}, {7, 4}, {7, 3}, {7, 6}, {7, 7}, {7, 8}}},
      {D::LeftCross, {2, 0}, {{2, 0}, {1, 0}, {0, 0}, {3, 0}, {4, 0}}},
      {D::LeftCross, {5, 4}, {{5, 4}, {4, 4}, {3, 4}, {2, 4}, {1, 4}, {0, 4}, {6, 4}, {7, 4}, {8, 4}}},
      {D::RightCross, {2, 2}, {{2, 2}, {1, 1}, {0, 0}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}}},
      {D::RightCross, {0, 4}, {{0, 4}, {1, 5}, {2, 6}, {3, 7}, {4, 8}}},
      {D::RightCross, {6, 3}, {{6, 3}, {5, 2}, {4, 1}, {3, 0}, {7, 4}, {8, 5}}},
      {D::StraightRow, {0, 6}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(findHexLine(board, c.cell, c.direction), c.expected)
        << static_cast<int>(c.direction) << " " << c.cell.row << "," << c.cell.col;
  // The named finders must return the same cells in the same order as the call that takes a
  // direction.
  EXPECT_EQ(FindStriaghtRow(board, {4, 2}), findHexLine(board, {4, 2}, D::StraightRow));
  EXPECT_EQ(FindLeftCrossRow(board, {5, 4}), findHexLine(board, {5, 4}, D::LeftCross));
  EXPECT_EQ(FindRightCrossRow(board, {2, 2}), findHexLine(board, {2, 2}, D::RightCross));
}

TEST(HexLineFinders, EveryLineOfTheGameBoardHasFiveToNineCells) {
  const HexBoard board;
  for (HexAxial p : board.creationOrder()) {
    for (D d : {D::StraightRow, D::LeftCross, D::RightCross}) {
      // Lines shorten by one cell for each step away from the middle: row 4 has nine cells, rows 0
      // and 8 have five. The lower bound also catches a finder that returns nothing for a real
      // cell.
      const size_t n = findHexLine(board, p, d).size();
      EXPECT_GE(n, 5u);
      EXPECT_LE(n, 9u);
    }
  }
}

// A drop onto a board prepared with some occupied cells: which lines clear and what each
// reports, in order.
struct DropCase {
  const char* name;
  std::vector<HexAxial> prefilled;
  std::vector<HexAxial> dropped;
  // Points for each completed line, in the order the lines are cleared; empty when the drop
  // completes none.
  std::vector<int> reports;
  // Squares left once both clearing steps have run, so it counts prefilled cells outside the
  // completed lines and drops that completed nothing.
  int occupiedAfter;
};

// Duplicates are kept: joining row 4 and column 4 lists the centre twice. That does no harm here,
// because without() removes each equal entry and so leaves the centre fully open for the drop.
std::vector<HexAxial> concat(std::vector<HexAxial> a, const std::vector<HexAxial>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(HexPlacement, ReportsPerLine) {
  // Supplies the geometry for the table only; the drops run on a fresh board per case.
  const HexBoard b;
  const HexAxial centre{4, 4};
  const auto row4 = boardRow(b, 4);
  const auto col4 = FindLeftCrossRow(b, centre);
  const auto diag = FindRightCrossRow(b, centre);
  // A cell is worth 20 points per line it completes: a line of five reports 100 and a line of nine
  // 180. Crossing lines report in full, so the centre is paid once for each line through it. Two
  // squares dropped in one row still give a single report, because the line is found once.
  const DropCase cases[] = {
      {"edge row of five", without(boardRow(b, 0), {0, 4}), {{0, 4}}, {100}, 0},
      {"centre row of nine", without(row4, centre), {centre}, {180}, 0},
      {"two crossing lines", without(concat(row4, col4), centre), {centre}, {180, 180}, 0},
      {"three directions through one cell", without(concat(concat(row4, col4), diag), centre),
       {centre}, {180, 180, 180}, 0},
      {"nothing completes", {{4, 0}}, {{4, 1}}, {}, 2},
      {"two squares in the same row find it once",
       without(without(boardRow(b, 8), {8, 4}), {8, 5}), {{8, 4}, {8, 5}}, {100}, 0},
      {"other occupied cells stay", concat(without(boardRow(b, 0), {0, 0}), {{4, 4}, {5, 5}}),
       {{0, 0}}, {100}, 2},
  };
  for (const DropCase& c : cases) {
    HexBoard board;
    occupy(board, c.prefilled);
    EXPECT_EQ(dropAndClear(board, c.dropped), c.reports) << c.name;
    EXPECT_EQ(test::countState(board, HexCellState::Occupied), c.occupiedAfter) << c.name;
    // No cell may stay in the in-between state after the second step of the last line.
    EXPECT_EQ(test::countState(board, HexCellState::Clearing), 0) << c.name;
  }
}

TEST(HexPlacement, FoundLinesComeStraightThenLeftThenRight) {
  HexBoard board;
  const HexAxial centre{4, 4};
  // Filled in the reverse of the expected order, so the result cannot simply follow the order in
  // which squares arrived. The centre is filled three times and stays one occupied cell.
  occupy(board, FindRightCrossRow(board, centre));
  occupy(board, FindLeftCrossRow(board, centre));
  occupy(board, boardRow(board, 4));
  const std::vector<HexLine> lines = CheckForPlacedHex(board, std::vector<HexAxial>{centre});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].direction, D::StraightRow);
  EXPECT_EQ(lines[1].direction, D::LeftCross);
  EXPECT_EQ(lines[2].direction, D::RightCross);
  // The finder starts a line with the cell it was asked about, so the placed cell leads the list.
  EXPECT_EQ(lines[0].cells.front(), centre);
}

TEST(HexPlacement, CompletenessNeedsEveryCellOccupied) {
  struct Case {
    const char* name;
    HexCellState gap;
    bool visible;
  };
  // Visibility is not looked at: an invisible free cell still keeps the row from completing;
  // a released cell of an earlier clear reads as free.
  for (const Case& c : {Case{"free", HexCellState::Free, true},
                        Case{"invisible free", HexCellState::Free, false},
                        Case{"clearing", HexCellState::Clearing, true},
                        Case{"hidden", HexCellState::Hidden, true}}) {
    HexBoard board;
    occupy(board, boardRow(board, 0));
    // Set after the row was filled, so exactly one of its five cells differs from a complete row.
    board.at({0, 2})->state = c.gap;
    board.at({0, 2})->isVisible = c.visible;
    EXPECT_TRUE(CheckForPlacedHex(board, std::vector<HexAxial>{{0, 0}}).empty()) << c.name;
  }
}

TEST(HexClear, TwoStepsWithTheInBetweenState) {
  HexBoard board;
  const HexAxial centre{4, 4};
  occupy(board, boardRow(board, 4));
  occupy(board, FindLeftCrossRow(board, centre));
  std::vector<HexLineClear> pending =
      OnMakeBlast(board, CheckForPlacedHex(board, std::vector<HexAxial>{centre}));
  ASSERT_EQ(pending.size(), 2u);
  // After step 1 every cell of both lines is released; the shared cell scored in both.
  EXPECT_EQ(pending[0].points, 180);
  // The second line pays for the centre too, even though both lines were released before either
  // was cleared.
  EXPECT_EQ(pending[1].points, 180);
  // Two lines of nine share the centre: 9 + 9 - 1 = 17 distinct cells.
  EXPECT_EQ(test::countState(board, HexCellState::Clearing), 17);
  const HexLineCleared first = BlastBlocksClear(board, pending[0]);
  EXPECT_EQ(first.cleared.size(), 9u);
  EXPECT_EQ(first.hoverHidden.size(), 9u);
  const HexLineCleared second = BlastBlocksClear(board, pending[1]);
  EXPECT_EQ(second.cleared.size(), 8u);  // the centre was cleared once, by the first line
  // The hover list still covers the whole line, so the shared cell appears in it again although it
  // is no longer among the cleared ones.
  EXPECT_EQ(second.hoverHidden.size(), 9u);
  EXPECT_EQ(second.points, 180);
  // The whole board is free again: rows of 5, 6, 7, 8, 9, 8, 7, 6 and 5 cells make 61.
  EXPECT_EQ(test::countState(board, HexCellState::Free), 61);
}

TEST(HexClear, ASquareDroppedOnAReleasedCellSurvivesTheSecondStep) {
  HexBoard board;
  occupy(board, without(boardRow(board, 0), {0, 4}));
  hexDrop(board, {0, 4}, 2);
  std::vector<HexLineClear> pending =
      OnMakeBlast(board, CheckForPlacedHex(board, std::vector<HexAxial>{{0, 4}}));
  ASSERT_EQ(pending.size(), 1u);
  // Within the wait the released cell takes a new square.
  ASSERT_TRUE(hexDrop(board, {0, 1}, 5));
  // The second step frees only cells still in the clearing state. Without that test it would wipe
  // the square just dropped on (0, 1); so four cells are cleared, while the points stay the 100
  // fixed at release.
  const HexLineCleared done = BlastBlocksClear(board, pending[0]);
  EXPECT_EQ(done.points, 100);
  EXPECT_EQ(done.cleared.size(), 4u);
  EXPECT_EQ(board.at({0, 1})->state, HexCellState::Occupied);
  // The last argument of hexDrop is kept as the cell's grassCounts, so 5 shows that the new square
  // survived and not the old one.
  EXPECT_EQ(board.at({0, 1})->grassCounts, 5);
  EXPECT_EQ(board.at({0, 0})->state, HexCellState::Free);
}

TEST(HexClear, FreeCellsOfAGroupScoreNothing) {
  HexBoard board;
  hexFill(board, {4, 1});
  // Built by hand, since a line with eight free cells would not be found as complete. Only the
  // occupied (4, 1) earns its 20 points and is cleared afterwards.
  HexLine group{D::StraightRow, boardRow(board, 4), 4, 1};
  const HexLineClear pending = BlastBlocksRelease(board, group);
  EXPECT_EQ(pending.points, 20);
  EXPECT_EQ(BlastBlocksClear(board, pending).cleared, (std::vector<HexAxial>{{4, 1}}));
}

// Preview ------------------------------------------------------------------------------

TEST(HexPreview, LightsEveryCellOfEachLineTheBlockWouldComplete) {
  struct Case {
    const char* name;
    std::vector<HexAxial> prefilled;
    std::vector<HexAxial> hovered;
    std::vector<D> lines;
    size_t shown;
  };
  const HexBoard b;
  const HexAxial centre{4, 4};
  // The preview lists left cross, right cross, then straight row, unlike the straight-first order
  // of a real drop. Shown cells are joined line by line without removing duplicates: the centre
  // counts in each line, giving 9 + 9 = 18 for two lines and 27 for three.
  const Case cases[] = {
      {"completes nothing", {}, {centre}, {}, 0},
      {"edge row", without(boardRow(b, 0), {0, 2}), {{0, 2}}, {D::StraightRow}, 5},
      {"row and column, left cross first",
       without(concat(boardRow(b, 4), FindLeftCrossRow(b, centre)), centre), {centre},
       {D::LeftCross, D::StraightRow}, 18},
      {"all three", without(concat(concat(boardRow(b, 4), FindLeftCrossRow(b, centre)),
                                   FindRightCrossRow(b, centre)), centre),
       {centre}, {D::LeftCross, D::RightCross, D::StraightRow}, 27},
      {"two hovered cells of one row", without(without(boardRow(b, 0), {0, 0}), {0, 1}),
       {{0, 0}, {0, 1}}, {D::StraightRow}, 5},
  };
  for (const Case& c : cases) {
    HexBoard board;
    occupy(board, c.prefilled);
    HexHoverState state;
    // The hovered cells are still free on the board; the preview has to treat them as filled to
    // find the line.
    const HexHoverOutcome out = CheckForHovering(state, board, c.hovered, true);
    EXPECT_FALSE(out.unchanged) << c.name;
    EXPECT_TRUE(out.hide.empty()) << c.name;
    ASSERT_EQ(out.lines.size(), c.lines.size()) << c.name;
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(out.lines[i].direction, c.lines[i]) << c.name;
    EXPECT_EQ(out.show.size(), c.shown) << c.name;
    for (HexAxial h : c.hovered) {
      if (!c.lines.empty()) {
        EXPECT_NE(std::find(out.show.begin(), out.show.end(), h), out.show.end()) << c.name;
      }
    }
    EXPECT_EQ(state.hoveredObjects, out.show) << c.name;
    // Hovered cells are remembered even when they complete nothing, which lets the next call
    // recognise them.
    EXPECT_EQ(state.preHoverdObjs.size(), c.hovered.size()) << c.name;
  }
}

TEST(HexPreview, AnInvisibleFreeCellDoesNotHideTheLine) {
  HexBoard board;
  occupy(board, without(without(boardRow(board, 0), {0, 0}), {0, 3}));
  // The preview passes over an invisible free cell, so the line is found with three of five cells
  // occupied and one hovered. The check after a real drop does not: there the same gap keeps the
  // row incomplete.
  board.at({0, 3})->isVisible = false;
  HexHoverState state;
  EXPECT_EQ(CheckForHovering(state, board, std::vector<HexAxial>{{0, 0}}, true).lines.size(), 1u);
}

TEST(HexPreview, RememberedCellsAreWorkedOutOnce) {
  HexBoard board;
  occupy(board, without(boardRow(board, 0), {0, 2}));
  HexHoverState state;
  const std::vector<HexAxial> fit = {{0, 2}, {1, 2}};
  const HexHoverOutcome first = CheckForHovering(state, board, fit, true);
  ASSERT_EQ(first.show.size(), 5u);
  // The same cells in another order: nothing to do.
  const HexHoverOutcome again =
      CheckForHovering(state, board, std::vector<HexAxial>{{1, 2}, {0, 2}}, true);
  EXPECT_TRUE(again.unchanged);
  EXPECT_TRUE(again.show.empty());
  // An empty show list with unchanged set does not mean that nothing is lit: the five cells stay
  // in the state.
  EXPECT_EQ(state.hoveredObjects.size(), 5u);
  // Other cells: the old preview comes down first.
  const HexHoverOutcome moved =
      CheckForHovering(state, board, std::vector<HexAxial>{{4, 4}, {4, 5}}, true);
  EXPECT_EQ(moved.hide, first.show);
  EXPECT_TRUE(moved.show.empty());
  EXPECT_EQ(state.preHoverdObjs.size(), 2u);
}

TEST(HexPreview, LettingGoFirstOnlyTakesThePreviewDown) {
  HexBoard board;
  occupy(board, without(boardRow(board, 0), {0, 2}));
  HexHoverState state;
  const std::vector<HexAxial> fit = {{0, 2}};
  CheckForHovering(state, board, fit, true);
  // The same cells come in again, but the false flag takes precedence over the shortcut for
  // remembered cells. The lit cells are handed back for hiding and both lists are emptied.
  const HexHoverOutcome out = CheckForHovering(state, board, fit, false);
  EXPECT_EQ(out.hide.size(), 5u);
  EXPECT_TRUE(out.lines.empty());
  EXPECT_TRUE(state.preHoverdObjs.empty());
  EXPECT_TRUE(state.hoveredObjects.empty());
}

TEST(HexPreview, ResetHovered) {
  for (bool isPlaced : {false, true}) {
    HexHoverState state{{{0, 0}}, {{0, 0}, {0, 1}}};
    const std::vector<HexAxial> hide = ResetHovered(state, isPlaced);
    // After a placement there is nothing to hand back for hiding; otherwise the two lit cells are
    // returned. The state is emptied either way.
    EXPECT_EQ(hide.size(), isPlaced ? 0u : 2u);
    EXPECT_TRUE(state.preHoverdObjs.empty());
    EXPECT_TRUE(state.hoveredObjects.empty());
  }
}

TEST(HexPreview, DroppingInAPreviewedFitClearsExactlyThePreviewedLines) {
  HexBoard board;
  const HexAxial centre{4, 4};
  occupy(board, without(concat(boardRow(board, 4), FindRightCrossRow(board, centre)), centre));
  HexHoverState state;
  // The second square, (5, 4), completes no line, so it must add nothing to the preview or to the
  // drop.
  const std::vector<HexAxial> fit = {centre, {5, 4}};
  const HexHoverOutcome preview = CheckForHovering(state, board, fit, true);
  for (HexAxial p : fit) hexDrop(board, p, 1);
  const std::vector<HexLine> placed = CheckForPlacedHex(board, fit);
  ASSERT_EQ(preview.lines.size(), placed.size());
  // Matched by search and not by index, because the two calls order their directions differently.
  // Together with the equal sizes this pairs the lines up, and the cells within a line must agree
  // in order too.
  for (const HexLine& l : placed) {
    bool previewed = false;
    for (const HexLine& q : preview.lines) previewed = previewed || (q.direction == l.direction && q.cells == l.cells);
    EXPECT_TRUE(previewed);
  }
}

}  // namespace
}  // namespace ninefold
