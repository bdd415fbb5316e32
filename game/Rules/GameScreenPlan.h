// Where the parts of the game screen go in a window of any shape: a portrait column (score bar,
// board, tray, bomb button) or, when it gives the larger board, a landscape row of the board
// beside a column holding everything else. Pure arithmetic in canvas units, so every window
// size can be checked without building a screen.
#pragma once
#include "engine/core/Math.h"

namespace ninefold::rules {

// The window as the game screen sees it, in canvas units.
struct GameScreenFrame {
  nf::Vec2 canvas{1080, 1920};
  float topInset = 0;     // notch or status bar
  float bottomStrip = 0;  // the banner's strip and the bottom inset: nothing goes there
  float unitsPerDp = 1;   // a finger's touch area (48 dp) is kept clear around the bomb button
};

// Centres are in canvas units from the canvas centre, y up.
struct GameScreenPlan {
  bool landscape = false;
  float boardSide = 0;  // the board's panel, edge to edge
  nf::Vec2 board;
  nf::Vec2 tray;
  float trayScale = 1.5f;
  nf::Vec2 bomb;
  nf::Vec2 pause, score, best, meter;
  nf::Vec2 dailyCaption, dailyBar;
  nf::Vec2 bombHint;
  // A landscape column's width (the tray's and the hints' room); 0 in a portrait column.
  float columnWidth = 0;
  // The daily caption's width: it ends clear of the pause button, however long the translation.
  float dailyCaptionWidth = 900;
  // The scale of the top row, the meter, the hints and the bomb button: 1 but in a short
  // landscape window, where the canvas's units are small and the column has the room to draw
  // them a readable size.
  float partsScale = 1;
};

// Sizes of the parts the plan places, in canvas units at scale 1.
namespace game_screen {
inline constexpr float kPauseSide = 124;
// The daily caption at its widest, and the room it keeps from the pause button's face.
inline constexpr float kDailyCaptionWidth = 900;
inline constexpr float kCaptionToPause = 30;
// Canvas units a dp on the reference phone (1080 px at 420 dpi), the size the parts are made for.
inline constexpr float kReferenceUnitsPerDp = 420.f / 160.f;
inline constexpr nf::Vec2 kScoreBox{560, 220};
inline constexpr nf::Vec2 kBestBox{250, 100};
inline constexpr float kMeterWidth = 952;  // the bar and its two level discs
inline constexpr float kMeterHeight = 92;
// The bomb button as drawn (its armed ring included) at the scale it is shown.
inline constexpr nf::Vec2 kBombBox{226, 138};
inline constexpr float kBombScale = 0.8f;
// A slot's width and the tallest block (five squares) in tray units; the tray's scale multiplies.
inline constexpr float kTraySlotPitch = 200;
inline constexpr float kTrayBlockHeight = 200;
// The board at its largest in a portrait column (the reference phone's board).
inline constexpr float kPortraitBoardMax = 997;
// The tray's scale: full size beside a landscape board; in a portrait column a little smaller,
// so that board, tray and the bomb button's clearance fit a 16:9 phone above its banner.
inline constexpr float kTrayScaleFull = 1.5f;
inline constexpr float kTrayScalePortrait = 1.35f;
// The room kept between the tray and the bomb button, so a finger on one never lands on the other.
inline constexpr float kTrayToBomb = 100;
}  // namespace game_screen

// How many times larger the reference phone draws a canvas unit than a window with
// `unitsPerDp` does, where that is more than 10 % (a short window: a phone held sideways, whose
// parts must be drawn larger to stay readable); 1 in every other window.
float shortWindowEnlargement(float unitsPerDp);

GameScreenPlan planGameScreen(const GameScreenFrame& frame);
GameScreenPlan planPortraitGameScreen(const GameScreenFrame& frame);
GameScreenPlan planLandscapeGameScreen(const GameScreenFrame& frame);

}  // namespace ninefold::rules
