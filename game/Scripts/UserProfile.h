// The player's profile for the running app: the options of the next game, the saved boards of
// the normal game and of the daily challenge with their two progress files, the preference
// keys of the session and the profile (read back clamped), the coins, and three app-wide events.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Signal.h"
#include "engine/scene/Singleton.h"
#include "engine/store/XmlDocument.h"
#include "engine/time/Routine.h"
#include "game/Rules/ProgressCodec.h"
#include "game/Rules/ProgressKeys.h"
#include "game/Rules/ProgressRules.h"
#include "game/Rules/SavedGame.h"

namespace nf {
class PreferenceStore;
class DataFolder;
}  // namespace nf

namespace ninefold {

class UserProfile : public nf::SingleInstance<UserProfile> {
  // The saved board of each mode as its progress file holds it (the grid fields below name
  // their grids). Declared first: the fields are bound to them.
  rules::BoardGrids normalBoard_, dailyBoard_;

 public:
  UserProfile() = default;
  UserProfile(const UserProfile&) = delete;  // the grid fields are bound to this profile's boards

  // ---- Options of the game about to be played (set by the menu, read by GamePlay) ----
  int32_t row = 8;
  int32_t column = 8;
  bool currentSquareShape = true;  // false: the hex board, which never touches saved state
  bool isSudoku = false;           // 3 x 3 groups count as lines; set once at install
  bool isContinue = false;
  bool isContinueDaily = false;    // kept for the data model; nothing reads it
  bool isDaily = false;
  bool isFromPause = false;
  bool isFromLevelComplete = false;
  bool isLaunch = true;

  // ---- Saved boards, [row][column], always 9 x 9 ----
  rules::BoardGrid& BlockData = normalBoard_.blocks;
  rules::BoardGrid& BlockData_Daily = dailyBoard_.blocks;
  rules::BoardGrid& ColorData = normalBoard_.colors;
  rules::BoardGrid& ColorData_Daily = dailyBoard_.colors;
  nf::XmlDocument xDocLevel;
  nf::XmlDocument xDocLevel_Daily;

  static inline nf::Signal<const std::string&> LanguageChangesEvent;
  static inline nf::Signal<int32_t> OnBombReward;
  int32_t maxRescueCount = kProfileMaxRescueCount;
  int32_t userDefaultCoins = kProfileUserDefaultCoins;
  static inline nf::Signal<int32_t> UpdateCoinValue;

  // How each progress file was found at load (Missing / File / Rejected).
  ProgressSource normalSource = ProgressSource::Missing;
  ProgressSource dailySource = ProgressSource::Missing;

  // ---- Lifecycle ----
  // Claims `Instance`, loads both progress files and restarts an interrupted tutorial, so
  // that anything built right after the profile sees usable grids.
  void Awake() override;
  // Asks the device for 60 frames per second.
  void Start() override;
  // Loads "progress.xml" and "progress_daily.xml" (or the template for a missing or unusable
  // file, which is moved aside and logged) into the documents and the four grids.
  void LoadProgress();
  // After damaged preferences (restored from their copy, or lost): "GameStatus" and
  // "GameStatusDaily" are set from the progress files, so sound saved games stay offered.
  // Returns whether it did so.
  bool recoverSavedGameStatus();

  // ---- Progress files ----
  // The save of the running game: Normal, Daily, or None for a hex game.
  ProgressMode currentSaveMode() const { return progressSaveMode(currentSquareShape, isDaily); }
  // Each returns false when it did nothing: refused while the current game is hex (logged),
  // no data folder, or the write failed.
  bool saveXml();
  bool saveXml_Daily();
  bool clearXml();
  bool clearXml_Daily();
  // The save of the running game, in one commit with the frame's other writes: the score
  // ("CurrentScore") or the daily progress it carries, the offer record, then its board into the
  // mode's grids and file, and the mode's status key 1. Refused for a hex game.
  bool SaveGame(const rules::SavedGame& saved);
  // The running mode's save as stored: its grids, the normal game's score and the daily
  // progress (both as they read back), and the offer record.
  rules::SavedGame savedGame() const;
  // Game over of the current mode: the status key goes to 0 (with "CurrentScore" in a normal
  // game, "DailyProgress" in a daily challenge) and the file is cleared, all in one commit.
  // Refused for a hex game.
  bool ClearSavedGame();

