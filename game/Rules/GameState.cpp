// The moves of a game state: each one asks the board rules (fit, lines, clear, bomb, offer,
// move check, tutorial) and records what changed in its events.
#include "game/Rules/GameState.h"

#include <algorithm>

#include "game/Rules/HexBomb.h"
#include "game/Rules/HexFit.h"
#include "game/Rules/HexLines.h"
#include "game/Rules/OfferRecord.h"
#include "game/Rules/SquareBomb.h"

namespace ninefold::rules {
namespace {

// Runs a session's moves on either board: a block leaves the tray for the cells, full lines or a
// blast empty cells, and the points go straight to the score or wait in `owedPoints`. dealOffer
// fills the tray, placeBlock takes from it, and checkMoves sets `over`, which makes placeBlock,
// fireBomb and armBomb refuse until a rescue or a later check resets it. Events speak of
// SquarePlace on both boards, so hex cells are converted by copying row and column.
HexAxial axial(SquarePlace p) { return {p.row, p.col}; }
SquarePlace place(HexAxial p) { return {p.row, p.col}; }

// `x` becomes the row offset and `y` the column offset; swapping them would mirror the block on
// the board.
std::vector<HexAxial> hexShape(const std::vector<PieceAlignment>& shape) {
  std::vector<HexAxial> out;
  out.reserve(shape.size());
  for (const PieceAlignment& a : shape) out.push_back({a.x, a.y});
  return out;
}

// The colour index a block's squares record: codes 101..109 are colours 1..9; an uncoloured
// block (code 0) records nothing.
int colorIndexOfCode(int colorCode) { return colorCode >= 101 && colorCode <= 109 ? colorCode - 100 : 0; }

// A score update with progress, as every drop and every landed clear makes one: the score
// grows, and outside the daily challenge the level-up meter takes one step.
bool addPoints(GameState& state, int points) {
  state.totalScore = addScore(state.totalScore, points);
  // The score has already grown here, so false means that no level-up is due, not that the points
  // were refused.
  if (!state.levelUpEnabled || state.mode().isDaily) return false;
  if (!state.levelUp.update(kLevelUpStep)) return false;
  state.isLevelUpDisplay = true;
  return true;
}

void placeOnSquare(GameState& state, SquareBoard& board, const TrayBlock& block, SquarePlace anchor,
                   MoveEvents& ev) {
  // `ev` is still untouched, so `accepted` stays false and placeBlock returns before it changes
  // the tray or the bomb.
  if (!fitsAt(board, block.shape, anchor)) return;
  ev.accepted = true;
  ev.filled = placementCells(block.shape, anchor);
  // On an `isSudoku` board the squares drop with colour 0 whatever the block's code; elsewhere
  // code 103 gives colour 3.
  const int color = board.mode().isSudoku ? 0 : colorIndexOfCode(block.offered.colorCode);
  for (SquarePlace p : ev.filled) Drop(board, p, color);
  // Lines are looked for once all squares are down, since one line may need several of them.
  PlacementOutcome out = CheckForPlacedSquare(board, ev.filled, state.daily);
  ev.lines = static_cast<int>(out.lines.size());
  ev.cleared = std::move(out.clear.cleared);
  ev.counters = std::move(out.clear.counters);
  ev.DailyProgress = out.clear.DailyProgress;
  if (out.linesFound()) {
    ev.owed = out.points;
    // This only raises a flag: HelpShow keeps its value until advanceTutorial runs.
    ev.tutorialStepDue = tutorialAdvanceDue(state.HelpShow, board.mode().isSudoku);
  } else {
    ev.scored = dropPoints(static_cast<int>(block.shape.size()), false);
  }
}

void placeOnHex(HexBoard& board, const TrayBlock& block, SquarePlace anchor, MoveEvents& ev) {
  const std::vector<HexAxial> shape = hexShape(block.shape);
  if (!hexFitsAt(board, shape, axial(anchor))) return;
  ev.accepted = true;
  std::vector<HexAxial> cells;
  for (HexAxial offset : shape) cells.push_back(axial(anchor) + offset);
  const int color = colorIndexOfCode(block.offered.colorCode);
  for (HexAxial p : cells) {
    hexDrop(board, p, color);
    ev.filled.push_back(place(p));
  }
  std::vector<HexLine> lines = CheckForPlacedHex(board, cells);
  ev.lines = static_cast<int>(lines.size());
  // Each pending clear is finished at once, and the points of several add up in `ev.owed`.
  for (const HexLineClear& pending : OnMakeBlast(board, std::move(lines))) {
    const HexLineCleared out = BlastBlocksClear(board, pending);
    for (HexAxial p : out.cleared) ev.cleared.push_back(place(p));
    ev.owed += out.points;
  }
  // Every hex drop scores its squares; its lines are paid on top.
  ev.scored = hexDropPoints(static_cast<int>(shape.size()));
}

}  // namespace

GameState newSquareGame(SquareMode mode, int helpShow) {
  GameState s;
  s.board = SquareBoard(kSquareRows, kSquareCols, mode);
  s.HelpShow = sanitizeHelpShow(helpShow, mode.isSudoku);
  return s;
}

// A size that fails validation, such as the even 8, becomes the default without any notice to the
// caller.
GameState newHexGame(int boardSize) {
  GameState s;
  s.board = HexBoard(validateHexBoardSize(boardSize).size);
  return s;
}

Offer dealOffer(GameState& state, ShapeCatalogue shapes, const UniformDraw& draw, const DealOptions& options) {
  OfferContext context;
  context.totalScore = state.totalScore;
  context.HelpShow = state.HelpShow;
  context.isSudoku = state.mode().isSudoku || options.groups;
  context.squareBoard = state.squareGame();
  context.templateCount = static_cast<int>(shapes.size());
  if (options.lists) context.lists = *options.lists;
  Offer offer = GenerateAllBlocksAlong(context, draw);
  // The new offer replaces whatever is left in the tray; unused blocks are not carried over.
  state.tray.clear();
  for (const OfferedBlock& b : offer.blocks) {
    // An entry whose template lies outside the catalogue gets no tray block, so the tray can hold
    // fewer blocks than the returned offer.
    if (b.templateIndex < 0 || b.templateIndex >= static_cast<int>(shapes.size())) continue;
    state.tray.push_back({b, shapes[static_cast<size_t>(b.templateIndex)]});
  }
  state.offerRecord = offer.record;
  if (state.squareGame()) state.HelpShow = offer.HelpShow;
  return offer;
}

// Slot and tray index part ways once a block is used: when slot 0 goes from slots 0, 1 and 2, slot
// 2 sits at index 1.
int trayIndexOfSlot(const GameState& state, int slot) {
  for (size_t i = 0; i < state.tray.size(); ++i)
    if (state.tray[i].offered.slot == slot) return static_cast<int>(i);
  return -1;
}

bool useTrayBlock(GameState& state, int slot) {
  const int i = trayIndexOfSlot(state, slot);
  if (i < 0) return false;
  // The entry is read from the block itself, so the record has to be marked before the block is
  // erased.
  const MarkResult marked = markOfferEntryUsed(state.offerRecord, state.tray[static_cast<size_t>(i)].offered.entry);
  // If the entry can't be marked, the old record text stays, but the block still leaves the tray
  // and the call returns true.
  if (marked.marked) state.offerRecord = marked.record;
  state.tray.erase(state.tray.begin() + i);
  return true;
}

MoveEvents placeBlock(GameState& state, int slot, SquarePlace anchor) {
  MoveEvents ev;
  auto it = std::find_if(state.tray.begin(), state.tray.end(),
                         [slot](const TrayBlock& b) { return b.offered.slot == slot; });
  if (it == state.tray.end() || state.over) return ev;
  if (SquareBoard* board = state.square()) {
    placeOnSquare(state, *board, *it, anchor, ev);
  } else if (HexBoard* hex = state.hex()) {
    placeOnHex(*hex, *it, anchor, ev);
  }
  if (!ev.accepted) return ev;
  // A drop while a bomb is armed puts the bomb back.
  if (state.bombArmed) {
    state.bombArmed = false;
    state.TotalBombCount += kBombReturnedOnDrop;
  }
  // `it` points into the tray and is invalid after this erase, so the board work that reads the
  // block comes first.
  useTrayBlock(state, slot);
  ev.trayEmptied = state.tray.empty();
  state.owedPoints += ev.owed;
  // A square drop that clears lines has `scored` 0 and takes no meter step here; its step comes
  // when the owed points are collected. A hex drop with lines can take one step now and another
  // then.
  if (ev.scored > 0) ev.levelUpDue = addPoints(state, ev.scored);
  return ev;
}

MoveEvents fireBomb(GameState& state, SquarePlace target) {
  MoveEvents ev;
  if (!state.bombArmed || state.over) return ev;
  if (SquareBoard* board = state.square()) {
    // A target off the board returns before the bomb is spent, so it stays armed for another try.
    if (!board->inside(target)) return ev;
    BlastOutcome out = MegaBlast(*board, target, state.daily);
    ev.cleared = std::move(out.cleared);
    ev.counters = std::move(out.counters);
    ev.DailyProgress = out.DailyProgress;
    ev.owed = out.points;
  } else if (HexBoard* hex = state.hex()) {
    if (!hex->exists(axial(target))) return ev;
    HexBombAim aim;
    // The aim starts empty and is set for this target alone, so nothing from an earlier hover
    // reaches the blast.
    OnBombPowerHovereing(aim, *hex, axial(target));
    HexBombBlast blast = OnBombPowerBlast(aim, *hex);
    for (const HexLineClear& pending : OnMakeBlast(*hex, std::move(blast.groups))) {
      const HexLineCleared out = BlastBlocksClear(*hex, pending);
      for (HexAxial p : out.cleared) ev.cleared.push_back(place(p));
      ev.owed += out.points;
    }
  }
  // A target on the board spends the bomb even when no square was there to go.
  ev.accepted = true;
  state.bombArmed = false;
  state.owedPoints += ev.owed;
  return ev;
}

BombPress armBomb(GameState& state) {
  // Pressing again while armed takes no second bomb from the count.
  if (state.bombArmed || state.over) return {false, false, state.TotalBombCount};
  const BombPress press = pressBomb(state.TotalBombCount);
  state.TotalBombCount = press.TotalBombCount;
  state.bombArmed = press.armed;
  return press;
}

// The whole debt counts as one meter step: 20 and 30 owed give 50 points and a single step. A
// filled meter shows only in `isLevelUpDisplay`, as the return value is the points.
int collectOwedPoints(GameState& state) {
  const int points = state.owedPoints;
  state.owedPoints = 0;
  addPoints(state, points);
  return points;
}

MoveCheck trayMoveCheck(const GameState& state, int dailyProgress) {
  MoveCheck check;
  if (const SquareBoard* board = state.square()) {
    std::vector<std::vector<PieceAlignment>> shapes;
    for (const TrayBlock& b : state.tray) shapes.push_back(b.shape);
    check = CheckForNextMove(*board, shapes, dailyProgress);
  } else if (const HexBoard* hex = state.hex()) {
    std::vector<std::vector<HexAxial>> shapes;
    for (const TrayBlock& b : state.tray) shapes.push_back(hexShape(b.shape));
    const HexMoveCheck hc = hexMoveCheck(*hex, shapes);
    // The hex results are translated into the square board's types, in tray order, so callers
    // handle one kind of MoveCheck.
    for (HexTrayBlockFit f : hc.blocks)
      check.blocks.push_back(f == HexTrayBlockFit::Fits     ? TrayBlockFit::Fits
                             : f == HexTrayBlockFit::NoFit ? TrayBlockFit::NoFit
                                                           : TrayBlockFit::EmptyShape);
    check.outcome = hc.movePossible ? MoveCheckOutcome::Play : MoveCheckOutcome::GameOver;
  }
  return check;
}

MoveCheck checkMoves(GameState& state) {
  MoveCheck check = trayMoveCheck(state, state.DailyProgress());
  // This is written both ways: a check that finds a move also puts a state marked over back in
  // play.
  state.over = check.outcome != MoveCheckOutcome::Play;
  return check;
}

// Only the rescue fields are read, not `over`, so ask after checkMoves has found the game over.
GameOverDecision decideGameOver(const GameState& state, int firstLevelLoad) {
  return decideGameOver(firstLevelLoad, false, state.isRescueDone, state.RescueCnt);
}

std::optional<RescueOffer> rescue(GameState& state) {
  if (state.isRescueDone) return std::nullopt;
  const RescueOffer offer = openRescueOffer(state.RescueCnt);
  state.RescueCnt = offer.rescueCnt;
  // The rescue that reaches the maximum is still granted; the flag refuses the next one.
  if (offer.rescueCnt >= kMaxRescueCount) state.isRescueDone = true;
  state.bombArmed = true;
  // fireBomb refuses while `over` is set, so without this reset the bomb just armed could not be
  // used.
  state.over = false;
  return offer;
}

TutorialStep advanceTutorial(GameState& state) {
  SquareBoard* board = state.square();
  if (!board) return {};
  const TutorialStep step = Help2GenerateBlocks(state.HelpShow, board->mode().isSudoku, board->rows(), board->cols());
  applyTutorialStep(*board, step);
  // The step was worked out from the old HelpShow and carries the new one; storing it lets the
  // next call go on from there.
  state.HelpShow = step.HelpShow;
  return step;
}

}  // namespace ninefold::rules
