// Saving and ending a game: the board snapshot after drops, clears and blasts (written so that a
// kill between any two frames leaves a board, an offer and a score that belong together), the
// bomb's firing, the rescue outcomes, and the game-over routine with its rescue offer,
// interstitial and level-complete dialog (one routine at a time, never under another dialog).
#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/SortOrder.h"
#include "engine/ui/UiTween.h"
#include "game/Controllers/Constants.h"
#include "game/Controllers/InputController.h"
#include "game/Controllers/StackManager.h"
#include "game/Rules/ProgressRules.h"
#include "game/Rules/SessionRules.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/Gameplay/SquareGridManager.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/GamePlayScreen.h"

namespace ninefold {

using Quorvane::Controllers::Constants;
using Quorvane::Controllers::InputController;
using Quorvane::Controllers::StackManager;

namespace {
// How long the game over waits at most for points still on their way (about 2 s of frames; a
// clear's points land well within 1 s).
constexpr int kPointsWaitFrames = 120;
}  // namespace

// ---- Saves --------------------------------------------------------------------------------

bool GamePlay::saveAllowed() const {
  const UserProfile* profile = UserProfile::Instance();
  if (!profile || !squareMode_ || isLevelCompleted) return false;
  if (state_ == SessionState::Starting || state_ == SessionState::Over) return false;
  return rules::tutorialFinished(game_->HelpShow, sudokuMode_);
}

void GamePlay::saveAfterRelease() {
  if (saveAllowed()) saveGameNow();
}

bool GamePlay::saveGameNow() {
  UserProfile* profile = UserProfile::Instance();
  if (!profile) return false;
  // Only the square board is saved.
  const SquareGridManager* board = squareBoard();
  if (!board) return false;
  // The game as its clears under way will leave it: cleared lines free, daily counters
  // lowered with the progress they earn, and the score with every point the saved board
  // already shows cleared (even those still on their way). It reaches the disk in this
  // frame's one commit with the offer record marked at the drop.
  SquareGridManager::SettledBoard settled = board->settledBoard();
  rules::GameState state = *game_;
  state.board = std::move(settled.board);
  const std::optional<rules::SavedGame> saved = rules::saveGameState(state, settled.DailyProgress);
  if (!saved) {
    nf::Log::warning("GamePlay <><> the board is not the 9 x 9 board; not saved");
    return false;
  }
  return profile->SaveGame(*saved);
}

void GamePlay::onClearFinished() {
  if (blastPending_) {
    blastPending_ = false;
    SaveXmlAfterBlast();
    return;
  }
  // The board saved at the drop already holds this state; saving it again writes nothing
  // unless something else changed meanwhile.
  if (dailyMode_ && saveAllowed()) saveGameNow();
}

void GamePlay::SaveXmlAfterBlast() {
  if (saveAllowed()) saveGameNow();
  // The spent bomb is let go in the same commit as the blasted board: a kill before it brings
  // the armed bomb back with the board it was aimed at.
  if (!bombArmed_)
    if (UserProfile* profile = UserProfile::Instance()) profile->setBlastActivate(false);
}

void GamePlay::fireBomb(Piece* target) {
  SquareGridManager* board = squareBoard();
  if (!board || !target) return;
  bombArmed_ = false;
  setBombButtonPressable(true);
  blastPending_ = true;
  board->StartMegaBlast(target);
  invoke("CheckForNextMove", 0.5);
  showBombHint(false);
}

// ---- Rescue outcomes ------------------------------------------------------------------------

void GamePlay::OnAdVideoCompleted(AdPlacement mAdPlacement) {
  if (mAdPlacement != AdPlacement::Rescue) return;
  OnRescueSuccess();
}

void GamePlay::OnAdVideoFailed(AdPlacement mAdPlacement) {
  if (mAdPlacement != AdPlacement::Rescue) return;
  if (state_ != SessionState::RescueOffered) return;
  IsRescueAvailable = false;
  isRescueDone = true;
  StartLevelComplete(rules::kGameOverAfterRescueDelay);
}

void GamePlay::OnRescueSuccess() {
  IsRescueAvailable = false;
  BombClick();
}

void GamePlay::LevelCompleteFromRescue() {
  IsRescueAvailable = false;
  isRescueDone = true;
  StartLevelComplete(rules::kGameOverAfterRescueDelay);
}

// ---- Game over ------------------------------------------------------------------------------

void GamePlay::StartLevelComplete(float delay) {
  if (state_ != SessionState::Playing && state_ != SessionState::RescueOffered) {
    nf::Log::write("GamePlay <><> game over not started: one is running or the game is over");
    return;
  }
  state_ = SessionState::GameOverRunning;
  ++gameOverRuns_;
  startRoutine(LevelComplete(delay));
}

nf::Routine GamePlay::LevelComplete(float delay) {
  if (pickObjRectTrans.get() && !returning_) release(nullptr, true);
  // Never open a dialog of the game over on top of the pause or bomb dialog: the level-complete
  // flow closes the dialog and the game screen below it, and would take the wrong one.
  if (!topScreenIsGame()) {
    nf::Log::write("GamePlay <><> game over waits for the open dialog to close");
    co_await nf::Wait::until([this] { return topScreenIsGame(); });
  }
  // A level-up earned by the last drop is paid before the game over goes on: its popup opens
  // and is collected first. That drop's points may still be on their way to the score (a clear
  // lands after the move check), and they may be what fills the meter, so they are waited for.
  for (int frame = 0; frame < kPointsWaitFrames && owedPoints() > 0; ++frame) co_await nf::Wait::nextFrame();
  if (isLevelUpDisplay) {
    isLevelUpDisplay = false;
    if (InputController* ic = InputController::Instance()) ic->DisableInputForDelay(0.5f);
    co_await nf::Wait::seconds(Constants::MethodInvokeDelay);
    LevelUpDialog();
    co_await nf::Wait::until([this] { return topScreenIsGame(); });
  }
  UserProfile* profile = UserProfile::Instance();
  const rules::GameOverDecision decision =
      rules::decideGameOver(profile && profile->firstLevelLoad() ? 1 : 0, IsRescueAvailable, isRescueDone, RescueCnt,
                            profile ? profile->maxRescueCount : rules::kMaxRescueCount);
  IsRescueAvailable = decision.IsRescueAvailable;
  if (profile) profile->setFirstLevelLoad(true);
  StackManager* stack = StackManager::Instance();
  nf::Log::write("GamePlay <><> " + (stack ? stack->PeekScreenName() : std::string()));
  isLevelUpDisplay = false;

  if (decision.offerRescue) {
    isRescueDone = decision.isRescueDone;
    state_ = SessionState::RescueOffered;
    if (stack && stack->SpawnUIScreen("RescueDialog", false, true)) co_return;
    // No rescue dialog to show: the offer counts as declined.
    nf::Log::warning("GamePlay <><> no \"RescueDialog\"; the game ends");
    IsRescueAvailable = false;
    isRescueDone = true;
    state_ = SessionState::GameOverRunning;
  }

  if (nf::Node* overlay = loadingOverlay()) {
    overlay->setActive(true);
    overlay->setAsLastSibling();
    nf::UiTween::fade(overlay, 1.f, 1.f);
  }
  co_await nf::Wait::seconds(delay);
  if (!topScreenIsGame()) {
    nf::Log::write("GamePlay <><> game over waits for the open dialog to close");
    co_await nf::Wait::until([this] { return topScreenIsGame(); });
  }
  if (pickObjRectTrans.get() && !returning_) release(nullptr, true);

  IsRescueAvailable = false;
  isLevelCompleted = true;
  isRescueDone = false;
  if (nf::Node* badge = BestScoreDisplay.get()) badge->setActive(false);
  showBombButton(false);
  showBombHint(false);
  if (nf::Node* board = GridBoardTransform.get()) {
    // The board sits in the level-complete dialog: its own layer, above the dialog.
    if (!board->getComponent<nf::SortOrder>()) board->addComponent<nf::SortOrder>(1);
    if (auto* bg = board->getComponent<nf::Image>()) bg->setEnabled(true);
    board->localScale = {0.45f, 0.45f, 0};
    placeBoardInDialog(board);
  }
  if (profile) {
    // A hex game gives the saved square game its rescue count back instead.
    RescueCnt = 0;
    if (squareMode_) {
      profile->setRescueCnt(0);
    } else {
      restoreRescueCntAfterHex();
    }
    // The new best is stored with the end of the saved game (the dialog compares the final
    // score with the best as it stood before).
    bestScoreBeforeGameOver = profile->bestScore();
    // The daily progress goes with the saved daily game; the dialog shows the final one.
    dailyProgressAtGameOver = profile->dailyProgress();
    if (!dailyMode_ && rules::isNewBestScore(totalScore, bestScoreBeforeGameOver)) profile->setBestScore(totalScore);
    if (squareMode_) profile->ClearSavedGame();
    profile->isContinue = false;
  }
  if (nf::Node* meter = LevelUp_Parent.get()) meter->setActive(false);

  if (SessionAds::IsInterstitialAvailable() && SessionAds::showInterstitial && SessionAds::showInterstitial()) {
    nf::World* w = world();
    const double giveUp = w ? w->clock().realTime() + kInterstitialWaitLimit : 0;
    bool timedOut = false;
    co_await nf::Wait::until([this, giveUp, &timedOut] {
      const bool showing = SessionAds::interstitialShowing && SessionAds::interstitialShowing();
      if (!showing) return true;
      nf::World* cw = world();
      timedOut = !cw || cw->clock().realTime() >= giveUp;
      return timedOut;
    });
    if (timedOut)
      nf::Log::warning("GamePlay <><> the interstitial did not report its close within " +
                       std::to_string(static_cast<int>(kInterstitialWaitLimit)) +
                       " s; the level-complete dialog opens anyway");
  }
  if (!topScreenIsGame()) co_await nf::Wait::until([this] { return topScreenIsGame(); });
  state_ = SessionState::Over;
  if (stack) stack->SpawnUIScreen("LevelCompleteDialog", false, true);
}

}  // namespace ninefold
