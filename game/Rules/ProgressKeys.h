// The preference keys of the game session and the profile, each with the default a reader
// passes while the key is absent, and the profile's own fixed values. Every reader and writer
// of these keys (`GamePlay`, `UserProfile`, the bomb button, the board, the dialogs) uses
// these constants so that a key is spelled once.
#pragma once
#include <cstdint>

#include "engine/store/PreferenceStore.h"

namespace ninefold {

struct ProgressIntKey {
  const char* key;
  int32_t defaultValue;
};
struct ProgressFloatKey {
  const char* key;
  float defaultValue;
};
struct ProgressTextKey {
  const char* key;
  const char* defaultValue;
};

// `UserProfile` fields with fixed values: `maxRescueCount` and `userDefaultCoins`.
inline constexpr int32_t kProfileMaxRescueCount = 5;
inline constexpr int32_t kProfileUserDefaultCoins = 500;

namespace ProgressKeys {

// 1 while a normal game is saved (the main menu offers Continue).
inline constexpr ProgressIntKey GameStatus{"GameStatus", 0};
// 1 while a daily challenge is saved.
inline constexpr ProgressIntKey GameStatusDaily{"GameStatusDaily", 0};
// Offer records of the normal game and of the daily challenge.
inline constexpr ProgressTextKey GamePlayBlocks{"GamePlayBlocks", "NA"};
inline constexpr ProgressTextKey GamePlayBlocksDaily{"GamePlayBlocksDaily", "NA"};
// Score of the saved normal game; 0 at game over.
inline constexpr ProgressIntKey CurrentScore{"CurrentScore", 0};
inline constexpr ProgressIntKey BestScore{"BestScore", 0};
// Daily challenge progress 0..99; 96 or more completes the challenge.
inline constexpr ProgressIntKey DailyProgress{"DailyProgress", 0};
// Tutorial step.
inline constexpr ProgressIntKey HelpShow{"HelpShow", 0};
// Fill of the level-up meter, 0 to below 1.
inline constexpr ProgressFloatKey LevelUpProgress{"LevelUpProgress", 0.f};
// Current level: the session reads it with 0, the level-up popup with 1.
inline constexpr ProgressIntKey LevelUpStartCount{"LevelUpStartCount", 0};
inline constexpr int32_t kLevelUpStartCountPopupDefault = 1;
// Next level.
inline constexpr ProgressIntKey LevelUpEndCount{"LevelUpEndCount", 1};
inline constexpr ProgressIntKey UserCoins{"UserCoins", kProfileUserDefaultCoins};
// Rescue offers made in the current game.
inline constexpr ProgressIntKey RescueCnt{"RescueCnt", 0};
// 1 once a game over has happened on this device.
inline constexpr ProgressIntKey FirstLevelLoad{"FirstLevelLoad", 0};
// Bombs owned.
inline constexpr ProgressIntKey TotalBombCount{"TotalBombCount", 2};
// 1 while the bomb is armed.
inline constexpr ProgressIntKey BlastActivate{"BlastActivate", 0};

}  // namespace ProgressKeys

inline int32_t readPref(const nf::PreferenceStore& prefs, ProgressIntKey k) {
  return prefs.getInt(k.key, k.defaultValue);
}
inline float readPref(const nf::PreferenceStore& prefs, ProgressFloatKey k) {
  return prefs.getFloat(k.key, k.defaultValue);
}
inline std::string readPref(const nf::PreferenceStore& prefs, ProgressTextKey k) {
  return prefs.getString(k.key, k.defaultValue);
}

}  // namespace ninefold
