// The game screen's plan for a window: a portrait column or a landscape row, whichever gives
// the larger board.
#include "game/Rules/GameScreenPlan.h"

#include <algorithm>
#include <cmath>

namespace ninefold::rules {

using namespace game_screen;

namespace {

// Gaps between neighbours, in canvas units.
constexpr float kEdge = 10;       // bomb button above the banner strip
constexpr float kGap = 10;        // board to meter and to tray in a portrait column
constexpr float kSideMargin = 40;  // board to the window's sides
constexpr float kColumnGap = 80;   // landscape board to its column
// A landscape column holds the meter (the widest part) with a margin.
constexpr float kColumnWidth = kMeterWidth + 48;

struct Band {
  float top, bottom;
};

Band usableBand(const GameScreenFrame& f) {
  return {f.canvas.y / 2 - f.topInset, -f.canvas.y / 2 + f.bottomStrip};
}

// The bomb button sits on the band's bottom, the tray above it with a clearance of its own;
// where the button is drawn smaller than a finger, its touch area is what must keep clear.
void placeTrayAndBomb(GameScreenPlan& p, const Band& band, float x, float trayScale, float unitsPerDp) {
  p.trayScale = trayScale;
  const float bombHeight = std::max(kBombBox.y * p.partsScale, 48 * unitsPerDp);
  p.bomb = {x, band.bottom + kEdge + bombHeight / 2};
  p.tray = {x, p.bomb.y + bombHeight / 2 + kTrayToBomb + kTrayBlockHeight * trayScale / 2};
}

// The caption centred at `captionX` in the pause button's row, as wide as it may be without
// coming closer than kCaptionToPause to the button's face at `pauseX`.
float captionWidthClearOf(float captionX, float pauseX, float scale) {
  const float half = std::fabs(captionX - pauseX) - (kPauseSide / 2 + kCaptionToPause) * scale;
  return std::max(0.f, std::min(kDailyCaptionWidth * scale, 2 * half));
}

}  // namespace

float shortWindowEnlargement(float unitsPerDp) {
  const float larger = unitsPerDp / kReferenceUnitsPerDp;
  return larger > 1.1f ? larger : 1.f;
}

GameScreenPlan planPortraitGameScreen(const GameScreenFrame& f) {
  GameScreenPlan p;
  const Band band = usableBand(f);
  const float left = -f.canvas.x / 2, right = f.canvas.x / 2;
  const float rowY = band.top - 120, meterY = band.top - 262;
  p.pause = {left + 110, rowY};
  p.score = {0, rowY};
  p.best = {right - 175, rowY};
  p.meter = {0, meterY};
  p.dailyCaption = {0, rowY - 10};
  p.dailyBar = {0, meterY};
  // Armed, the hint takes the meter's row: the board below stays clear to aim at.
  p.bombHint = {0, meterY};
  p.dailyCaptionWidth = captionWidthClearOf(p.dailyCaption.x, p.pause.x, 1);
  placeTrayAndBomb(p, band, 0, kTrayScalePortrait, f.unitsPerDp);
  const float regionTop = meterY - kMeterHeight / 2 - kGap;
  const float regionBottom = p.tray.y + kTrayBlockHeight * p.trayScale / 2 + kGap;
  p.boardSide = std::max(0.f, std::min({kPortraitBoardMax, regionTop - regionBottom, f.canvas.x - kSideMargin}));
  p.board = {0, (regionTop + regionBottom) / 2};
  return p;
}

GameScreenPlan planLandscapeGameScreen(const GameScreenFrame& f) {
  GameScreenPlan p;
  p.landscape = true;
  const Band band = usableBand(f);
  // The board takes the whole height between the top and the banner strip: its panel's own
  // padding is its margin, which a short landscape phone needs for cells of a finger's size.
  const float byHeight = band.top - band.bottom;
  const float byWidth = f.canvas.x - kColumnWidth - kColumnGap - 2 * kSideMargin;
  p.boardSide = std::max(0.f, std::min(byHeight, byWidth));
  // The tray's blocks keep the proportion to the board's cells they have in portrait, as far
  // as the room beside the board allows, and never get smaller than full size.
  const float room = f.canvas.x - p.boardSide - kColumnGap - 2 * kSideMargin;
  const float proportional = kTrayScaleFull * p.boardSide / kPortraitBoardMax;
  const float trayScale = std::max(kTrayScaleFull, std::min(proportional, room / (3 * kTraySlotPitch)));
  const float columnWidth = std::max(kColumnWidth, 3 * kTraySlotPitch * trayScale);
  const float groupWidth = p.boardSide + kColumnGap + columnWidth;
  const float left = -groupWidth / 2;
  p.board = {left + p.boardSide / 2, (band.top + band.bottom) / 2};
  const float colX = left + p.boardSide + kColumnGap + columnWidth / 2;
  p.columnWidth = columnWidth;
  // A short window (a phone held sideways) draws the canvas's units small: the top row and the
  // meter grow towards the reference phone's size as far as the column's width allows.
  const float larger = shortWindowEnlargement(f.unitsPerDp);
  const float s = std::max(1.f, std::min(larger, columnWidth / kColumnWidth));
  p.partsScale = s;
  const float rowY = band.top - 120 * s, meterY = band.top - 290 * s;
  p.pause = {colX - columnWidth / 2 + kPauseSide * s / 2, rowY};
  p.score = {colX, rowY};
  p.best = {colX + columnWidth / 2 - kBestBox.x * s / 2, rowY};
  p.meter = {colX, meterY};
  p.dailyCaption = {colX + kPauseSide * s / 2, rowY};
  p.dailyCaptionWidth = captionWidthClearOf(p.dailyCaption.x, p.pause.x, s);
  p.dailyBar = {colX, meterY};
  placeTrayAndBomb(p, band, colX, trayScale, f.unitsPerDp);
  const float trayTop = p.tray.y + kTrayBlockHeight * p.trayScale / 2;
  p.bombHint = {colX, (meterY - kMeterHeight * s / 2 + trayTop) / 2};
  return p;
}

GameScreenPlan planGameScreen(const GameScreenFrame& f) {
  const GameScreenPlan portrait = planPortraitGameScreen(f);
  if (f.canvas.x <= f.canvas.y) return portrait;
  const GameScreenPlan landscape = planLandscapeGameScreen(f);
  return landscape.boardSide > portrait.boardSide ? landscape : portrait;
}

}  // namespace ninefold::rules
