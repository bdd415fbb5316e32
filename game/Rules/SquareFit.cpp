// The square fit test is the hot path of the move check (three blocks, every anchor), so it
// reads the cell array directly and stops at the first blocked square.
#include "game/Rules/SquareFit.h"

#include <algorithm>

#include "game/Rules/SessionRules.h"

namespace ninefold::rules {

// Every question here comes down to one per-cell test, repeated over the squares of a shape or a
// drop. The anchor searches scan the board row by row and run the whole shape test at each
// candidate, and the move check runs such a search once per offered block and folds the answers
// into one verdict. The board is only read, so a result holds just until its cells next change.
bool canTakeSquare(const SquareBoard& board, SquarePlace p) {
  const SquareCell* cell = board.find(p);
  return cell && cell->isVisible && !cell->placedTag();
}

std::vector<SquarePlace> placementCells(SquareShape shape, SquarePlace anchor) {
  std::vector<SquarePlace> out;
  out.reserve(shape.size());
  // The offset's `x` moves along rows and its `y` along columns: offset (1, 2) at anchor (3, 4)
  // covers row 4, column 6.
  for (const PieceAlignment& a : shape) out.push_back({anchor.row + a.x, anchor.col + a.y});
  return out;
}

bool fitsAt(const SquareBoard& board, SquareShape shape, SquarePlace anchor) {
  if (shape.empty()) return false;
  for (const PieceAlignment& a : shape) {
    if (!canTakeSquare(board, {anchor.row + a.x, anchor.col + a.y})) return false;
  }
  return true;
}

std::optional<SquarePlace> findFit(const SquareBoard& board, SquareShape shape) {
  if (shape.empty()) return std::nullopt;
  for (int r = 0; r < board.rows(); ++r) {
    for (int c = 0; c < board.cols(); ++c) {
      if (canTakeSquare(board, {r, c}) && fitsAt(board, shape, {r, c})) return SquarePlace{r, c};
    }
  }
  return std::nullopt;
}

bool CheckForMultipleRowPices(const SquareBoard& board, SquareShape shape) { return findFit(board, shape).has_value(); }

std::vector<SquarePlace> fittingAnchors(const SquareBoard& board, SquareShape shape) {
  std::vector<SquarePlace> out;
  if (shape.empty()) return out;
  for (int r = 0; r < board.rows(); ++r) {
    for (int c = 0; c < board.cols(); ++c) {
      if (canTakeSquare(board, {r, c}) && fitsAt(board, shape, {r, c})) out.push_back({r, c});
    }
  }
  return out;
}

bool canDropOn(const SquareBoard& board, std::span<const SquarePlace> cells, int unitSquares) {
  if (unitSquares <= 0 || static_cast<int>(cells.size()) != unitSquares) return false;
  for (size_t i = 0; i < cells.size(); ++i) {
    // The free-cell test comes first because it also rejects places outside the board, so `at` is
    // reached only for a cell that exists.
    if (!canTakeSquare(board, cells[i]) || !board.at(cells[i]).overlapOn) return false;
    for (size_t j = 0; j < i; ++j) {
      // A repeated cell would satisfy the count above: (0, 0), (0, 0), (0, 1) has three entries
      // for a three-square block but covers two cells.
      if (cells[j] == cells[i]) return false;
    }
  }
  return true;
}

MoveCheck CheckForNextMove(const SquareBoard& board, std::span<const std::vector<PieceAlignment>> offered,
                           int dailyProgress) {
  MoveCheck out;
  out.blocks.reserve(offered.size());
  bool movePossible = false;
  for (const std::vector<PieceAlignment>& shape : offered) {
    if (shape.empty()) {
      out.blocks.push_back(TrayBlockFit::EmptyShape);
      movePossible = true;
    } else if (CheckForMultipleRowPices(board, shape)) {
      out.blocks.push_back(TrayBlockFit::Fits);
      movePossible = true;
    } else {
      out.blocks.push_back(TrayBlockFit::NoFit);
    }
  }
  // Tested before the daily goal, so a daily game whose goal is reached still ends as GameOver
  // when nothing fits.
  if (!movePossible) {
    out.outcome = MoveCheckOutcome::GameOver;
  } else if (board.mode().isDaily && dailyGoalReached(dailyProgress)) {
    out.outcome = MoveCheckOutcome::DailyComplete;
  } else {
    out.outcome = MoveCheckOutcome::Play;
  }
  return out;
}

}  // namespace ninefold::rules
