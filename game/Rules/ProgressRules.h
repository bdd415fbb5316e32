// Rules around saved progress: which save a game writes (the daily challenge has its own), the
// clamping of every value read back from the keys in ProgressKeys.h (a stored value out of range
// never reaches the game) and the coin sum, which saturates instead of wrapping.
#pragma once
#include <cstdint>

#include "engine/store/PreferenceStore.h"
#include "game/Rules/ProgressCodec.h"
#include "game/Rules/ProgressKeys.h"

namespace ninefold {

// Which saved game the running one belongs to. A hex game has none: its cells do not make
// the nine-to-a-row square grid, and it must neither overwrite nor restore the square game.
enum class ProgressMode { Normal, Daily, None };
ProgressMode progressSaveMode(bool currentSquareShape, bool isDaily);
// "progress.xml", "progress_daily.xml", or null for None.
const char* progressFileName(ProgressMode mode);
// "GameStatus", "GameStatusDaily", or null for None.
const char* progressStatusKey(ProgressMode mode);

// The last tutorial step: 4 with `isSudoku`, else 3.
inline constexpr int32_t tutorialDoneStep(bool isSudoku) { return isSudoku ? 4 : 3; }
// The tutorial is over exactly at the last step: the board is then saved after every release.
inline constexpr bool isTutorialOver(int32_t helpShow, bool isSudoku) {
  return helpShow == tutorialDoneStep(isSudoku);
}

// The largest counter a new daily counter cell is dealt (with a best score above 2500).
inline constexpr int32_t kMaxDailyCounter = 5;

// Grid values read back, made safe for play: a block value below 0 reads 0, a counter above
// the largest ever dealt reads that largest (a huge counter would pin its cell for good and
// with it the whole challenge, which needs every counter); a colour outside 0..9 reads 0.
rules::BoardGrids clampProgressGrids(rules::BoardGrids grids);

// Preference values read back, made safe for play (see the notes at each).
int32_t clampHelpShow(int32_t v, bool isSudoku);   // 0..last step
int32_t clampDailyProgress(int32_t v);             // 0..99
float clampLevelUpProgress(float v);               // 0 to below 1; not a number reads 0
int32_t clampFlag(int32_t v);                      // 1 stays 1, anything else 0
int32_t clampNotNegative(int32_t v);               // scores, counts, coins, rescues, bombs
int32_t clampLevelUpEndCount(int32_t v);           // at least 1

// The same read straight from the store with each key's default.
int32_t readHelpShow(const nf::PreferenceStore& prefs, bool isSudoku);
int32_t readDailyProgress(const nf::PreferenceStore& prefs);
float readLevelUpProgress(const nf::PreferenceStore& prefs);
int32_t readFlag(const nf::PreferenceStore& prefs, ProgressIntKey key);
int32_t readCount(const nf::PreferenceStore& prefs, ProgressIntKey key);

// The new coin balance: balance + val, held at the 32-bit limits instead of wrapping.
int32_t addCoins(int32_t balance, int32_t val);

}  // namespace ninefold
