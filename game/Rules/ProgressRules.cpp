// Save targets, the board snapshot, and the clamping of saved values read back.
#include "game/Rules/ProgressRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ninefold {

ProgressMode progressSaveMode(bool currentSquareShape, bool isDaily) {
  if (!currentSquareShape) return ProgressMode::None;
  return isDaily ? ProgressMode::Daily : ProgressMode::Normal;
}

const char* progressFileName(ProgressMode mode) {
  switch (mode) {
    case ProgressMode::Normal: return kProgressFileName;
    case ProgressMode::Daily: return kProgressDailyFileName;
    case ProgressMode::None: break;
  }
  return nullptr;
}

const char* progressStatusKey(ProgressMode mode) {
  switch (mode) {
    case ProgressMode::Normal: return ProgressKeys::GameStatus.key;
    case ProgressMode::Daily: return ProgressKeys::GameStatusDaily.key;
    case ProgressMode::None: break;
  }
  return nullptr;
}

rules::BoardGrids clampProgressGrids(rules::BoardGrids grids) {
  for (rules::GridRow& row : grids.blocks)
    for (int32_t& v : row) v = std::clamp(v, 0, kMaxDailyCounter);
  for (rules::GridRow& row : grids.colors)
    for (int32_t& v : row)
      if (v < 0 || v > 9) v = 0;
  return grids;
}

// A step past the last one would never equal it, and the game would then never be saved.
int32_t clampHelpShow(int32_t v, bool isSudoku) { return std::clamp(v, 0, tutorialDoneStep(isSudoku)); }

int32_t clampDailyProgress(int32_t v) { return std::clamp(v, 0, 99); }

// A stored NaN would keep the meter from ever filling; a full meter is kept just short of
// full so the next score update levels up as it would have.
float clampLevelUpProgress(float v) {
  if (!(v >= 0.f)) return 0.f;
  if (v >= 1.f) return std::nextafter(1.f, 0.f);
  return v;
}

int32_t clampFlag(int32_t v) { return v == 1 ? 1 : 0; }

int32_t clampNotNegative(int32_t v) { return std::max(v, 0); }

int32_t clampLevelUpEndCount(int32_t v) { return std::max(v, 1); }

int32_t readHelpShow(const nf::PreferenceStore& prefs, bool isSudoku) {
  return clampHelpShow(readPref(prefs, ProgressKeys::HelpShow), isSudoku);
}

int32_t readDailyProgress(const nf::PreferenceStore& prefs) {
  return clampDailyProgress(readPref(prefs, ProgressKeys::DailyProgress));
}

float readLevelUpProgress(const nf::PreferenceStore& prefs) {
  return clampLevelUpProgress(readPref(prefs, ProgressKeys::LevelUpProgress));
}

int32_t readFlag(const nf::PreferenceStore& prefs, ProgressIntKey key) {
  return clampFlag(readPref(prefs, key));
}

int32_t readCount(const nf::PreferenceStore& prefs, ProgressIntKey key) {
  return clampNotNegative(readPref(prefs, key));
}

int32_t addCoins(int32_t balance, int32_t val) {
  const int64_t sum = static_cast<int64_t>(balance) + val;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace ninefold
