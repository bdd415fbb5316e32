// One board session as a value: the board (square or hex), the tray with its offer record,
// the score and the points of clears still on their way to it, the level-up and daily meters,
// the bomb, the tutorial step and the rescues. The moves below change it with the board rules
// and report what they changed, so that a view can animate the events and a bot can play
// whole games without any scene nodes.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "game/Rules/HexBoard.h"
#include "game/Rules/OfferGeneration.h"
#include "game/Rules/SessionRules.h"
#include "game/Rules/SquareBoard.h"
#include "game/Rules/SquareFit.h"
#include "game/Rules/SquareLines.h"
#include "game/Rules/SquareTutorial.h"

namespace ninefold::rules {

// A block in the tray. Its shape is in (row offset, column offset) on both boards.
struct TrayBlock {
  OfferedBlock offered;
  std::vector<PieceAlignment> shape;
};

// The shapes an offer draws from, by template index (the square or the hex templates).
using ShapeCatalogue = std::span<const std::vector<PieceAlignment>>;

struct GameState {
  std::variant<SquareBoard, HexBoard> board;
  std::vector<TrayBlock> tray;  // the blocks still offered, in slot order
  std::string offerRecord;      // the record text of the current offer (used entries "NA")
  int totalScore = 0;
  // Points of clears and blasts already applied to the board but not yet in `totalScore`: owed
  // from a clear's first step (or a blast) on, so that a save counts them; the game screen
  // hands over each floating score's points as it lands, `collectOwedPoints` all at once.
  int owedPoints = 0;
  int BestScore = 0;
  bool levelUpEnabled = true;  // the remote switch of the level-up meter
  LevelUpMeter levelUp;
  bool isLevelUpDisplay = false;  // the meter filled: the next move check opens the popup
  DailyProgressMeter daily;
  int TotalBombCount = kDefaultBombCount;
  bool bombArmed = false;
  int HelpShow = 3;  // the tutorial step
  int RescueCnt = 0;
  bool isRescueDone = false;
  bool over = false;  // the last move check found nothing to play

  bool squareGame() const { return std::holds_alternative<SquareBoard>(board); }
  SquareBoard* square() { return std::get_if<SquareBoard>(&board); }
  const SquareBoard* square() const { return std::get_if<SquareBoard>(&board); }
  HexBoard* hex() { return std::get_if<HexBoard>(&board); }
  const HexBoard* hex() const { return std::get_if<HexBoard>(&board); }
  SquareMode mode() const { return square() ? square()->mode() : SquareMode{}; }
  int DailyProgress() const { return daily.DailyProgress(); }
};

// A new game on an empty board of the given kind (no daily counters, no tutorial cells; the
// square construction rules build those and the result can be put in `board`).
GameState newSquareGame(SquareMode mode = {}, int helpShow = 3);
GameState newHexGame(int boardSize = kHexDefaultBoardSize);

// What an offer takes beyond the state: the session's class lists, and whether the session
// plays with groups (its blocks come uncoloured; a hex board has no mode of its own to say so).
struct DealOptions {
  const BlockClassLists* lists = nullptr;  // null: the default lists
  bool groups = false;
};

// Fills the tray with a new offer drawn by the offer rules from the state's score and tutorial
// step, and writes its record. Returns the offer (empty when the catalogue is).
Offer dealOffer(GameState& state, ShapeCatalogue shapes, const UniformDraw& draw, const DealOptions& options = {});

// The tray block of `slot` leaves the tray and its record entry is marked used (blocks are
// told apart by their offer position, never by template). False when the slot holds none.
bool useTrayBlock(GameState& state, int slot);

// The tray index of the block in `slot` (-1: the slot is empty).
int trayIndexOfSlot(const GameState& state, int slot);

// What a move changed, for the view to animate.
struct MoveEvents {
  bool accepted = false;                 // false: the move did not apply and nothing changed
  std::vector<SquarePlace> filled;       // cells the squares went into (hex: row and column)
  int lines = 0;                         // lines the move completed and cleared
  std::vector<SquarePlace> cleared;      // cells whose square went
  std::vector<CounterChange> counters;   // daily counters that changed
  std::optional<int> DailyProgress;      // the new "DailyProgress", when a counter ran out
  int scored = 0;                        // added to `totalScore` by the move itself
  int owed = 0;                          // added to `owedPoints` (the clear's or blast's points)
  bool levelUpDue = false;               // the level-up meter filled with this move
  bool tutorialStepDue = false;          // the view runs `advanceTutorial` a second later
  bool trayEmptied = false;              // the last offered block went: deal again
};

// Drops the tray block of `slot` with its first square on `anchor`: the squares fill their
// cells, the lines they complete are cleared (both steps of the clear at once) and their points
// owed, the drop itself scores its squares when no line clears (a hex drop always does), the
// record marks the entry used. Refused when the slot holds no block or the block does not fit.
MoveEvents placeBlock(GameState& state, int slot, SquarePlace anchor);

// The armed bomb on `target`: the blast area's squares go and their points are owed. Refused
// while no bomb is armed.
MoveEvents fireBomb(GameState& state, SquarePlace target);

// The bomb button: arms a bomb when one is left (the count goes down), else reports that the
// purchase opens.
BombPress armBomb(GameState& state);

// The owed points reach the score, with one step of the level-up meter.
int collectOwedPoints(GameState& state);

// The move check over the tray, on either board, with the daily challenge's progress as
// `dailyProgress`; the state is not changed.
MoveCheck trayMoveCheck(const GameState& state, int dailyProgress);

// The move check over the tray (`trayMoveCheck` with the state's daily meter). Marks the state
// over when nothing can be played.
MoveCheck checkMoves(GameState& state);

// The game-over decision of a state the move check found over (`FirstLevelLoad` as stored).
GameOverDecision decideGameOver(const GameState& state, int firstLevelLoad);

// A rescue paid for: the count goes up and a free bomb is armed so the player can clear room;
// the game is in play again. Refused (nullopt) once the game's rescues are used up.
std::optional<RescueOffer> rescue(GameState& state);

// The next tutorial step on the square board (fills and box changes); returns it.
TutorialStep advanceTutorial(GameState& state);

}  // namespace ninefold::rules
