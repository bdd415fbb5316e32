// The session's life: creation and activation, the start routine that builds the board of the
// chosen mode and sizes it, the score with the floating score and combo texts, the best-score
// badge, the level-up meter, the pause button, and the bomb's arming and disarming. Offers live
// in GamePlayOffers.cpp, drag and drop in GamePlayDrag.cpp, game over and saves in
// GamePlayGameOver.cpp.
#include "game/Scripts/Gameplay/GamePlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"
#include "game/Controllers/Constants.h"
#include "game/Controllers/InputController.h"
#include "game/Controllers/StackManager.h"
#include "game/Controllers/UIAudioController.h"
#include "game/Hooks/RemoteValues.h"
#include "game/Localization/LocalizedText.h"
#include "game/Rules/SessionRules.h"
#include "game/Rules/SquareLines.h"
#include "game/Scripts/Gameplay/BombPower.h"
#include "game/Scripts/Gameplay/HexaGridManager.h"
#include "game/Scripts/Gameplay/SquareGridManager.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/BlockNodes.h"
#include "game/Templates/BlockTemplates.h"
#include "game/Templates/GamePlayScreen.h"
#include "game/Templates/HexCellTemplates.h"
#include "game/Templates/UiKit.h"

namespace ninefold {

using Quorvane::Controllers::Constants;
using Quorvane::Controllers::InputController;
using Quorvane::Controllers::StackManager;
using Quorvane::Controllers::UIAudioController;

// ---- Lifecycle ------------------------------------------------------------------------------

void GamePlay::Awake() {
  if (!claimInstance()) return;
  if (currentBlocks.empty()) {
    for (int i = 0; i < kSquareTemplateCount; ++i) currentBlocks.push_back([i] { return buildSquareBlockNode(i); });
  }
  registerCall("CheckForNextMove", [this] { CheckForNextMove(); });
  registerCall("GenerateAllBlocksAlong", [this] { GenerateAllBlocksAlong(); });
  registerCall("LevelUpDialog", [this] { LevelUpDialog(); });
  registerCall("PauseDialog", [this] { PauseDialog(); });
  registerCall("SaveXmlAfterBlast", [this] { SaveXmlAfterBlast(); });
}

void GamePlay::OnEnable() {
  isHomeButtonPressed = isHelpAvailable = isLevelCompleted = playAgain = false;
  nf::Handle<GamePlay> self(this);
  videoDone_ = SessionAds::OnAdVideoCompleted.connect([self](AdPlacement p) {
    if (GamePlay* g = self.get()) g->OnAdVideoCompleted(p);
  });
  videoFailed_ = SessionAds::OnAdVideoFailed.connect([self](AdPlacement p) {
    if (GamePlay* g = self.get()) g->OnAdVideoFailed(p);
  });
  if (nf::World* w = world())
    screenChanged_ = w->screenChanged.connect([self] {
      if (GamePlay* g = self.get()) g->applyScreenLayout();
    });
  // A window resized while another screen covered this one.
  applyScreenLayout();
  if (nf::World* w = world())
    appPaused_ = w->appPaused.connect([self](bool paused) {
      // Focus lost mid-drag: the release will not come, so the block goes back now.
      if (GamePlay* g = self.get(); g && paused) g->refuseHeldBlockIfInputLost();
    });
  UserProfile* profile = UserProfile::Instance();
  // A hex game counts its rescues under the square game's key; the saved square game gets its
  // count back when the hex game ends.
  if (profile && !profile->currentSquareShape && rescueCntBeforeHex_ < 0) rescueCntBeforeHex_ = profile->rescueCnt();
  // A new game counts its rescues from 0; a continued one goes on from its stored count.
  if (profile && !profile->isContinue) profile->setRescueCnt(0);
  RescueCnt = profile ? profile->rescueCnt() : 0;
  // The tutorial step this game starts at (a square board takes it up when it is built), and
  // the bombs owned (the bomb button shows them).
  game_->HelpShow = profile ? profile->helpShow() : 3;
  if (profile) game_->TotalBombCount = profile->totalBombCount();
}

void GamePlay::countRescueOffer(int32_t count) {
  RescueCnt = count;
  if (UserProfile* profile = UserProfile::Instance()) profile->setRescueCnt(count);
}

void GamePlay::restoreRescueCntAfterHex() {
  if (rescueCntBeforeHex_ < 0) return;
  if (UserProfile* profile = UserProfile::Instance()) profile->setRescueCnt(rescueCntBeforeHex_);
  rescueCntBeforeHex_ = -1;
}

void GamePlay::OnDisable() {
  screenChanged_.disconnect();
  videoDone_.disconnect();
  videoFailed_.disconnect();
  appPaused_.disconnect();
  restoreRescueCntAfterHex();
  if (UserProfile* profile = UserProfile::Instance();
      profile && !rules::tutorialFinished(game_->HelpShow, profile->isSudoku)) {
    // An interrupted tutorial starts again from its first step.
    game_->HelpShow = 0;
    profile->setHelpShow(0);
  }
}

void GamePlay::OnDestroy() {
  scoreReport_.disconnect();
  lineSound_.disconnect();
  clearFinished_.disconnect();
  gridReset_.disconnect();
}

void GamePlay::Start() { startRoutine(StartRoutine()); }

void GamePlay::Update() {
  refuseHeldBlockIfInputLost();
  keyFollow();
}

bool GamePlay::IsLevelUpEnableNew() { return remoteValues().IsLevelUpEnableNew; }

nf::Routine GamePlay::StartRoutine() {
  isHomeButtonPressed = isHelpAvailable = isLevelCompleted = playAgain = false;
  UserProfile* profile = UserProfile::Instance();
  squareMode_ = profile ? profile->currentSquareShape : true;
  dailyMode_ = profile && profile->isDaily;
  sudokuMode_ = profile && profile->isSudoku;
  continueMode_ = profile && profile->isContinue;
  if (!squareMode_ && profile) {
    // A hex game is always a new normal game of its own: it never restores, saves or clears
    // the square or the daily game.
    profile->isContinue = false;
    profile->isDaily = false;
  }
  if (!squareMode_) continueMode_ = dailyMode_ = false;
  if (nf::Node* meter = LevelUp_Parent.get()) {
    game_->levelUpEnabled = IsLevelUpEnableNew();
    const bool shown = game_->levelUpEnabled && !dailyMode_;
    meter->setActive(shown);
    if (shown) OnLevelUpUpdate(0);
  }
  if (nf::Node* overlay = loadingOverlay()) {
    overlay->setActive(true);
    if (auto* img = overlay->getComponent<nf::Image>()) img->setAlpha(1);
  }
  co_await nf::Wait::nextFrame();
  SetCurrentMode();
  if (dailyMode_) {
    showBombButton(true);
    SetDailyChallengeUI();
    if (continueMode_) SetContinueProgress();
  } else {
    if (continueMode_) {
      SetContinueScore();
      showBombButton(true);
    }
    SetBestScore();
  }
  if (nf::Node* overlay = loadingOverlay()) {
    nf::Handle<nf::Node> ho(overlay);
    nf::UiTween::fade(overlay, 0, 1.f).onComplete([ho] {
      if (nf::Node* o = ho.get()) o->setActive(false);
    });
  }
}

void GamePlay::bindBoard() {
  SquareGridManager* board = SquareGridManager::Instance();
  board_ = board;
  if (!board) return;
  board->bindState(game_);
  nf::Handle<GamePlay> self(this);
  scoreReport_ = board->OnScoreReport.connect([self](int points) {
    if (GamePlay* g = self.get()) g->ScoreAnimation(points);
  });
  lineSound_ = board->OnLineDestroySound.connect([self] {
    if (GamePlay* g = self.get()) g->playSound(g->Sound_Block_Destroy);
  });
  clearFinished_ = board->OnClearFinished.connect([self] {
    if (GamePlay* g = self.get()) g->onClearFinished();
  });
  gridReset_ = board->OnGridReset.connect([self] {
    if (GamePlay* g = self.get()) {
      g->allcollidePiceList.clear();
      g->allCollided_Temp.clear();
      dropDeadCells(g->listOfPieces);
    }
  });
  board->isDragging = [self] {
    GamePlay* g = self.get();
    return g && g->isDragging;
  };
  if (daily_progress.get() && !board->daily_progress.get()) board->daily_progress = daily_progress;
}

SquareGridManager* GamePlay::squareBoard() const { return board_.get(); }

HexaGridManager* GamePlay::hexBoard() const { return hexBoard_.get(); }

HexaGridManager* GamePlay::ensureHexBoard() {
  if (HexaGridManager* hex = hexBoard_.get()) return hex;
  // The screen is laid out with the square board; a hex game puts the hex board in its place
  // (same frame, same name), so sizing, the drag layer and the level-complete dialog find it.
  if (HexaGridManager* live = HexaGridManager::Instance(); live && live->node() && !live->node()->destroyPending()) {
    hexBoard_ = live;
    return live;
  }
  nf::Node* square = GridBoardTransform.get();
  nf::Node* parent = square && square->parent() ? square->parent() : node();
  nf::Node* hexNode = parent ? nf::Resources::instantiate(kHexBoardTemplate, *parent) : nullptr;
  if (!hexNode) return nullptr;
  hexNode->setName("GridBoardTransform");
  if (square) {
    hexNode->anchoredPosition = square->anchoredPosition;
    square->destroy();
  }
  GridBoardTransform = hexNode;
  hexBoard_ = hexNode->getComponent<HexaGridManager>();
  return hexBoard_.get();
}

void GamePlay::bindHexBoard() {
  HexaGridManager* board = hexBoard();
  if (!board) return;
  board->bindState(game_);
  nf::Handle<GamePlay> self(this);
  scoreReport_ = board->OnScoreReport.connect([self](int points) {
    if (GamePlay* g = self.get()) g->ScoreAnimation(points);
  });
  clearFinished_ = board->OnClearFinished.connect([self] {
    if (GamePlay* g = self.get()) g->onClearFinished();
  });
  gridReset_ = board->OnGridReset.connect([self] {
    if (GamePlay* g = self.get()) {
      // The old cells are gone: no list may keep them (a rebuilt board would count twice).
      g->allcollidePiceList.clear();
      g->allCollided_Temp.clear();
      g->listOfPieces.clear();
    }
  });
  board->isDragging = [self] {
    GamePlay* g = self.get();
    return g && g->isDragging;
  };
}

void GamePlay::SetCurrentMode() {
  UserProfile* profile = UserProfile::Instance();
  const int rows = profile ? profile->row : rules::kSquareRows;
  const int cols = profile ? profile->column : rules::kSquareCols;
  if (!squareMode_) {
    HexaGridManager* hex = ensureHexBoard();
    bindHexBoard();
    if (hex) {
      currentBlocks = hex->hexBlocks;
      hex->CreateHexGrid();
      listOfPieces = hex->listOfPieces;
    } else {
      nf::Log::warning("GamePlay <><> no hex board on the game screen");
    }
  } else {
    bindBoard();
    if (SquareGridManager* board = squareBoard()) {
      board->CreateSquareGrid(rows, cols);
      listOfPieces = board->listOfPieces;
    } else {
      nf::Log::warning("GamePlay <><> no square board on the game screen");
    }
  }
  SetScalePropertyOfBoard();
  state_ = SessionState::Playing;
  if (continueMode_) {
    GenerateAllBlocksAlongContinue();
  } else {
    GenerateAllBlocksAlong();
  }
  if (continueMode_) {
    restoreArmedBomb();
  } else {
    // A bomb left armed by a killed, abandoned or ended game: the new game gives it back.
    BombUIManage::DisarmAndRefund();
  }
}

void GamePlay::SetScalePropertyOfBoard() {
  nf::World* w = world();
  const nf::Vec2 px = w ? w->screen().size : nf::Vec2{1080, 1920};
  const float a = rules::frameScale(px.x, px.y);
  nf::Node* board = GridBoardTransform.get();
  if (board && board->parent()) board->parent()->localScale = {a, a, 1};
  UserProfile* profile = UserProfile::Instance();
  const int rows = profile ? profile->row : rules::kSquareRows;
  const int cols = profile ? profile->column : rules::kSquareCols;
  if (squareMode_) {
    const float s = rules::squareBoardScale(rows, cols);
    currentScale = {s, s, 0};
    if (board) board->localScale = {s, s, 0};
  } else {
    const HexaGridManager* hex = hexBoard();
    const float s = hexBoardScale(hex ? hex->boardSize() : validateHexBoardSize(rows).size);
    currentScale = {s, s, s};
    if (board) board->localScale = {s, s, s};
  }
  if (nf::Node* drag = GridDragParent.get(); drag && drag->parent()) drag->parent()->localScale = {a, a, 1};
  applyScreenLayout();
}

// ---- Score ------------------------------------------------------------------------------------

void GamePlay::OnScoreUpdate(int score, bool isUpdateProgress) {
  totalScore = rules::addScore(totalScore, score);
  // The score reaches "CurrentScore" with the move's save (saveGameNow), which counts the
  // points still on their way too, so a score update writes nothing itself.
  if (!dailyMode_) {
    if (nf::Text* t = text_Score.get()) {
      nf::Node* n = t->node();
      nf::Handle<nf::Text> ht(t);
      nf::Handle<GamePlay> self(this);
      const int shown = totalScore;
      nf::Tween::killTweensOf(n);
      nf::Tween::scale(n, 1.3f, 0.2f).setEase(Score1).onComplete([ht, self, shown] {
        nf::Text* text = ht.get();
        GamePlay* g = self.get();
        if (!text || !g) return;
        showNumber(text, std::max(shown, g->totalScore));
        nf::Tween::scale(text->node(), 1.f, 0.3f).setEase(g->Score2);
      });
    }
    nf::Node* badge = BestScoreDisplay.get();
    if (BestScore < totalScore && badge && badge->activeSelf()) {
      BestScore = totalScore;
      if (nf::Node* num = badge->findChild("BestScore"))
        showNumber(num->getComponent<nf::Text>(), BestScore);
    }
  }
  if (isUpdateProgress) {
    game_->levelUpEnabled = IsLevelUpEnableNew();
    if (game_->levelUpEnabled && !dailyMode_) {
      OnLevelUpUpdate(rules::kLevelUpStep);
    } else if (nf::Node* meter = LevelUp_Parent.get()) {
      meter->setActive(false);
    }
  }
}

int GamePlay::owedPoints() const { return game_->owedPoints; }

void GamePlay::ScoreAnimation(int score) {
  // The board owes these points from its clear or blast; they stay owed while their floating
  // score rises and reach the score when it lands.
  nf::Node* anim = ScoreAnim.get();
  auto* text = anim ? anim->getComponent<nf::Text>() : nullptr;
  nf::Handle<GamePlay> self(this);
  auto land = [self, score] {
    GamePlay* g = self.get();
    if (!g) return;
    g->game_->owedPoints = std::max(0, g->game_->owedPoints - score);
    g->OnScoreUpdate(score, true);
  };
  if (!text) {
    land();
    return;
  }
  showNumber(text, score, "+ ");
  if (rules::isCombo(score)) ComboAnim();
  nf::Handle<nf::Node> ha(anim);
  nf::Handle<nf::Text> ht(text);
  nf::UiTween::alpha(text, 1.f, 0.3f).setEase(FadeEase).onComplete([land, ha, ht, self] {
    land();
    nf::Node* a = ha.get();
    GamePlay* g = self.get();
    if (!a || !g) return;
    nf::Vec3 target = nf::layout::worldPosition(*a);
    target.y = 1.3f;
    nf::Tween::move(a, target, 1.f).setEase(g->AnimEase);
    if (nf::Text* t = ht.get())
      nf::UiTween::alpha(t, 0.f, 0.3f).setDelay(0.7f).setEase(g->FadeEase).onComplete([ha] {
        if (nf::Node* n = ha.get()) n->anchoredPosition = {0, 0};
      });
  });
}

void GamePlay::ComboAnim() {
  nf::Node* anim = ScoreAnim.get();
  nf::Node* combo = anim ? anim->findChild("Combo") : nullptr;
  auto* text = combo ? combo->getComponent<nf::Text>() : nullptr;
  if (!text) return;
  nf::Handle<nf::Text> ht(text);
  nf::EaseCurve fade = FadeEase;
  nf::UiTween::alpha(text, 1.f, 0.3f).setEase(fade).onComplete([ht, fade] {
    if (nf::Text* t = ht.get()) nf::UiTween::alpha(t, 0.f, 0.3f).setDelay(0.7f).setEase(fade);
  });
}

void GamePlay::SetBestScore() {
  UserProfile* profile = UserProfile::Instance();
  BestScore = profile ? profile->bestScore() : 0;
  nf::Node* badge = BestScoreDisplay.get();
  if (!badge) return;
  if (rules::bestScoreBadgeShown(BestScore)) {
    badge->setActive(true);
    if (nf::Node* num = badge->findChild("BestScore"))
      showNumber(num->getComponent<nf::Text>(), BestScore);
  } else {
    badge->setActive(false);
  }
}

void GamePlay::SetContinueScore() {
  UserProfile* profile = UserProfile::Instance();
  OnScoreUpdate(profile ? profile->savedGame().CurrentScore.value_or(0) : 0, false);
}

void GamePlay::SetContinueProgress() {
  UserProfile* profile = UserProfile::Instance();
  const int progress = profile ? profile->savedGame().DailyProgress.value_or(0) : 0;
  nf::Image* bar = daily_progress.get();
  if (!bar) bar = squareBoard() ? squareBoard()->daily_progress.get() : nullptr;
  if (bar) bar->setFillAmount(rules::DailyProgressMeter::fromDailyProgress(progress).fill);
}

void GamePlay::SetDailyChallengeUI() {
  if (nf::Node* caption = DailyChallengeText.get()) caption->setActive(true);
  if (nf::Text* score = text_Score.get(); score && score->node() && score->node()->parent())
    score->node()->parent()->setActive(false);
}

// ---- Level-up meter --------------------------------------------------------------------------

void GamePlay::OnLevelUpUpdate(float x) {
  UserProfile* profile = UserProfile::Instance();
  // The meter is the game's; its stored keys outlast the game and are read again before each
  // step, since the popup and the profile's own flows also move them.
  rules::LevelUpMeter& meter = game_->levelUp;
  if (profile) {
    meter.LevelUpProgress = profile->levelUpProgress();
    meter.LevelUpStartCount = profile->levelUpStartCount();
    meter.LevelUpEndCount = profile->levelUpEndCount();
  }
  const bool levelUp = meter.update(x);
  if (profile) {
    profile->setLevelUpProgress(meter.LevelUpProgress);
    if (levelUp) {
      profile->setLevelUpStartCount(meter.LevelUpStartCount);
      profile->setLevelUpEndCount(meter.LevelUpEndCount);
    }
  }
  if (levelUp) isLevelUpDisplay = true;
  nf::Node* parent = LevelUp_Parent.get();
  if (!parent) return;
  if (nf::Node* fill = parent->child(0))
    if (auto* img = fill->getComponent<nf::Image>()) img->setFillAmount(meter.fill);
  auto label = [parent](size_t i, int value) {
    nf::Node* holder = parent->child(i);
    nf::Node* text = holder ? holder->child(1) : nullptr;
    if (auto* t = text ? text->getComponent<nf::Text>() : nullptr) t->setText(std::to_string(value));
  };
  label(1, meter.LevelUpStartCount);
  label(2, meter.LevelUpEndCount);
}

void GamePlay::LevelUpDialog() {
  if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen("LevelUp", false, true);
}

// ---- Pause ------------------------------------------------------------------------------------

void GamePlay::BtnPauseClick(nf::Node* btn) {
  if (!InputController::canInput()) return;
  if (gameOverInProgress() || isLevelCompleted) return;
  InputController::Instance()->DisableInputForDelay(0.5f);
  if (UIAudioController* audio = UIAudioController::Instance()) audio->OnButtonTap(btn);
  invoke("PauseDialog", Constants::MethodInvokeDelay);
}

void GamePlay::PauseDialog() {
  if (gameOverInProgress() || isLevelCompleted) return;
  if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen("PauseDialog", false, true);
}

// ---- Bomb ------------------------------------------------------------------------------------

void GamePlay::BombClick() {
  bombArmed_ = true;
  if (UserProfile* profile = UserProfile::Instance()) profile->setBlastActivate(true);
  showBombHint(true);
  setBombButtonPressable(false);
  // A rescue bought in the dialog arms the bomb directly: the game is in play again.
  if (state_ == SessionState::RescueOffered) state_ = SessionState::Playing;
}

void GamePlay::DisableBombPower() {
  // The bomb goes back first: a kill between the two writes then costs the player nothing.
  giveBombBack();
  bombArmed_ = false;
  if (HexaGridManager* hex = hexBoard()) hex->DisbleBombHovering();
  if (UserProfile* profile = UserProfile::Instance()) profile->setBlastActivate(false);
  showBombHint(false);
  setBombButtonPressable(true);
}

void GamePlay::giveBombBack() { BombUIManage::GrantBombs(rules::kBombReturnedOnDrop); }

void GamePlay::restoreArmedBomb() {
  UserProfile* profile = UserProfile::Instance();
  if (profile && profile->blastActivate()) BombClick();
}

void GamePlay::setBombButtonPressable(bool on) {
  nf::Node* bomb = BombPower.get();
  if (!bomb) return;
  if (auto* ui = bomb->getComponent<BombUIManage>()) {
    ui->setPressable(on);
  } else if (auto* b = bomb->getComponent<nf::Button>()) {
    b->interactable = on;
  }
}

void GamePlay::showBombHint(bool on) {
  if (nf::Node* note = bombHint_.get()) note->setActive(on);
}

void GamePlay::showBombButton(bool on) {
  // The bomb is not offered while the tutorial runs on this board: a blast there empties cells
  // a step needs, and since only the step's cells take squares the game could neither go on
  // nor end. The first drop after the last step shows it, as the first drop of a new game does.
  if (on && tutorialRunning()) return;
  if (nf::Node* bomb = BombPower.get()) bomb->setActive(on);
}

bool GamePlay::tutorialRunning() const {
  return squareMode_ && UserProfile::Instance() && !rules::tutorialFinished(game_->HelpShow, sudokuMode_);
}

// ---- Small services ----------------------------------------------------------------------------

void GamePlay::playSound(const std::string& clip) {
  if (UIAudioController* audio = UIAudioController::Instance()) audio->OnPlayAudioOneShot(clip, 0.f);
}

nf::Node* GamePlay::loadingOverlay() const {
  if (StackManager::hasInstance())
    if (nf::Node* n = StackManager::Instance()->t_loading.get()) return n;
  return loadingOverlay_.get();
}

bool GamePlay::topScreenIsGame() const {
  if (!StackManager::hasInstance()) return true;
  nf::Node* top = StackManager::Instance()->PeekScreen();
  return !top || top == node();
}

void GamePlay::ResetGrid() {
  if (HexaGridManager* hex = hexBoard()) {
    hex->ResetGrid();
  } else if (SquareGridManager* board = squareBoard()) {
    board->ResetGrid();
  } else {
    for (const nf::Handle<Piece>& h : listOfPieces)
      if (Piece* p = h.get(); p && p->node()) p->node()->destroy();
  }
  // The destroyed cells and blocks leave every list: a board built next starts from none.
  listOfPieces.clear();
  allcollidePiceList.clear();
  allCollided_Temp.clear();
  clearTray();
}

}  // namespace ninefold
