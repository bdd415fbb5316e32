// The controller of one game on the game screen: board choice and sizing, score, best score,
// the level-up meter, offers and the move check, drag and drop, the bomb's arming and firing,
// the rescue outcomes and the game-over sequence, and the saves that let a game continue.
// It sits on the root of the "GamePlay" screen and receives that screen's pointer input.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/input/KeyRouter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/PointerHandlers.h"
#include "game/Rules/GameScreenPlan.h"
#include "game/Hooks/SessionAds.h"
#include "game/Rules/GameState.h"
#include "game/Rules/OfferGeneration.h"
#include "game/Scripts/Gameplay/Piece.h"

namespace nf {
class Button;
class Text;
class Image;
}  // namespace nf

namespace ninefold {

class HexaGridManager;
class PieceManager;
class SquareGridManager;

// A template of an offered block: builds a fresh, detached block node.
using BlockTemplate = std::function<std::unique_ptr<nf::Node>()>;

class GamePlay : public nf::SingleInstance<GamePlay>,
                 public nf::PointerDownHandler,
                 public nf::BeginDragHandler,
                 public nf::DragHandler,
                 public nf::EndDragHandler,
                 public nf::PointerUpHandler,
                 public nf::KeyHandler {
  // The state of this game as one value: the board and the daily meter (shared with the board
  // component that shows them), the score, the best score, the level-up meter with its remote
  // switch and display, the points still owed (from a clear or blast until its floating score
  // lands), the armed bomb, the rescue count and whether the last rescue is spent.
  // The fields of the same names below are that value's, under the names the screens and
  // dialogs know them by; the bomb button shows and changes the value's bomb count. The tray
  // and its offer record are the value's too: `currentGivenBlocks` shows its tray, one node
  // per tray block in the same order.
  std::shared_ptr<rules::GameState> game_ = std::make_shared<rules::GameState>();

 public:
  // ---- Data model (authored fields are set by the "GamePlay" screen template) ----
  nf::EaseCurve AnimEase = nf::Ease::OutCubic;  // floating score rising
  nf::EaseCurve Score1 = nf::Ease::OutBack;     // score text grows
  nf::EaseCurve Score2 = nf::Ease::InOutSine;   // score text shrinks back
  nf::EaseCurve FadeEase = nf::Ease::Linear;    // fades of the floating texts

  // Read by the screen stack's back flows.
  bool isHomeButtonPressed = false;
  bool isHelpAvailable = false;
  bool isLevelCompleted = false;
  bool playAgain = false;
  bool& isLevelUpDisplay = game_->isLevelUpDisplay;

  PieceList listOfPieces;         // every cell of the board, creation order
  PieceList allcollidePiceList;   // cells touched by the held block (one entry per contact)
  nf::Handle<nf::Node> pickObjRectTrans;    // the held copy
  nf::Handle<nf::Node> TargetPieceObject;   // the tray block it was made from
  nf::Handle<nf::Node> emptyTemplateHolder;
  bool callBeginDragFlag = false;
  bool isDragging = false;
  nf::Vec3 screenPoint{0, 0, 0};
  float currentOffsetPos = 0.8f;
  nf::Handle<nf::Node> GridDragParent;
  nf::Handle<nf::Node> GridPiecesParent;
  nf::Handle<nf::Node> GridBoardTransform;
  nf::Vec3 currentBlockScale{1, 1, 1};
  nf::Vec3 currentScale{1, 1, 1};
  std::vector<BlockTemplate> currentBlocks;
  // The nodes of the state's tray blocks, in the state's tray order (see `setTray`).
  std::vector<nf::Handle<nf::Node>> currentGivenBlocks;
  // The press area of each tray slot, by slot index (set by the screen's template).
  std::vector<nf::Handle<nf::Node>> traySlotAreas;
  int32_t curTotalChildPieces = 0;
  int32_t& totalScore = game_->totalScore;
  nf::Handle<nf::Node> ScoreAnim;
  nf::Handle<nf::Node> BestScoreDisplay;
  nf::Handle<nf::Node> BombPower;
  nf::Handle<nf::Text> text_Score;
  std::string Sound_Block_NotPlace = "Sound_Block_NotPlace";
  std::string Sound_Block_Pic = "Sound_Block_Pic";
  std::string Sound_Block_Place = "Sound_Block_Place";
  std::string Sound_Block_Destroy = "Sound_Block_Destroy";
  bool ContinueGame = false;
  nf::Handle<nf::Node> DailyChallengeText;
  nf::Handle<nf::Image> daily_progress;
  nf::Color c1 = nf::Color::rgba8(254, 99, 131), c2 = nf::Color::rgba8(177, 255, 79),
            c3 = nf::Color::rgba8(144, 145, 252), c4 = nf::Color::rgba8(255, 225, 3),
            c5 = nf::Color::rgba8(200, 129, 255), c6 = nf::Color::rgba8(254, 147, 78),
            c7 = nf::Color::rgba8(247, 140, 233), c8 = nf::Color::rgba8(57, 253, 251),
            c9 = nf::Color::rgba8(56, 239, 123);
  nf::Handle<nf::Node> LevelUp_Parent;
  bool IsRescueAvailable = false;
  int32_t& BestScore = game_->BestScore;
  rules::BlockClassLists blockClasses;  // easyblocks_ids .. extremeblocks_ids
  std::vector<nf::Handle<nf::Node>> unplacableBlocks;
  bool& isRescueDone = game_->isRescueDone;
  // Rescue offers made in this game: read from "RescueCnt" when the game starts or continues,
  // counted by the rescue dialog, and stored with each change so a continued game keeps it.
  int32_t& RescueCnt = game_->RescueCnt;
  nf::Vec3 colliderPos{0, 0, 0};
  float maxDistance = 0.45f;
  PieceList allCollided_Temp;  // the fit set

  // The best score as it stood before this game over stored a new one: the level-complete
  // dialog compares the final score with this (the store already holds the new best).
  int32_t bestScoreBeforeGameOver = 0;
  // "DailyProgress" as this game's game over found it: the store resets it with the saved
  // daily game, so the level-complete dialog reads whether the challenge was completed here
  // (nothing before a game over: the dialog then reads the store).
  std::optional<int32_t> dailyProgressAtGameOver;

  // ---- Operations ----
  void BombClick();
  void DisableBombPower();
  void ScoreAnimation(int score);
  void CheckForNextMove();
  void OnRescueSuccess();
  // The rescue dialog counts its offer once the player acts on it: the game's count and its
  // stored key.
  void countRescueOffer(int32_t count);
  void LevelCompleteFromRescue();
  void BtnPauseClick(nf::Node* btn = nullptr);
  nf::Routine callAfterCollision();

  // Pointer handlers of the game screen.
  void OnPointerDown(const nf::PointerEventData& e) override;
  void OnBeginDrag(const nf::PointerEventData& e) override;
  void OnDrag(const nf::PointerEventData& e) override;
  void OnEndDrag(const nf::PointerEventData& e) override;
  void OnPointerUp(const nf::PointerEventData& e) override;

  // Keyboard play (GamePlayKeyboard.cpp): Tab, Left and Right choose a tray block, the bomb or
  // the pause button; Up, Enter or Space lift the block onto the board, the arrows move it cell
  // by cell, Enter or Space drop it where it fits, Escape puts it back (and is the back key when
  // nothing is chosen). Enter or Space on a button press it; with a bomb armed the arrows aim
  // it cell by cell, Enter or Space fire it and Escape disarms it.
  bool OnKey(nf::Key k) override;
  std::optional<nf::Rect> keyFocusRect() const override;
  // What the keys have chosen, for tests: the tray slot (-1: none), whether that block is held
  // over the board, and the cell its first square (or the bomb's aim) is on.
  enum class KeyChoice { None, Block, Bomb, Pause };
  KeyChoice keyChoice() const;
  int keyChosenSlot() const { return keyBlock() ? keySlot_ : -1; }
  bool keyHolding() const { return keyHeld_; }
  bool keyAiming() const { return keyAiming_ && bombArmed_; }
  std::pair<int, int> keyHeldCell() const { return {keyRow_, keyCol_}; }

  // Contact reports of the held block's unit squares (ColliderHandler).
  void OnUnitSquareContact(nf::Node* unitSquare, nf::Node* other, bool entered);

  // Internal operations other parts refer to.
  void SetCurrentMode();
  void SetScalePropertyOfBoard();
  // Places the score bar, board, tray and bomb button for the window's current shape.
  void applyScreenLayout();
  void OnScoreUpdate(int score, bool isUpdateProgress);
  void OnLevelUpUpdate(float x);
  void LevelUpDialog();
  void ComboAnim();
  void SetBestScore();
  void SetContinueScore();
  void SetContinueProgress();
  void SetDailyChallengeUI();
  void GenerateAllBlocksAlong();
  void GenerateAllBlocksAlongContinue();
  // Puts `tray` (blocks in slot order, their shapes from the session's templates) in the
  // state's tray and shows it; the offer record stays as it is.
  void setTray(std::vector<rules::TrayBlock> tray);
  void StartLevelComplete(float delay);  // starts `LevelComplete(delay)` unless one is running
  void SaveXmlAfterBlast();
  void ResetGrid();
  void PauseDialog();
  nf::Routine SetPieceBack();
  bool isDragAllowForThisObject(nf::Node* block) const;
  void OnAdVideoCompleted(AdPlacement mAdPlacement);
  void OnAdVideoFailed(AdPlacement mAdPlacement);

  // ---- Session state, for the screens and tests ----
  enum class SessionState { Starting, Playing, GameOverRunning, RescueOffered, Over };
  SessionState state() const { return state_; }
  bool gameOverInProgress() const {
    return state_ == SessionState::GameOverRunning || state_ == SessionState::RescueOffered;
  }
  // How many times the game-over routine has started in this game (tests, logs).
  int gameOverRuns() const { return gameOverRuns_; }
  bool bombArmed() const { return bombArmed_; }
  // The game's state as one value, and shared with the components that show parts of it.
  const rules::GameState& gameState() const { return *game_; }
  std::shared_ptr<rules::GameState> sharedState() const { return game_; }
  // The board of the mode (null in a hex game until its board exists).
  SquareGridManager* squareBoard() const;
  // The hex board of a hex game (null in a square game).
  HexaGridManager* hexBoard() const;
  bool squareMode() const { return squareMode_; }
  bool dailyMode() const { return dailyMode_; }
  bool sudokuMode() const { return sudokuMode_; }
  // Points of clears and blasts already applied to the board but not yet added to the score.
  int owedPoints() const;
  // How long the game-over sequence waits for an interstitial to report its close.
  static constexpr double kInterstitialWaitLimit = 40.0;

  // The remote value `IsLevelUpEnableNew` (remoteValues()).
  static bool IsLevelUpEnableNew();
  // The game screen's own loading overlay, used while the stack has no `t_loading`.
  nf::Handle<nf::Node> loadingOverlay_;
  // "Tap a cell to use the bomb", shown while a bomb is armed.
  nf::Handle<nf::Node> bombHint_;

  // ---- Lifecycle ----
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  nf::Routine StartRoutine();
  nf::Routine LevelComplete(float delay);

  // Offers.
  nf::Node* makeOfferedBlock(int templateIndex, int slot, int colorCode);
  rules::ShapeCatalogue blockShapes() const;
  void clearTray();  // the state's tray empties (its record stays) and so do the tray nodes
  // The tray nodes show the state's tray; a node that showed the same block in the same slot of
  // `before` (the tray the nodes showed) is kept, every other one is built anew.
  void showTray(const std::vector<rules::TrayBlock>& before = {});
  void storeOfferRecord();
  void markUsed(nf::Node* block);
  // The state's tray index of a tray block node (-1: not in the tray), the tray block it shows
  // (null: none), its slot (-1: none), and the node of a slot's block.
  int trayIndexOf(const nf::Node* block) const;
  const rules::TrayBlock* trayEntryOf(const nf::Node* block) const;
  int traySlotOf(const nf::Node* block) const;
  nf::Node* trayBlockInSlot(int slot) const;
  // Drag and drop.
  void pick(const nf::PointerEventData& e, nf::Node* block);
  // The offered block of the tray slot whose area was pressed, if any.
  nf::Node* blockInSlotArea(nf::Node* hit) const;
  void placeTutorialCaptions(nf::Node& board, const rules::GameScreenPlan& plan, nf::Vec2 canvas);
  void release(nf::Node* hitNode, bool forceRefuse);
  void drop();
  void refuse();
  void forgetFit();
  void placeHeldCopy(nf::Vec2 screenPos);
  void refuseHeldBlockIfInputLost();
  // Saves.
  void saveAfterRelease();
  bool saveGameNow();
  bool saveAllowed() const;
  void onClearFinished();
  // Bomb.
  void fireBomb(Piece* target);
  void restoreArmedBomb();
  void giveBombBack();
  void setBombButtonPressable(bool on);
  void showBombHint(bool on);
  void showBombButton(bool on);
  bool tutorialRunning() const;
  // Look.
  void playSound(const std::string& clip);
  nf::Node* loadingOverlay() const;
  bool topScreenIsGame() const;
  void bindBoard();
  // Hex game.
  HexaGridManager* ensureHexBoard();
  void bindHexBoard();
  Piece* hexCellOfHit(nf::Node* hit) const;
  void aimHexBomb(nf::Node* hit);
  void fireHexBomb(Piece* target);
  void restoreRescueCntAfterHex();
  // Keyboard play.
  std::vector<nf::Node*> keyChoices() const;
  nf::Node* keyBlock() const;
  void keyChoose(int step);
  void keyLift();
  void keyMove(nf::Key arrow);
  void keyDrop();
  void keyPutBack();
  void keyFollow();
  std::vector<Piece*> keyCells(int row, int col) const;
  std::optional<std::pair<int, int>> keyStep(nf::Key arrow, bool wholeBlock) const;
  nf::Button* keyButton(KeyChoice which) const;
  bool keyBomb(nf::Key k);
  void keyAimAt(int row, int col);
  void keyShowBlastArea(bool on);

  SessionState state_ = SessionState::Starting;
  int gameOverRuns_ = 0;
  bool& bombArmed_ = game_->bombArmed;
  bool squareMode_ = true;
  bool dailyMode_ = false;
  bool sudokuMode_ = false;
  bool continueMode_ = false;
  bool blastPending_ = false;
  // The press in progress, and whether it lost its input (its release is then ignored).
  bool pressActive_ = false;
  bool pressVoided_ = false;
  bool returning_ = false;
  bool fitScheduled_ = false;
  nf::RoutineId returnFlight_;
  nf::Handle<SquareGridManager> board_;
  nf::Handle<HexaGridManager> hexBoard_;
  // "RescueCnt" of the saved square game while a hex game borrows the key (-1: not borrowed).
  int32_t rescueCntBeforeHex_ = -1;
  // The tray block chosen by keys (its slot, -1: none), whether it is held over the board, the
  // cell its first square is on, and the screen x the up and down keys keep to on the hex board.
  mutable int keySlot_ = -1;
  KeyChoice keyControl_ = KeyChoice::None;  // the bomb or pause button when chosen past the tray
  bool keyHeld_ = false;
  bool keyAiming_ = false;  // the armed bomb's aim is on the board at the keys' cell
  int keyRow_ = -1000, keyCol_ = -1000;  // no cell until a block is first held
  float keyTargetX_ = 0;
  nf::ScopedConnection screenChanged_;
  nf::ScopedConnection videoDone_, videoFailed_, scoreReport_, lineSound_, clearFinished_, gridReset_,
      appPaused_;
};

}  // namespace ninefold
