// Session arithmetic kept apart from the components so that every bound is tested once.
#include "game/Rules/SessionRules.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace ninefold::rules {

int addScore(int totalScore, int points) {
  const long long sum = static_cast<long long>(totalScore) + points;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

float sanitizeLevelUpProgress(float stored) {
  if (!std::isfinite(stored) || stored < 0.f) return 0.f;
  return stored;
}

bool LevelUpMeter::update(float x) {
  // The fill image clamps to 0..1; the stored progress is the unclamped sum, as the meter
  // has always kept it (single precision, so forty steps of 0.025 stay just below 1).
  LevelUpProgress = sanitizeLevelUpProgress(LevelUpProgress);
  fill = std::clamp(std::clamp(LevelUpProgress, 0.f, 1.f) + x, 0.f, 1.f);
  LevelUpProgress = LevelUpProgress + x;
  if (fill < 1.f) return false;
  LevelUpStartCount = LevelUpStartCount < INT_MAX ? LevelUpStartCount + 1 : INT_MAX;
  LevelUpEndCount = LevelUpEndCount < INT_MAX ? LevelUpEndCount + 1 : INT_MAX;
  fill = 0.f;
  LevelUpProgress = 0.f;
  return true;
}

int sanitizeRescueCnt(int stored, int maxRescueCount) {
  return std::clamp(stored, 0, std::max(0, maxRescueCount - 1));
}

GameOverDecision decideGameOver(int firstLevelLoad, bool isRescueAvailable, bool isRescueDone, int rescueCnt,
                                int maxRescueCount) {
  GameOverDecision d;
  d.IsRescueAvailable = isRescueAvailable || firstLevelLoad == 1;
  d.FirstLevelLoad = 1;
  d.isRescueDone = isRescueDone;
  // A limit of 0 allows no rescue at all (the routine would otherwise still offer one).
  if (d.IsRescueAvailable && !isRescueDone && maxRescueCount > 0) {
    if (sanitizeRescueCnt(rescueCnt, maxRescueCount) >= maxRescueCount - 1) d.isRescueDone = true;
    d.offerRescue = true;
  }
  return d;
}

RescueOffer openRescueOffer(int storedRescueCnt, int maxRescueCount) {
  RescueOffer o;
  o.rescueCnt = sanitizeRescueCnt(storedRescueCnt, maxRescueCount) + 1;
  o.price = rescuePrice(o.rescueCnt);
  o.videoOffered = o.rescueCnt == 1;
  return o;
}

BombPress pressBomb(int totalBombCount) {
  BombPress p;
  if (totalBombCount <= 0) {
    p.openPurchase = true;
    p.TotalBombCount = totalBombCount;
    return p;
  }
  p.armed = true;
  p.TotalBombCount = totalBombCount - 1;
  return p;
}

float frameScale(float screenWidth, float screenHeight) {
  if (!(screenWidth > 0.f) || !(screenHeight > 0.f)) return 1.1f;
  if (screenHeight / screenWidth >= 1.7f) return 1.1f;
  return 1.1f / (2.f * screenWidth / screenHeight);
}

namespace {
float sideFactor(int n) {
  if (n > 7) return 5.4f;
  if (n == 7) return 5.2f;
  if (n == 6) return 5.05f;
  return 4.9f;
}
}  // namespace

float squareBoardScale(int rows, int cols) {
  const int longest = std::max(rows, cols);
  if (longest <= 0) return 0.6f;
  return std::max(sideFactor(rows), sideFactor(cols)) / static_cast<float>(longest);
}

}  // namespace ninefold::rules
