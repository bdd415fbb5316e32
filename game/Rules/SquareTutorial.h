// The tutorial of the square board as data: the first step applied while the board is built
// (`InstantiateSquare` with "HelpShow" 0) and each later step of `Help2GenerateBlocks()`: which
// cells are pre-filled, whose overlap box takes squares, which hint overlay of "Border" shows,
// and the next "HelpShow". Also the step arithmetic the session, the drop handler and
// `OnMakeBlast` share.
#pragma once
#include <vector>

#include "game/Rules/SquareBoard.h"

namespace ninefold::rules {

// The cell every early step turns on: the centre of the 9 x 9 board.
inline constexpr SquarePlace kTutorialCentre = {4, 4};
// Children of "Border" that hold the three hint overlays.
inline constexpr int kHintRowStep = 2;
inline constexpr int kHintColumnStep = 3;
inline constexpr int kHintGroupStep = 4;
// The tutorial moves to its next step this long after a clear, while it is unfinished.
inline constexpr float kTutorialAdvanceDelay = 1.f;

// The last step: 3 without groups, 4 with them.
constexpr int tutorialEnd(bool isSudoku) { return isSudoku ? 4 : 3; }
// The drop handler saves the board only once the tutorial is over.
constexpr bool tutorialFinished(int helpShow, bool isSudoku) { return helpShow == tutorialEnd(isSudoku); }
// The session resets an unfinished tutorial to 0 when the game screen closes.
constexpr bool tutorialUnfinished(int helpShow, bool isSudoku) { return helpShow < tutorialEnd(isSudoku); }
// A clear moves the tutorial on while the step is below 4 with groups, 2 or less without.
constexpr bool tutorialAdvanceDue(int helpShow, bool isSudoku) {
  return isSudoku ? helpShow < 4 : helpShow <= 2;
}
// "HelpShow" read back, kept inside 0 .. end: a negative value would never start the
// tutorial, a value past the end would leave the game never saved.
constexpr int sanitizeHelpShow(int stored, bool isSudoku) {
  return stored < 0 ? 0 : (stored > tutorialEnd(isSudoku) ? tutorialEnd(isSudoku) : stored);
}

// `On` switches the box on for a free cell only; an occupied cell's box stays off.
enum class OverlapChange : uint8_t { Keep, Off, On };

struct TutorialStep {
  std::vector<SquarePlace> fill;          // cells to Fill, in creation order
  std::vector<OverlapChange> overlap;     // one per cell, creation order
  int hintShow = -1;                      // "Border" child to show, or -1
  int hintHide = -1;                      // "Border" child to hide, or -1
  int HelpShow = 0;                       // the step to store afterwards
};

// "HelpShow" 0, while the board is built: row 4 filled except its centre, only the centre's
// box on, hint 2 shown. The step stays 0; the first offer moves it to 1.
TutorialStep tutorialFirstStep(int rows = kSquareRows, int cols = kSquareCols);

// A later tutorial step: the cells it fills, the boxes and hint it changes (the step as read
// when it runs).
TutorialStep Help2GenerateBlocks(int helpShow, bool isSudoku, int rows = kSquareRows, int cols = kSquareCols);

// Applies the fills and box changes to the board (the hints are the component's).
void applyTutorialStep(SquareBoard& board, const TutorialStep& step);

}  // namespace ninefold::rules
