// A square game as its save stores it: the board grids of the mode's progress file and the
// values kept beside them. Every save of a game is made with `saveGameState` and a continued
// game is read back with `restoreGameState`, so the stored form is defined in one place.
#pragma once
#include <optional>
#include <string>

#include "game/Rules/GameState.h"
#include "game/Rules/OfferRecord.h"
#include "game/Rules/SquareConstruction.h"

namespace ninefold::rules {

struct SavedGame {
  // [row][column], 9 x 9: blocks 0 free, 1 a square, n >= 2 a daily counter; colours 0 or 1..9.
  BoardGrids grids;
  std::optional<int> CurrentScore;   // a normal game's score, every point still owed included
  std::optional<int> DailyProgress;  // a daily game's progress, when its counters moved it
  // The mode's offer record (OfferRecord.h), when the state holds one.
  std::optional<std::string> offerRecord;
};

// The save of a state whose board is settled (every clear under way applied): the board's
// snapshot, and the score with the points still owed (a normal game) or `dailyProgressMoved`
// (a daily game), and the tray's offer record. Nothing for a board that is not the 9 x 9 square
// board.
std::optional<SavedGame> saveGameState(const GameState& settled,
                                       std::optional<int> dailyProgressMoved = std::nullopt);

// What a continued game's construction takes beyond the save, as the game screen builds it.
struct RestoreOptions {
  int rows = kSquareRows;  // the board's size (a save holds a 9 x 9 board; cells it lacks are free)
  int cols = kSquareCols;
  int HelpShow = 3;  // 0: the tutorial's first step is laid on the board, as in a new game
  // The construction always draws the counter cells' identities (a continued game uses none of
  // them); the screen passes its random source so that what is drawn after the board stays the
  // same. Empty: the lowest value each time.
  UniformDraw draw;
  // Receives the construction's identities, tutorial flag and problems (its board is moved
  // into the state).
  SquareBoardBuild* build = nullptr;
  // The shapes the tray's blocks are drawn from; empty: the tray is not restored.
  ShapeCatalogue shapes;
};

// A continued game from its save: the board rebuilt by the construction rules from the grids
// (squares, colours, counters), the score, the daily meter from `dailyProgress`, and the tray
// from the offer record when `options.shapes` is given (`restoreTray`).
GameState restoreGameState(const SavedGame& saved, SquareMode mode, int dailyProgress = 0,
                           const RestoreOptions& options = {});

// The tray of a continued game read back from the save's offer record (an absent record reads
// as "NA"; every repair is in `problems`): the state's tray holds the blocks that came back and
// its record is the saved text, so that a drop marks the same entry. When `needsNewOffer()`,
// the tray is empty and the caller deals a new offer.
RestoredOffer restoreTray(GameState& state, const SavedGame& saved, ShapeCatalogue shapes);

}  // namespace ninefold::rules