  // ---- Preference keys (values read back are clamped where a bad one would break play) ----
  nf::PreferenceStore* prefs() const;

  // Tutorial: "HelpShow". Finished means at or past the last step (4 with isSudoku, else 3).
  int32_t tutorialLastStep() const { return tutorialDoneStep(isSudoku); }
  int32_t helpShow() const;  // clamped to 0..last step (a negative value reads 0)
  void setHelpShow(int32_t step);
  bool tutorialFinished() const;
  // A tutorial left between its steps (the app was killed) starts again at step 0.
  // Returns true when it wrote the reset.
  bool restartInterruptedTutorial();

  // Saved-game state of the current mode. Writers refuse (false, logged) in a hex game;
  // "CurrentScore" is the normal game's only, so it is refused in a daily challenge too.
  bool hasSavedGame() const;       // "GameStatus" == 1
  bool hasSavedDailyGame() const;  // "GameStatusDaily" == 1
  bool setSavedGameStatus(int32_t status);
  int32_t currentScore() const;
  bool setCurrentScore(int32_t score);
  // The offer record of the current mode ("NA" in a hex game, which has none).
  std::string offerRecord() const;
  bool setOfferRecord(const std::string& record);

  int32_t bestScore() const;
  void setBestScore(int32_t score);
  int32_t dailyProgress() const;  // 0..99
  void setDailyProgress(int32_t progress);
  float levelUpProgress() const;  // 0 to below 1
  void setLevelUpProgress(float fill);
  // The session reads the level with 0, the level-up popup with 1.
  int32_t levelUpStartCount(int32_t def = ProgressKeys::LevelUpStartCount.defaultValue) const;
  void setLevelUpStartCount(int32_t level);
  int32_t levelUpEndCount() const;  // at least 1
  void setLevelUpEndCount(int32_t level);
  int32_t rescueCnt() const;
  void setRescueCnt(int32_t count);
  bool firstLevelLoad() const;
  void setFirstLevelLoad(bool done);
  int32_t totalBombCount() const;
  void setTotalBombCount(int32_t count);
  bool blastActivate() const;
  void setBlastActivate(bool armed);

  // ---- Coins ----
  int32_t GetUserCoins() const;  // "UserCoins", default userDefaultCoins; never below 0
  // Balance + val (val may be negative), then UpdateCoinValue with the new balance.
  void UpdateUserCoins(int32_t val);
  // A purchase with coins: false and nothing written when the balance is short or the price
  // negative. Otherwise `giveGoods` writes what was bought first; only when it reports success
  // are the coins taken, so a kill between the two writes can cost the player nothing.
  bool PurchaseWithCoins(int32_t price, const std::function<bool()>& giveGoods);

  // ---- Events and small services ----
  void BombRewardOnLevelUp(int32_t mCount);
  void LanguageChangedFunction(const std::string& LangName);
  static bool isInternetAvailable();
  static bool fileExists(const std::string& path);
  static int32_t tryParseInt(const std::string& parsingData, int32_t defaultValue) {
    return ninefold::tryParseInt(parsingData, defaultValue);
  }
  // The in-app review request, run here so it outlives the review screen.
  void RequestReviewFlow();

 private:
  nf::Routine ReviewFlowRoutine();
  bool refuseHex(const char* what) const;
  bool writeDoc(nf::XmlDocument& doc, const char* fileName);
  // The running mode's saved board.
  rules::BoardGrids& savedBoard() { return isDaily ? dailyBoard_ : normalBoard_; }
  const rules::BoardGrids& savedBoard() const { return isDaily ? dailyBoard_ : normalBoard_; }
  bool storeGrids(const rules::BoardGrids& grids);
  static nf::DataFolder* folder();
};

}  // namespace ninefold
