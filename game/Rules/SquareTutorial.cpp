// Tutorial steps: a row, a column and, with groups, the centre 3 x 3 group, each completed by
// the one block the offer gives for that step.
#include "game/Rules/SquareTutorial.h"

#include <algorithm>

namespace ninefold::rules {

TutorialStep tutorialFirstStep(int rows, int cols) {
  TutorialStep step;
  step.overlap.assign(static_cast<size_t>(rows * cols), OverlapChange::Off);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (r == kTutorialCentre.row && c != kTutorialCentre.col) step.fill.push_back({r, c});
      if (SquarePlace{r, c} == kTutorialCentre) step.overlap[static_cast<size_t>(r * cols + c)] = OverlapChange::Keep;
    }
  }
  step.hintShow = kHintRowStep;
  step.HelpShow = 0;
  return step;
}

TutorialStep Help2GenerateBlocks(int helpShow, bool isSudoku, int rows, int cols) {
  TutorialStep step;
  step.HelpShow = helpShow;
  step.overlap.assign(static_cast<size_t>(rows * cols), OverlapChange::On);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      OverlapChange& box = step.overlap[static_cast<size_t>(r * cols + c)];
      const SquarePlace p{r, c};
      if (helpShow == 1) {
        box = p == kTutorialCentre ? OverlapChange::Keep : OverlapChange::Off;
        if (c == kTutorialCentre.col && r != kTutorialCentre.row) step.fill.push_back(p);
      } else if (helpShow == 2 && isSudoku) {
        box = (r == 3 && c >= 3 && c <= 5) ? OverlapChange::On : OverlapChange::Off;
        if ((r == 4 || r == 5) && c >= 3 && c <= 5) step.fill.push_back(p);
      }
    }
  }
  if (helpShow == 1) {
    step.hintHide = kHintRowStep;
    step.hintShow = kHintColumnStep;
    step.HelpShow = 2;
  } else if (helpShow == 2) {
    step.hintHide = kHintColumnStep;
    if (isSudoku) step.hintShow = kHintGroupStep;
    step.HelpShow = 3;
  } else if (helpShow == 3 && isSudoku) {
    step.hintHide = kHintGroupStep;
    step.HelpShow = 4;
  }
  return step;
}

void applyTutorialStep(SquareBoard& board, const TutorialStep& step) {
  const size_t n = std::min(step.overlap.size(), board.cells().size());
  for (size_t i = 0; i < n; ++i) {
    SquareCell& cell = board.at(board.placeOfIndex(static_cast<int>(i)));
    // An occupied cell keeps its box off: a block dropped while the step was pending must not
    // become a cell that takes squares on top of its own.
    if (step.overlap[i] == OverlapChange::On && !cell.placedTag()) cell.overlapOn = true;
    if (step.overlap[i] == OverlapChange::Off) cell.overlapOn = false;
  }
  // Fill after the boxes: a filled cell's box is off whatever the step said.
  for (SquarePlace p : step.fill) Fill(board, p);
}

}  // namespace ninefold::rules
