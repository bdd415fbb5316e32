// The square fit test, the cells a placement fills, the drop legality test and the move check.
#include <gtest/gtest.h>

#include "SquareFixtures.h"
#include "game/Rules/SquareFit.h"

namespace ninefold::rules {
namespace {

using testing::boardFrom;
using testing::emptyBoard;
using testing::fullBoard;
using Shape = std::vector<PieceAlignment>;

// Offsets are {row, column} steps from the anchor, and rows count upwards from the lowest one.
const Shape kSingle = {{0, 0}};
const Shape kRow3 = {{0, 0}, {0, 1}, {0, 2}};
// The second cell lies one row up and one column left of the anchor, so the anchor itself can
// never stand in column 0.
const Shape kFallingPair = {{0, 0}, {1, -1}};
const Shape kSquare3 = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};

// Every cell occupied except the free ones marked '.'.
const std::vector<std::string> kThreeHoles = {
    "#########",  // row 8
    "#########",
    "#########",
    "#########",
    "######...",  // row 4: columns 6..8 free
    "#########",
    "#########",
    "#.#######",  // row 1: column 1 free
    "#########",  // row 0
};

TEST(SquareFit, AtAnAnchor) {
  const SquareBoard holes = boardFrom(kThreeHoles);
  const SquareBoard empty = emptyBoard();
  struct Case {
    const char* name;
    // A reference, so the boards named in the table must be locals that outlive it.
    const SquareBoard& board;
    Shape shape;
    SquarePlace anchor;
    bool fits;
  };
  // The row of three covers the anchor's column and the next two: from {4, 5} it needs column 5,
  // which is occupied, and from {0, 7} it would need column 9, which is off the board.
  const Case cases[] = {
      {"row of three in the free run", holes, kRow3, {4, 6}, true},
      {"row of three one column early", holes, kRow3, {4, 5}, false},
      {"row of three past the right edge", empty, kRow3, {0, 7}, false},
      {"negative offset inside", empty, kFallingPair, {0, 1}, true},
      {"negative offset past the left edge", empty, kFallingPair, {0, 0}, false},
      {"single on the lone hole", holes, kSingle, {1, 1}, true},
      {"single on an occupied cell", holes, kSingle, {0, 0}, false},
      {"anchor outside", empty, kSingle, {9, 0}, false},
      {"empty shape fits nowhere", empty, {}, {0, 0}, false},
      {"3 x 3 in the far corner", empty, kSquare3, {6, 6}, true},
      {"3 x 3 one row too high", empty, kSquare3, {7, 6}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(fitsAt(c.board, c.shape, c.anchor), c.fits) << c.name;
}

TEST(SquareFit, Anywhere) {
  const SquareBoard holes = boardFrom(kThreeHoles);
  struct Case {
    const char* name;
    // Held by value because some rows build their board in place.
    SquareBoard board;
    Shape shape;
    std::optional<SquarePlace> first;
  };
  // The holes board can take a single at (1, 1) and in row 4, so the expected (1, 1) pins down
  // which of several fits is returned. The last shape spans ten columns and has no anchor on a
  // nine-column board.
  const Case cases[] = {
      {"single on a full board", fullBoard(), kSingle, std::nullopt},
      {"single finds the lowest hole first", holes, kSingle, SquarePlace{1, 1}},
      {"row of three finds the run", holes, kRow3, SquarePlace{4, 6}},
      {"3 x 3 on the holes board", holes, kSquare3, std::nullopt},
      {"3 x 3 on an empty board", emptyBoard(), kSquare3, SquarePlace{0, 0}},
      {"a shape wider than the board", emptyBoard(), Shape{{0, 0}, {0, 9}}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findFit(c.board, c.shape), c.first) << c.name;
    // The yes/no check must agree with the search on the same board and shape.
    EXPECT_EQ(CheckForMultipleRowPices(c.board, c.shape), c.first.has_value()) << c.name;
  }
}

TEST(SquareFit, ClearingAndHiddenCells) {
  SquareBoard board = fullBoard();
  Release(board, {3, 3});  // clearing: already free to the fit test
  EXPECT_TRUE(CheckForMultipleRowPices(board, kSingle));
  // This is the one cell that was free, so hiding it leaves no place at all: a hidden cell takes
  // no square even when it is not occupied.
  board.at({3, 3}).isVisible = false;
  EXPECT_FALSE(CheckForMultipleRowPices(board, kSingle));
}

TEST(SquareFit, PlacementCellsAndDrops) {
  // Each offset is added to the anchor in shape order: (2, 5) plus (1, -1) gives (3, 4).
  EXPECT_EQ(placementCells(kFallingPair, {2, 5}), (std::vector<SquarePlace>{{2, 5}, {3, 4}}));
  SquareBoard board = emptyBoard();
  const std::vector<SquarePlace> two = {{0, 0}, {0, 1}};
  EXPECT_TRUE(canDropOn(board, two, 2));
  EXPECT_FALSE(canDropOn(board, two, 3)) << "one cell per unit square";
  // The count matches here, so the repeated cell alone is what gets the drop refused.
  EXPECT_FALSE(canDropOn(board, std::vector<SquarePlace>{{0, 0}, {0, 0}}, 2)) << "two squares on one cell";
  // One refusing cell is enough to turn down the whole drop, although (0, 0) would still take its
  // square.
  board.at({0, 1}).overlapOn = false;
  EXPECT_FALSE(canDropOn(board, two, 2)) << "a switched-off box refuses";
}

TEST(SquareMoveCheck, Outcomes) {
  const SquareBoard holes = boardFrom(kThreeHoles);
  // The second mode flag makes the board a daily one; the first stays off, so there are no groups.
  SquareBoard daily = boardFrom(kThreeHoles, {false, true});
  struct Case {
    const char* name;
    const SquareBoard& board;
    std::vector<Shape> tray;
    int dailyProgress;
    std::vector<TrayBlockFit> verdicts;
    MoveCheckOutcome outcome;
  };
  // Fit is decided before the daily goal: at 99 with nothing fitting the result is GameOver, while
  // at 96 with a fitting block it is DailyComplete. An empty shape counts as a reason to play on,
  // but an empty tray does not.
  const Case cases[] = {
      {"one of three fits", holes, {kSquare3, kRow3, kFallingPair}, 0,
       {TrayBlockFit::NoFit, TrayBlockFit::Fits, TrayBlockFit::NoFit}, MoveCheckOutcome::Play},
      {"nothing fits", holes, {kSquare3}, 0, {TrayBlockFit::NoFit}, MoveCheckOutcome::GameOver},
      {"empty tray", holes, {}, 0, {}, MoveCheckOutcome::GameOver},
      {"an empty shape keeps the game going", holes, {kSquare3, {}}, 0,
       {TrayBlockFit::NoFit, TrayBlockFit::EmptyShape}, MoveCheckOutcome::Play},
      {"daily at 95 plays on", daily, {kSingle}, 95, {TrayBlockFit::Fits}, MoveCheckOutcome::Play},
      {"daily at 96 ends although a block fits", daily, {kSingle}, 96, {TrayBlockFit::Fits},
       MoveCheckOutcome::DailyComplete},
      {"daily goal with nothing fitting is a game over", daily, {kSquare3}, 99, {TrayBlockFit::NoFit},
       MoveCheckOutcome::GameOver},
      {"a normal game ignores the daily progress", holes, {kSingle}, 99, {TrayBlockFit::Fits},
       MoveCheckOutcome::Play},
  };
  for (const Case& c : cases) {
    const MoveCheck check = CheckForNextMove(c.board, c.tray, c.dailyProgress);
    EXPECT_EQ(check.blocks, c.verdicts) << c.name;
    EXPECT_EQ(check.outcome, c.outcome) << c.name;
  }
}

}  // namespace
}  // namespace ninefold::rules
