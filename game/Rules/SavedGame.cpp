// Writing a game state into its stored form and reading it back.
#include "game/Rules/SavedGame.h"

#include <utility>

namespace ninefold::rules {

// Converts a running square game to its stored form and back. Saving refuses any board that is not
// the full square one, then fills either the score or the daily progress, depending on the mode.
// Restoring builds the board first, then sets score and meter, and reads the tray last, if shapes
// were given.
std::optional<SavedGame> saveGameState(const GameState& settled, std::optional<int> dailyProgressMoved) {
  const SquareBoard* board = settled.square();
  if (!board || board->rows() != kSquareRows || board->cols() != kSquareCols) return std::nullopt;
  SavedGame saved;
  saved.grids = snapshotBoard(*board);
  if (board->mode().isDaily) {
    saved.DailyProgress = dailyProgressMoved;
  } else {
    // Restoring sets only the total, so points left out here would be lost: 120 with 18 owed is
    // saved as 138.
    saved.CurrentScore = addScore(settled.totalScore, settled.owedPoints);
  }
  if (!settled.offerRecord.empty()) saved.offerRecord = settled.offerRecord;
  return saved;
}

GameState restoreGameState(const SavedGame& saved, SquareMode mode, int dailyProgress, const RestoreOptions& options) {
  SquareBoardSetup setup;
  setup.rows = options.rows;
  setup.cols = options.cols;
  setup.mode = mode;
  setup.isContinue = true;
  setup.HelpShow = options.HelpShow;
  // These point into the save instead of copying it, so it must stay alive until the board is
  // built.
  setup.blockData = &saved.grids.blocks;
  setup.colorData = &saved.grids.colors;
  // A continued game deals no new counters; the identities the construction always draws are
  // not used then, so any draw will do.
  const UniformDraw lowest = [](int min, int) { return min; };
  SquareBoardBuild build = CreateSquareGrid(setup, options.draw ? options.draw : lowest);
  GameState state;
  state.board = std::move(build.board);
  if (options.build) *options.build = std::move(build);
  state.totalScore = sanitizeScore(saved.CurrentScore.value_or(0));
  state.daily = DailyProgressMeter::fromDailyProgress(sanitizeDailyProgress(dailyProgress));
  if (!options.shapes.empty()) restoreTray(state, saved, options.shapes);
  return state;
}

RestoredOffer restoreTray(GameState& state, const SavedGame& saved, ShapeCatalogue shapes) {
  // An absent record becomes "NA", which reads as one used entry: no blocks and no problem
  // reported.
  state.offerRecord = saved.offerRecord.value_or(kMissingOfferRecord);
  RestoredOffer restored = GenerateAllBlocksAlongContinue(state.offerRecord, static_cast<int>(shapes.size()));
  state.tray.clear();
  // The index needs no check, because the reader was given this catalogue's size and skipped
  // entries outside it.
  for (const OfferedBlock& b : restored.blocks) state.tray.push_back({b, shapes[static_cast<size_t>(b.templateIndex)]});
  return restored;
}

}  // namespace ninefold::rules
