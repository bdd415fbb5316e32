// Completed lines, the hover preview, the two-step clear with its points and daily counters,
// and the batching of points into one report.
#include <gtest/gtest.h>

#include "SquareFixtures.h"
#include "game/Rules/SessionRules.h"
#include "game/Rules/SquareFit.h"
#include "game/Rules/SquareLines.h"

namespace ninefold::rules {
namespace {

using testing::boardFrom;
using Places = std::vector<SquarePlace>;

// Row 4 full but (4, 4); column 4 full but (4, 4); group 4 full but (4, 4) (the centre group).
const std::vector<std::string> kCross = {
    "....#....",  // row 8
    "....#....",
    "....#....",
    "...###...",
    "####.####",  // row 4
    "...###...",
    "....#....",
    "....#....",
    "....#....",  // row 0
};

struct DropCase {
  const char* name;
  std::vector<std::string> picture;
  // The flags are {groups, daily}.
  SquareMode mode;
  Places drop;  // cells the block fills
  // The number is a row, column or group index, depending on the kind beside it.
  std::vector<std::pair<LineKind, int>> lines;
  int points;
  // Counts the squares left after the clear, including the dropped ones when no line was
  // completed.
  int occupiedAfter;
};

TEST(SquareLines, DropsClearAndScore) {
  // A cleared cell is worth 2 points. Without groups the cross pays 9 + 9 cells, 36 points, and
  // leaves the four corners of the centre group. With groups a cell pays only in the first line
  // that releases it: 9 for the row, 8 for the column and the 4 corners for the group, 42 in all.
  const DropCase cases[] = {
      {"one row", {".........", ".........", ".........", ".........", ".........", ".........", ".........",
                   ".........", "########."},
       {}, {{0, 8}}, {{LineKind::Row, 0}}, 18, 0},
      {"one column", {"#........", "#........", "#........", "#........", "#........", "#........", "#........",
                      "#........", "........."},
       {}, {{0, 0}}, {{LineKind::Column, 0}}, 18, 0},
      {"row and column crossing, no groups: the crossing scores twice", kCross, {}, {{4, 4}},
       {{LineKind::Row, 4}, {LineKind::Column, 4}}, 36, 4},
      {"row, column and group crossing with groups: every cell once", kCross, {true, false}, {{4, 4}},
       {{LineKind::Row, 4}, {LineKind::Column, 4}, {LineKind::Group, 4}}, 2 * (9 + 8 + 4), 0},
      {"a full group without groups clears nothing", {".........", ".........", ".........", ".........",
                                                       ".........", ".........", "###......", "###......",
                                                       "##......."},
       {}, {{0, 2}}, {}, 0, 9},
      {"a full group with groups", {".........", ".........", ".........", ".........", ".........",
                                     ".........", "###......", "###......", "##......."},
       {true, false}, {{0, 2}}, {{LineKind::Group, 0}}, 18, 0},
      {"a group and its row together: released cells are not scored again",
       {".........", ".........", ".........", ".........", ".........", ".........", "###......",
        "###......", "##.######"},
       {true, false}, {{0, 2}}, {{LineKind::Row, 0}, {LineKind::Group, 0}}, 18 + 12, 0},
      {"two rows by one block", {".........", ".........", ".........", ".........", ".........", ".........",
                                 ".........", "#######..", "#######.."},
       {}, {{0, 7}, {0, 8}, {1, 7}, {1, 8}}, {{LineKind::Row, 0}, {LineKind::Row, 1}}, 36, 0},
      {"no line", {".........", ".........", ".........", ".........", ".........", ".........", ".........",
                   ".........", "#######.."},
       {}, {{0, 7}}, {}, 0, 8},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    SquareBoard board = boardFrom(c.picture, c.mode);
    // A refused square would make the later numbers meaningless, so the test stops here.
    for (SquarePlace p : c.drop) ASSERT_TRUE(Drop(board, p, 3));
    DailyProgressMeter meter;
    const PlacementOutcome out = CheckForPlacedSquare(board, c.drop, meter);
    std::vector<std::pair<LineKind, int>> found;
    for (const SquareLine& l : out.lines) {
      // Only the index that belongs to the line's kind is compared.
      found.push_back({l.kind, l.kind == LineKind::Row ? l.rowID : l.kind == LineKind::Column ? l.colId : l.groupId});
    }
    EXPECT_EQ(found, c.lines);
    EXPECT_EQ(out.points, c.points);
    EXPECT_EQ(board.occupiedCount(), c.occupiedAfter);
    // A drop pays one point per unit square only when it completes no line; with a line it pays 0
    // and the points come from the clear alone.
    EXPECT_EQ(dropPoints(static_cast<int>(c.drop.size()), out.linesFound()),
              c.lines.empty() ? static_cast<int>(c.drop.size()) : 0);
    // After the clear nothing is half-way: every cell is free or occupied.
    for (const SquareCell& cell : board.cells()) EXPECT_NE(cell.state, SquareCellState::Clearing);
  }
}

TEST(SquareLines, RowAndColumnCellOrderStartsAtTheDroppedCell) {
  const SquareBoard board(9, 9);
  // The walk goes from the dropped cell down to column 0 and then from its right neighbour up to
  // column 8, so cells are listed outwards on each side. The exact order is compared, not just the
  // set.
  EXPECT_EQ(FindRow(board, {2, 3}),
            (Places{{2, 3}, {2, 2}, {2, 1}, {2, 0}, {2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}}));
  EXPECT_EQ(FindColumn(board, {8, 0}).front(), (SquarePlace{8, 0}));
  // The column walk goes downwards first, just as the row walk goes left first.
  EXPECT_EQ(FindColumn(board, {8, 0})[1], (SquarePlace{7, 0}));
  EXPECT_TRUE(FindGroup(board, {0, 0}).empty()) << "no groups without isSudoku";
  const SquareBoard sudoku(9, 9, {true, false});
  // A group is listed from its lowest left cell, row by row, whichever of its cells was hit.
  EXPECT_EQ(FindGroup(sudoku, {4, 4}),
            (Places{{3, 3}, {3, 4}, {3, 5}, {4, 3}, {4, 4}, {4, 5}, {5, 3}, {5, 4}, {5, 5}}));
}

TEST(SquareLines, HiddenFreeCellDoesNotKeepALineOpen) {
  SquareBoard board = boardFrom({".........", ".........", ".........", ".........", ".........", ".........",
                                 ".........", ".........", "#######.."});
  // Row 0 has seven squares and the hovered one makes eight. The ninth cell is free but hidden,
  // and so does not count as a gap.
  board.at({0, 8}).isVisible = false;
  const Places hovered = {{0, 7}};
  ASSERT_EQ(previewLines(board, hovered).size(), 1u);
}

TEST(SquarePreview, MatchesTheDropAndShowsOccupiedCells) {
  struct Case {
    const char* name;
    SquareMode mode;
    Places hovered;
    size_t lines;
    size_t shownLayers;
  };
  // The row and the column show 8 occupied cells each, 16 in all, as the hovered crossing is still
  // free. The group adds its 8 occupied neighbours for 24, although four of them are already in
  // the row or column: cells are counted per line.
  const Case cases[] = {
      {"fit that completes nothing", {}, {{0, 0}}, 0, 0},
      {"row and column: the crossing free cell is not shown", {}, {{4, 4}}, 2, 16},
      {"groups add the centre group", {true, false}, {{4, 4}}, 3, 24},
  };
  for (const Case& c : cases) {
    const SquareBoard board = boardFrom(kCross, c.mode);
    const auto lines = previewLines(board, c.hovered);
    EXPECT_EQ(lines.size(), c.lines) << c.name;
    EXPECT_EQ(previewCells(board, lines).size(), c.shownLayers) << c.name;
    // The drop goes to a copy, so the board that was previewed stays as it was.
    SquareBoard dropped = board;
    for (SquarePlace p : c.hovered) Drop(dropped, p, 1);
    EXPECT_EQ(findCompletedLines(dropped, c.hovered).size(), c.lines) << c.name << ": drop finds the previewed lines";
  }
  // Order and repeats do not matter, but a subset is not the same set, as the next check shows.
  EXPECT_TRUE(sameCellSet(Places{{1, 1}, {1, 2}}, Places{{1, 2}, {1, 1}, {1, 2}}));
  EXPECT_FALSE(sameCellSet(Places{{1, 1}}, Places{{1, 1}, {1, 2}}));
}

TEST(SquareLines, ASquareDroppedDuringTheClearStays) {
  SquareBoard board = boardFrom({".........", ".........", ".........", ".........", ".........", ".........",
                                 ".........", ".........", "########."});
  Drop(board, {0, 8}, 2);
  const auto lines = findCompletedLines(board, Places{{0, 8}});
  // First step of the clear: all nine cells are scored at 2 points and released, but not yet
  // emptied.
  EXPECT_EQ(releaseLines(board, lines), 18);
  EXPECT_TRUE(canTakeSquare(board, {0, 3})) << "a released cell is free to the fit test";
  ASSERT_TRUE(Drop(board, {0, 3}, 5));
  DailyProgressMeter meter;
  // Second step: it empties only the cells that are still clearing. The square dropped on (0, 3)
  // in between has made that cell occupied again, so 8 cells are cleared, not 9, and its new grass
  // count survives.
  const ClearOutcome out = clearLines(board, lines, meter);
  EXPECT_EQ(out.cleared.size(), 8u);
  EXPECT_TRUE(board.at({0, 3}).placedTag());
  EXPECT_EQ(board.at({0, 3}).grassCounts, 5);
  EXPECT_TRUE(out.hideDailyProgressBar);
}

// Row 0 of a daily board, full but (0, 8), with counters where the picture has digits.
SquareBoard dailyRow(const std::string& row0, const std::string& col8 = ".") {
  std::vector<std::string> picture(9, ".........");
  // The last line of a picture is the lowest row, so index 8 is row 0.
  picture[8] = row0;
  if (col8 != ".") {
    for (int line = 0; line < 8; ++line) picture[static_cast<size_t>(line)][8] = col8[0];
  }
  return boardFrom(picture, {false, true});
}

TEST(SquareDaily, CountersAndProgress) {
  struct Case {
    const char* name;
    std::string row0;
    std::string col8;  // fill for column 8 above row 0 ("." none)
    SquarePlace counterCell;
    int counterAfter;
    bool stillOccupied;
    int points;
    // Has a value only when the clear finished a counter.
    std::optional<int> dailyProgress;
  };
  // A counter never rests at 1: a hit takes 3 to 2, but 2 goes straight to 0. In both cases the
  // square stays on the board and still pays its 2 points, so the row gives the full 18.
  const Case cases[] = {
      {"counter at 3 drops to 2 and stays", "###3####.", ".", {0, 3}, 2, true, 18, std::nullopt},
      {"counter at 2 runs out", "###2####.", ".", {0, 3}, 0, true, 18, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SquareBoard board = dailyRow(c.row0, c.col8);
    Drop(board, {0, 8}, 4);
    DailyProgressMeter meter;
    const PlacementOutcome out = CheckForPlacedSquare(board, Places{{0, 8}}, meter);
    EXPECT_EQ(out.points, c.points);
    EXPECT_EQ(board.at(c.counterCell).dailyCounter, c.counterAfter);
    EXPECT_EQ(board.at(c.counterCell).placedTag(), c.stillOccupied);
    EXPECT_EQ(out.clear.DailyProgress, c.dailyProgress);
    EXPECT_FALSE(out.clear.hideDailyProgressBar);
    // The counter cell is the one left; the other eight cells of the row were cleared.
    EXPECT_EQ(board.occupiedCount(), 1);
  }
}

TEST(SquareDaily, ACounterCellWhereTwoLinesCross) {
  struct Case {
    const char* name;
    int counter;
    int counterAfter;
    bool occupiedAfter;
    int progressGained;
  };
  // Each line hits the counter once, in turn. A 3 goes to 2 and then runs out to 0, and its square
  // stays. A 2 runs out on the row and becomes an ordinary square, which the column then clears
  // like the others.
  const Case cases[] = {
      {"3 loses one per line and stays", 3, 0, true, 1},
      {"4 loses one per line", 4, 2, true, 0},
      // Runs out on the row, then the column empties it: it must end up truly free.
      {"2 runs out on the row and the column clears it", 2, 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A rising diagonal pair on (0, 7) and (1, 8) completes row 0 and column 8, which cross
    // at the counter cell (0, 8).
    std::vector<std::string> picture(9, "........#");
    // Row 1 is emptied so that (1, 8) is open for the upper half of the drop.
    picture[7] = ".........";
    picture[8] = "#######.";
    // Turns the number into the digit that the picture reader stores as a counter; it accepts 2 to
    // 9.
    picture[8] += static_cast<char>('0' + c.counter);
    SquareBoard board = boardFrom(picture, {false, true});
    const Places drop = {{0, 7}, {1, 8}};
    for (SquarePlace p : drop) Drop(board, p, 1);
    DailyProgressMeter meter;
    const PlacementOutcome out = CheckForPlacedSquare(board, drop, meter);
    ASSERT_EQ(out.lines.size(), 2u);
    EXPECT_EQ(out.points, 36) << "the counter cell counts in both lines";
    const SquareCell& cell = board.at({0, 8});
    EXPECT_EQ(cell.dailyCounter, c.counterAfter);
    EXPECT_EQ(cell.placedTag(), c.occupiedAfter);
    // The cell must accept squares again exactly when it has been emptied; a cleared cell left
    // switched off would refuse later drops.
    EXPECT_EQ(cell.overlapOn, !c.occupiedAfter);
    // A finished counter adds 11, and it must be counted once even though two lines pass through
    // the cell.
    EXPECT_EQ(meter.DailyProgress(), 11 * c.progressGained);
  }
}

TEST(SquareDaily, ProgressMeter) {
  DailyProgressMeter meter;
  // Nine counters reach 99; the tenth would make 110 and is held at 100.
  const int expected[] = {11, 22, 33, 44, 55, 66, 77, 88, 99};
  for (int want : expected) EXPECT_EQ(meter.counterDone(), want);
  EXPECT_EQ(meter.counterDone(), 100) << "the bar's fill stops at 1";
  // A saved value stands for whole counters: 44 is four of them, so the next one gives 55.
  DailyProgressMeter continued = DailyProgressMeter::fromDailyProgress(44);
  EXPECT_EQ(continued.counterDone(), 55);
  EXPECT_FALSE(dailyGoalReached(95));
  // With steps of 11 the goal is first met by the ninth counter, at 99, since 88 is still below
  // 96.
  EXPECT_TRUE(dailyGoalReached(96));
}

TEST(ScoreBatch, ClearsAndBombsCloseTogetherReportOnce) {
  struct Event {
    double at;
    int points;
  };
  struct Case {
    const char* name;
    std::vector<Event> adds;
    std::vector<std::pair<double, std::optional<int>>> polls;
  };
  // Points are reported 0.3 s after the latest add, and a new add within that time restarts the
  // wait. Adds at 0.035 and 0.235 come out together as 36 at 0.535, while an add at 0.435 finds
  // the first 18 already reported. A pending 0 is still a report, unlike an empty batch, which
  // gives no value.
  const Case cases[] = {
      {"one row: reported 0.335 s after the drop", {{0.035, 18}},
       {{0.334, std::nullopt}, {0.335, 18}, {0.5, std::nullopt}}},
      {"two drops 0.2 s apart", {{0.035, 18}, {0.235, 18}}, {{0.4, std::nullopt}, {0.535, 36}}},
      {"two drops 0.4 s apart", {{0.035, 18}, {0.435, 18}}, {{0.335, 18}, {0.735, 18}}},
      {"a bomb on an empty area reports 0", {{0.01, 0}}, {{0.31, 0}}},
  };
  for (const Case& c : cases) {
    ScoreBatch batch;
    size_t next = 0;
    for (const auto& [at, want] : c.polls) {
      // Adds are fed up to and including the poll time, so both lists must be in rising time
      // order.
      while (next < c.adds.size() && c.adds[next].at <= at) {
        batch.add(c.adds[next].points, c.adds[next].at);
        ++next;
      }
      EXPECT_EQ(batch.due(at), want) << c.name << " at " << at;
    }
  }
}

TEST(ScoreBatch, ComboAbove18) {
  // A single line pays 18, so the limit is strict: one plain line is no combo.
  EXPECT_FALSE(isCombo(18));
  EXPECT_TRUE(isCombo(19));
  EXPECT_TRUE(isCombo(36));
}

}  // namespace
}  // namespace ninefold::rules
