// The game state value: drops, clears, the bomb, owed points, the move check and rescues,
// the offer it deals and the tutorial it walks, on both boards, without any scene nodes.
#include <gtest/gtest.h>

#include "SquareFixtures.h"
#include "game/Rules/GameState.h"
#include "game/Rules/HexLines.h"
#include "game/Rules/OfferRecord.h"
#include "game/Rules/SavedGame.h"

namespace ninefold::rules {
namespace {

using testing::boardFrom;
using Shape = std::vector<PieceAlignment>;

// Drives the game state through whole moves and compares both the returned events and the state
// left behind. A drop takes a block from the tray by its slot, marks the offer record, fills cells
// and clears lines; points from clears are owed until they are collected. The move check ends the
// game, and a rescue reopens it with an armed bomb. The saving tests then write such a state, read
// it back and compare board, score and tray, including that play can go on from the restored
// record.
const Shape kSingle = {{0, 0}};
const Shape kRowOfThree = {{0, 0}, {0, 1}, {0, 2}};
const Shape kColumnOfTwo = {{0, 0}, {1, 0}};

// A state whose tray holds `shapes` in slots 0, 1, 2 (colour 101 + slot) with its record.
GameState stateWith(SquareBoard board, const std::vector<Shape>& shapes) {
  GameState s;
  s.board = std::move(board);
  std::vector<OfferedBlock> offered;
  for (size_t i = 0; i < shapes.size(); ++i) {
    const int slot = static_cast<int>(i);
    // The slot also serves as the template number, so slot 2 is written as "2-103" and a catalogue
    // in the same order gives back the same shapes.
    offered.push_back({slot, slot, slot, 101 + slot});
    s.tray.push_back({offered.back(), shapes[i]});
  }
  // Written from the same entries as the tray, because a drop marks its own entry in this text and
  // the two have to agree.
  s.offerRecord = writeOfferRecord(offered, false);
  return s;
}

// Pictures list the highest row first, so the last line is row 0, open only at column 8. The extra
// square at (1, 8) blocks a column of two dropped at (0, 8) and shows that a clear of row 0 leaves
// other rows alone.
const std::vector<std::string> kRowZeroOpenAtEnd = {
    ".........", ".........", ".........", ".........", ".........",
    ".........", ".........", "........#", "########.",
};

TEST(GameStatePlace, WhatADropChanges) {
  struct Case {
    const char* name;
    std::vector<std::string> picture;
    Shape shape;
    SquarePlace anchor;
    bool accepted;
    int filled, lines, cleared, scored, owed;
  };
  // A drop without a line scores its squares at once. One that completes a line scores 0 now and
  // owes for the cleared cells instead: nine cells make 18.
  const Case cases[] = {
      {"one square on an empty board", std::vector<std::string>(9, "........."), kSingle, {4, 4}, true, 1, 0, 0, 1, 0},
      {"three in a row", std::vector<std::string>(9, "........."), kRowOfThree, {0, 6}, true, 3, 0, 0, 3, 0},
      {"off the right edge", std::vector<std::string>(9, "........."), kRowOfThree, {0, 7}, false, 0, 0, 0, 0, 0},
      {"onto an occupied cell", kRowZeroOpenAtEnd, kSingle, {0, 0}, false, 0, 0, 0, 0, 0},
      {"completes row 0", kRowZeroOpenAtEnd, kSingle, {0, 8}, true, 1, 1, 9, 0, 18},
      {"its second square on a taken cell", kRowZeroOpenAtEnd, kColumnOfTwo, {0, 8}, false, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    GameState s = stateWith(boardFrom(c.picture), {c.shape});
    // A copy taken before the move, since placeBlock changes the board inside the state.
    const SquareBoard before = *s.square();
    const MoveEvents ev = placeBlock(s, 0, c.anchor);
    EXPECT_EQ(ev.accepted, c.accepted) << c.name;
    EXPECT_EQ(static_cast<int>(ev.filled.size()), c.filled) << c.name;
    EXPECT_EQ(ev.lines, c.lines) << c.name;
    EXPECT_EQ(static_cast<int>(ev.cleared.size()), c.cleared) << c.name;
    EXPECT_EQ(ev.scored, c.scored) << c.name;
    EXPECT_EQ(s.totalScore, c.scored) << c.name;
    EXPECT_EQ(s.owedPoints, c.owed) << c.name;
    // The block is the only one in the tray, so the tray empties exactly when the drop is taken; a
    // refused block stays available.
    EXPECT_EQ(s.tray.empty(), c.accepted) << c.name;
    if (!c.accepted) {
      EXPECT_EQ(s.square()->occupiedCount(), before.occupiedCount()) << c.name;
    }
    if (c.lines > 0) {
      // For row 0 this is 9 + 1 - 9 = 1: eight squares plus the extra one, the drop added, the
      // full row removed.
      EXPECT_EQ(s.square()->occupiedCount(), before.occupiedCount() + c.filled - c.cleared) << c.name;
    }
  }
}

TEST(GameStatePlace, TwoLinesAtOnceAndADailyCounter) {
  // Row 0 open at column 8, column 8 open at row 0: one square completes both. The counter
  // cell (1, 8) stays and counts down instead of clearing.
  GameState s = stateWith(boardFrom({"........#", "........#", "........#", "........#", "........#", "........#",
                                     "........#", "........3", "########."},
                                    {false, true}),
                          {kSingle});
  const MoveEvents ev = placeBlock(s, 0, {0, 8});
  ASSERT_TRUE(ev.accepted);
  // The dropped square belongs to both row 0 and column 8, and both lines are counted.
  EXPECT_EQ(ev.lines, 2);
  ASSERT_EQ(ev.counters.size(), 1u);
  EXPECT_EQ(ev.counters[0].place, (SquarePlace{1, 8}));
  // The event carries the value after counting down, 3 to 2, matching what the cell itself holds.
  EXPECT_EQ(ev.counters[0].counter, 2);
  // Of the 17 cells in the two lines only the counter cell is left standing.
  EXPECT_EQ(s.square()->occupiedCount(), 1);
  EXPECT_EQ(s.square()->at({1, 8}).dailyCounter, 2);
  EXPECT_GT(s.owedPoints, 0);
  EXPECT_EQ(s.totalScore, 0);
}

TEST(GameStateTray, RecordAndRefill) {
  GameState s = stateWith(SquareBoard(), {kSingle, kSingle, kRowOfThree});
  EXPECT_EQ(s.offerRecord, "0-101,1-102,2-103");
  EXPECT_FALSE(placeBlock(s, 1, {0, 0}).trayEmptied);
  // A used entry loses its template number but keeps its colour and its position, so the later
  // entries still line up with their slots.
  EXPECT_EQ(s.offerRecord, "0-101,NA-102,2-103");
  // Cell (0, 1) is free, so only the spent slot can cause the refusal.
  EXPECT_FALSE(placeBlock(s, 1, {0, 1}).accepted) << "slot 1 is used";
  EXPECT_FALSE(placeBlock(s, 0, {0, 0}).accepted) << "the cell is taken";
  // The refused drop just before did not use up slot 0: the same block goes down on a free cell.
  EXPECT_FALSE(placeBlock(s, 0, {1, 0}).trayEmptied);
  // Slots keep their numbers as blocks leave, so the last block is still addressed as 2 although
  // it is alone in the tray.
  EXPECT_TRUE(placeBlock(s, 2, {2, 0}).trayEmptied);
  EXPECT_EQ(s.offerRecord, "NA-101,NA-102,NA-103");
  EXPECT_EQ(s.square()->at({0, 0}).grassCounts, 2) << "colour code 102 records colour 2";

  // The entries are identical, so whichever templates the draw picks, the dealt shape is known.
  const std::vector<Shape> catalogue(44, kSingle);
  const Offer offer = dealOffer(s, catalogue, [](int min, int) { return min; });
  EXPECT_EQ(s.tray.size(), 3u);
  EXPECT_EQ(s.offerRecord, offer.record);
  EXPECT_EQ(s.tray[0].shape, kSingle);
}

TEST(GameStateBomb, ArmFireAndGiveBack) {
  GameState s = stateWith(boardFrom(std::vector<std::string>(9, "#########")), {});
  EXPECT_FALSE(fireBomb(s, {4, 4}).accepted) << "no bomb armed";
  s.TotalBombCount = 1;
  EXPECT_TRUE(armBomb(s).armed);
  // The bomb leaves the stock when it is armed, not when it is fired.
  EXPECT_EQ(s.TotalBombCount, 0);
  EXPECT_FALSE(armBomb(s).armed) << "one is armed already";
  const MoveEvents ev = fireBomb(s, {4, 4});
  EXPECT_TRUE(ev.accepted);
  EXPECT_EQ(ev.cleared.size(), 13u);
  // Blast points are owed like those of a line, at two per cell: 13 cells make 26.
  EXPECT_EQ(s.owedPoints, 26);
  EXPECT_FALSE(s.bombArmed);
  // Firing disarmed the bomb and the stock is at 0, so a further request leads to the purchase
  // instead of arming.
  EXPECT_TRUE(armBomb(s).openPurchase) << "none left";

  // A drop while armed puts the bomb back.
  GameState d = stateWith(SquareBoard(), {kSingle});
  armBomb(d);
  ASSERT_TRUE(d.bombArmed);
  placeBlock(d, 0, {0, 0});
  EXPECT_FALSE(d.bombArmed);
  // The stock is back at its starting value: arming took one bomb out and the drop returned it.
  EXPECT_EQ(d.TotalBombCount, kDefaultBombCount);
}

TEST(GameStateScore, OwedPointsAndTheLevelUpMeter) {
  GameState s;
  s.owedPoints = 30;
  EXPECT_EQ(collectOwedPoints(s), 30);
  EXPECT_EQ(s.totalScore, 30);
  EXPECT_EQ(s.owedPoints, 0);
  // One collection moves the meter by one step, whatever the number of points; the tolerance
  // allows for floating-point rounding.
  EXPECT_NEAR(s.levelUp.LevelUpProgress, kLevelUpStep, 1e-6);

  // Forty-one score updates fill the meter once (forty steps of 0.025 stay just below 1).
  GameState m = stateWith(SquareBoard(), {});
  int levelUps = 0;
  for (int i = 0; i < 41; ++i) {
    // Each drop uses up the block, so the tray is laid again for the next one. The squares fill
    // columns 0 to 7 row by row, the last landing on (5, 0), which leaves the columns short of
    // full as well.
    m.tray = {{{0, 0, 0, 101}, kSingle}};
    levelUps += placeBlock(m, 0, {i / 8, i % 8}).levelUpDue ? 1 : 0;  // column 8 stays open: no line
  }
  // The level-up is reported by one drop only, while the display flag stays set in the state.
  EXPECT_EQ(levelUps, 1);
  EXPECT_TRUE(m.isLevelUpDisplay);

  GameState daily = stateWith(SquareBoard(9, 9, {false, true}), {});
  daily.owedPoints = 5;
  for (int i = 0; i < 50; ++i) collectOwedPoints(daily);
  EXPECT_FALSE(daily.isLevelUpDisplay) << "the daily challenge has no level-up meter";
}

TEST(GameStateOver, MoveCheckAndRescues) {
  GameState s = stateWith(boardFrom(std::vector<std::string>(9, "#########")), {kSingle});
  EXPECT_EQ(checkMoves(s).outcome, MoveCheckOutcome::GameOver);
  EXPECT_TRUE(s.over);
  EXPECT_FALSE(placeBlock(s, 0, {0, 0}).accepted);
  int rescues = 0;
  while (rescue(s)) {
    ++rescues;
    // A rescue arms the bomb itself and lifts the game-over mark, without a separate armBomb call.
    EXPECT_TRUE(s.bombArmed);
    EXPECT_FALSE(s.over);
    EXPECT_TRUE(fireBomb(s, {4, 4}).accepted);
    // The blast opens cells, so the single block waiting in the tray fits again and play
    // continues.
    EXPECT_EQ(checkMoves(s).outcome, MoveCheckOutcome::Play);
    // Refills the area around (4, 4) that the blast opened, so the board is full again. The move
    // check that follows ends the game once more and gives the next round the same starting
    // position; the loop stops when rescue refuses.
    for (int r = 2; r <= 6; ++r)
      for (int c = 2; c <= 6; ++c) Fill(*s.square(), {r, c});
    checkMoves(s);
  }
  EXPECT_EQ(rescues, kMaxRescueCount);
  EXPECT_TRUE(s.isRescueDone);

  GameState won = stateWith(SquareBoard(9, 9, {false, true}), {kSingle});
  won.daily = DailyProgressMeter::fromDailyProgress(kDailyGoal);
  // The board is empty and the block would fit, yet reaching the goal decides the outcome before
  // the question of a possible move.
  EXPECT_EQ(checkMoves(won).outcome, MoveCheckOutcome::DailyComplete);
  EXPECT_TRUE(won.over);
}

TEST(GameStateTutorial, StepsAfterAClear) {
  GameState s = newSquareGame({}, 1);
  s.board = boardFrom(kRowZeroOpenAtEnd);
  // The block sits first in the vector but carries slot 1, and the drop below finds it by that
  // slot.
  s.tray = {{{1, 0, 12, 101}, kSingle}};
  const MoveEvents ev = placeBlock(s, 1, {0, 8});
  EXPECT_TRUE(ev.tutorialStepDue);
  const TutorialStep step = advanceTutorial(s);
  EXPECT_EQ(s.HelpShow, step.HelpShow);
  // The clear leaves only the square at (1, 8); the step's own squares come on top of it, hence
  // the + 1.
  EXPECT_EQ(s.square()->occupiedCount(), static_cast<int>(step.fill.size()) + 1);

  GameState done = newSquareGame({}, 3);
  done.board = boardFrom(kRowZeroOpenAtEnd);
  done.tray = {{{0, 0, 12, 101}, kSingle}};
  // The same clear on a game started at 3 asks for no further tutorial step.
  EXPECT_FALSE(placeBlock(done, 0, {0, 8}).tutorialStepDue);
}

TEST(GameStateHex, DropsLinesAndTheBomb) {
  GameState s = newHexGame(9);
  // The pointer is empty for a state holding another kind of board, so this must pass before it is
  // dereferenced.
  ASSERT_NE(s.hex(), nullptr);
  // The lowest row (0, 0) .. (0, 4) holds five cells; fill four, drop the fifth.
  for (int c = 0; c < 4; ++c) hexFill(*s.hex(), {0, c});
  s.tray = {{{0, 0, 0, 103}, kSingle}, {{1, 1, 0, 0}, kSingle}};
  const MoveEvents ev = placeBlock(s, 0, {0, 4});
  ASSERT_TRUE(ev.accepted);
  EXPECT_EQ(ev.lines, 1);
  // Unlike the square board, where a drop that completes a line scores nothing at once, the hex
  // board pays for the square now and owes the line's points separately.
  EXPECT_EQ(ev.scored, 1) << "a hex drop scores its squares whether lines clear or not";
  EXPECT_EQ(s.owedPoints, 5 * ninefold::kHexPointsPerCell);
  EXPECT_FALSE(placeBlock(s, 1, {0, 8}).accepted) << "no cell at (0, 8)";
  // The refused drop left the second block in the tray, and it still finds room.
  EXPECT_EQ(checkMoves(s).outcome, MoveCheckOutcome::Play);

  hexFill(*s.hex(), {4, 4});
  s.bombArmed = true;
  const MoveEvents blast = fireBomb(s, {4, 4});
  EXPECT_TRUE(blast.accepted);
  // Only occupied cells count as cleared: the blast covers free cells too, but (4, 4) holds the
  // one square it removes.
  EXPECT_EQ(blast.cleared.size(), 1u);
}

TEST(SavedGameState, WritesTheStateAndReadsItBack) {
  struct Case {
    const char* name;
    SquareMode mode;
    std::vector<std::string> picture;
    int totalScore, owed;
    std::optional<int> dailyMoved;
    std::optional<int> CurrentScore, DailyProgress;
  };
  // Counter cells exist in the daily challenge only.
  const std::vector<std::string> busy = {"#........", ".##......", "...3.....", ".........", "....#....",
                                         ".........", "......2..", ".........", "########."};
  // The same picture with plain squares in place of the two counters, so both modes cover the same
  // cells.
  const std::vector<std::string> plain = {"#........", ".##......", "...#.....", ".........", "....#....",
                                          ".........", "......#..", ".........", "########."};
  // A normal game saves its total with the owed points added, 120 + 18 = 138, so uncollected
  // points are not lost. A daily game saves no score, and its progress only when a moved value was
  // passed in.
  const Case cases[] = {
      {"normal game: the score with its owed points", {}, plain, 120, 18, std::nullopt, 138, std::nullopt},
      {"daily game whose counters moved", {false, true}, busy, 0, 0, 22, std::nullopt, 22},
      {"daily game, meter unmoved", {false, true}, busy, 0, 0, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    GameState s;
    s.board = boardFrom(c.picture, c.mode);
    // Empty cells receive a colour as well, on purpose: after reading back they must show 0, while
    // occupied cells keep theirs.
    for (int i = 0; i < 81; ++i) setColorBlock(s.square()->at(s.square()->placeOfIndex(i)), 1 + i % 9);
    s.totalScore = c.totalScore;
    s.owedPoints = c.owed;
    const std::optional<SavedGame> saved = saveGameState(s, c.dailyMoved);
    ASSERT_TRUE(saved.has_value()) << c.name;
    EXPECT_EQ(saved->CurrentScore, c.CurrentScore) << c.name;
    EXPECT_EQ(saved->DailyProgress, c.DailyProgress) << c.name;
    // A counter cell is saved as its remaining count and a plain square as 1, so one number tells
    // occupancy and counter apart.
    EXPECT_EQ(saved->grids.blocks[6][3], c.mode.isDaily ? 3 : 1) << c.name;  // picture line 2 is row 6

    const GameState back = restoreGameState(*saved, c.mode, c.DailyProgress.value_or(0));
    for (const SquareCell& cell : s.square()->cells()) {
      const SquareCell& again = back.square()->at({cell.rowId, cell.colId});
      EXPECT_EQ(again.placedTag(), cell.placedTag()) << c.name << " " << cell.pieceId;
      EXPECT_EQ(again.dailyCounter, cell.dailyCounter) << c.name << " " << cell.pieceId;
      EXPECT_EQ(again.grassCounts, cell.placedTag() ? cell.grassCounts : 0) << c.name << " " << cell.pieceId;
    }
    // The owed points return as part of the total, not as a separate debt.
    EXPECT_EQ(back.totalScore, c.CurrentScore.value_or(0)) << c.name;
  }
  EXPECT_FALSE(saveGameState(newHexGame()).has_value()) << "a hex board is never saved";
}

// A save holds the 9 x 9 square board: a square board of any other size is not saved at all.
TEST(SavedGameState, OnlyTheNineByNineSquareBoardIsSaved) {
  // Each size is off by one in a single dimension, so checking only the rows, only the columns or
  // a minimum size would let one of them through.
  for (auto [rows, cols] : {std::pair{8, 9}, std::pair{9, 8}, std::pair{10, 9}, std::pair{9, 10}}) {
    GameState other;
    other.board = SquareBoard(rows, cols);
    EXPECT_FALSE(saveGameState(other).has_value()) << rows << " x " << cols;
  }
}

// The tray goes into the save as its offer record and comes back from it: the blocks still
// offered in their slots with the catalogue's shapes, the record as saved (so the next drop
// marks the same entry), and nothing for a record with no block left, which deals anew.
TEST(SavedGameState, TheTrayComesBackFromItsRecord) {
  // Order matters: the record stores positions in this list, and these follow the slots used
  // below.
  const std::vector<Shape> catalogue = {kSingle, kRowOfThree, kColumnOfTwo};
  GameState s = stateWith(SquareBoard(), {kSingle, kRowOfThree, kColumnOfTwo});
  ASSERT_TRUE(placeBlock(s, 1, {0, 0}).accepted);
  const std::optional<SavedGame> saved = saveGameState(s);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->offerRecord, "0-101,NA-102,2-103");

  RestoreOptions withTray;
  withTray.shapes = catalogue;
  GameState back = restoreGameState(*saved, {}, 0, withTray);
  // The restored tray is packed, without a gap for the used block: slot 2 sits at index 1, so code
  // has to go by the slot number and not by the vector index.
  ASSERT_EQ(back.tray.size(), 2u);
  EXPECT_EQ(back.tray[0].offered.slot, 0);
  EXPECT_EQ(back.tray[1].offered.slot, 2);
  // The colour comes from the record text, while the shape is looked up in the catalogue by the
  // entry's template number, here 2.
  EXPECT_EQ(back.tray[1].offered.colorCode, 103);
  EXPECT_EQ(back.tray[1].shape, kColumnOfTwo);
  EXPECT_EQ(back.offerRecord, "0-101,NA-102,2-103");
  ASSERT_TRUE(placeBlock(back, 2, {4, 4}).accepted);
  // The restored block marks the third entry and leaves the already used second one as it was.
  EXPECT_EQ(back.offerRecord, "0-101,NA-102,NA-103");
  EXPECT_TRUE(restoreGameState(*saved, {}).tray.empty()) << "no catalogue: the tray is not restored";

  struct Case {
    const char* name;
    std::optional<std::string> record;
    size_t blocks;
  };
  // Template 9 lies outside a catalogue of three, so its entry is dropped without spoiling the one
  // after it. The record text is still kept word for word in the state.
  const Case cases[] = {
      {"every entry used", "NA-101,NA-102,NA-103", 0},
      {"no record saved", std::nullopt, 0},
      {"an entry naming no template is skipped", "9-101,1-102", 1},
  };
  for (const Case& c : cases) {
    SavedGame other = *saved;
    other.offerRecord = c.record;
    GameState t;
    const RestoredOffer restored = restoreTray(t, other, catalogue);
    EXPECT_EQ(t.tray.size(), c.blocks) << c.name;
    // A new offer is due only when no block came back; one usable entry is enough to go on with
    // the old tray.
    EXPECT_EQ(restored.needsNewOffer(), c.blocks == 0) << c.name;
    EXPECT_EQ(t.offerRecord, c.record.value_or(kMissingOfferRecord)) << c.name;
  }
}

// The game screen continues a game through the same read: its random source draws what a
// continued board's construction draws (what is dealt after the board stays the same), and a
// tutorial not yet begun lays its first step on the restored board.
TEST(SavedGameState, ReadsBackWithTheScreensDrawAndTutorialStep) {
  SavedGame saved;
  saved.grids = snapshotBoard(boardFrom({"#........", ".........", ".........", ".........", ".........",
                                         ".........", ".........", ".........", "........#"}));
  std::vector<std::pair<int, int>> drawn, built;
  int next = 0;
  // Each recorder logs the ranges it is asked for and answers from the shared counter. For a range
  // of 0 to 3 the answers cycle through 0, 1 and 2, so max is exclusive and must be greater than
  // min, or the remainder would divide by zero.
  auto recorder = [&next](std::vector<std::pair<int, int>>& log) {
    return [&next, &log](int min, int max) {
      log.emplace_back(min, max);
      return min + (next++ % (max - min));
    };
  };
  SquareBoardBuild build;
  const GameState back = restoreGameState(saved, {}, 0, {kSquareRows, kSquareCols, 0, recorder(drawn), &build});

  // Restarts the answers, so both constructions receive the same sequence and differ only if they
  // ask differently.
  next = 0;
  SquareBoardSetup setup;
  setup.isContinue = true;
  setup.HelpShow = 0;
  // The setup points into the saved grids and does not copy them, so saved has to outlive the call
  // below.
  setup.blockData = &saved.grids.blocks;
  setup.colorData = &saved.grids.colors;
  const SquareBoardBuild direct = CreateSquareGrid(setup, recorder(built));
  // Guards the comparison that follows: two empty logs would be equal without showing anything.
  EXPECT_FALSE(drawn.empty());
  EXPECT_EQ(drawn, built);
  EXPECT_EQ(build.randomList, direct.randomList);
  EXPECT_TRUE(build.tutorialStarted);
  int savedSquares = 0;
  for (int r = 0; r < kSquareRows; ++r) {
    for (int c = 0; c < kSquareCols; ++c) {
      if (saved.grids.blocks[size_t(r)][size_t(c)] != 1) continue;
      ++savedSquares;
      EXPECT_TRUE(back.square()->at({r, c}).placedTag()) << "saved square " << r << "," << c;
    }
  }
  // Confirms that the loop met both squares of the picture, (8, 0) and (0, 8), and did not pass by
  // skipping the whole grid.
  EXPECT_EQ(savedSquares, 2);
  // The tutorial's squares are laid in addition to the saved ones checked above, not in their
  // place.
  for (const SquarePlace& p : tutorialFirstStep().fill)
    EXPECT_TRUE(back.square()->at(p).placedTag()) << "tutorial square " << p.row << "," << p.col;
}

}  // namespace
}  // namespace ninefold::rules
