// The numbers of one game session: score and best score, the level-up meter, the game-over
// decision with its rescue offer, rescue prices and limits, bomb counts and prices, the daily
// goal, and the board sizing. `GamePlay`, `RescueScreen`, `BombUIManage` and `BombPurchase`
// call these for every decision; they keep only the presentation.
#pragma once
#include <cstdint>

namespace ninefold::rules {

// ---- Score ----------------------------------------------------------------------------

// A drop that scores more than this many points shows the combo text.
inline constexpr int kComboThreshold = 18;
constexpr bool isCombo(int reportedScore) { return reportedScore > kComboThreshold; }

// A drop scores one point per unit square unless it completes a line; then only the clear
// scores (square board).
constexpr int dropPoints(int unitSquares, bool linesCleared) { return linesCleared ? 0 : unitSquares; }

// The level-complete dialog records a final score as the best only when it is strictly higher.
constexpr bool isNewBestScore(int totalScore, int bestScore) { return totalScore > bestScore; }
// The session's badge: shown only when the stored best is above 0, and raised live while the
// running score passes it.
constexpr bool bestScoreBadgeShown(int storedBest) { return storedBest > 0; }

// A stored score ("CurrentScore", "BestScore") read back: a negative value is taken as 0, so a
// continued game never starts below zero and the daily counters keep their smallest bound.
constexpr int sanitizeScore(int stored) { return stored < 0 ? 0 : stored; }

// `totalScore` += points without wrapping past the largest int32.
int addScore(int totalScore, int points);

// ---- Level-up meter -------------------------------------------------------------------

// Every score update with progress adds this much to the meter (single precision).
inline constexpr float kLevelUpStep = 0.025f;
// Coins the level-up popup pays per level (`LevelUpPopup.rewardedCoins`), and its count step.
inline constexpr int kLevelUpRewardCoins = 25;
constexpr int levelUpCounterStep(int rewardedCoins) { return rewardedCoins / 20; }

// "LevelUpProgress" read back: a value that is not finite or is negative is taken as 0 (the
// meter would otherwise never move again); the fill is clamped to 0..1 when drawn.
float sanitizeLevelUpProgress(float stored);

// The level-up meter over the three preference values it owns. The caller loads the values,
// calls `update`, stores them back and, when it returns true, sets `isLevelUpDisplay` (the
// next move check opens "LevelUp").
struct LevelUpMeter {
  float LevelUpProgress = 0.f;  // default 0
  int LevelUpStartCount = 0;    // default 0 for the session
  int LevelUpEndCount = 1;      // default 1
  float fill = 0.f;             // the meter image's fill amount after the last update

  bool update(float x = kLevelUpStep);
};

// ---- Game over and rescue -------------------------------------------------------------

inline constexpr int kMaxRescueCount = 5;
inline constexpr int kRescueBasePrice = 200;
// The game-over routine's waits: after the move check and after a rescue outcome.
inline constexpr float kGameOverDelay = 1.5f;
inline constexpr float kGameOverAfterRescueDelay = 0.5f;

// "RescueCnt" read back, kept inside 0 .. `maxRescueCount` - 1: a negative count would make
// the price zero or negative and lift the per-game limit; a count past the limit would
// overflow the price.
int sanitizeRescueCnt(int stored, int maxRescueCount = kMaxRescueCount);

// Steps 1 to 3 of `LevelComplete(delay)`.
struct GameOverDecision {
  bool IsRescueAvailable = false;  // after step 1
  bool offerRescue = false;        // open "RescueDialog" and end the routine
  bool isRescueDone = false;       // set when this offer is the game's last
  int FirstLevelLoad = 1;          // the value to store
};
GameOverDecision decideGameOver(int firstLevelLoad, bool isRescueAvailable, bool isRescueDone, int rescueCnt,
                                int maxRescueCount = kMaxRescueCount);

// What `RescueScreen` shows when it opens, from "RescueCnt" before the offer.
struct RescueOffer {
  int rescueCnt = 1;  // this offer's number; also the new "RescueCnt"
  int price = kRescueBasePrice;
  bool videoOffered = true;  // only the first offer of a game
};
RescueOffer openRescueOffer(int storedRescueCnt, int maxRescueCount = kMaxRescueCount);
constexpr int rescuePrice(int rescueNumber) { return kRescueBasePrice * rescueNumber; }

// Coin purchases need a balance strictly above the price.
constexpr bool canPayCoins(int balance, int price) { return balance > price; }

// ---- Bombs ----------------------------------------------------------------------------

inline constexpr int kDefaultBombCount = 2;   // "TotalBombCount" of a new player
inline constexpr int kVideoBombReward = 2;    // the count after a rewarded video (set, not added)
inline constexpr int kBombCoinPrice = 400;    // `BombPurchase.coinVal`
inline constexpr int kBombCoinReward = 2;     // `BombPurchase.bombRewardVal`
inline constexpr int kBombReturnedOnDrop = 1; // `DisableBombPower()` gives one back

// What a press on the bomb button does: open the purchase when none is left, else arm one.
struct BombPress {
  bool openPurchase = false;  // none left: open "BombPurchase"
  bool armed = false;
  int TotalBombCount = 0;  // the count to store and show
};
BombPress pressBomb(int totalBombCount);
// The badge shows the count while it is above 0, the video badge otherwise.
constexpr bool bombCountShown(int totalBombCount) { return totalBombCount > 0; }

// ---- Daily challenge ------------------------------------------------------------------

inline constexpr int kDailyGoal = 96;
constexpr bool dailyGoalReached(int dailyProgress) { return dailyProgress >= kDailyGoal; }
// "DailyProgress" read back, kept inside 0..100.
constexpr int sanitizeDailyProgress(int stored) { return stored < 0 ? 0 : (stored > 100 ? 100 : stored); }

// ---- Board sizing (`SetScalePropertyOfBoard`) -----------------------------------------

// Scale of the board's parent for a screen of w x h pixels.
float frameScale(float screenWidth, float screenHeight);
// Scale of the square board and of a held block over it (0.6 on the 9 x 9 board).
float squareBoardScale(int rows, int cols);

}  // namespace ninefold::rules
