// Square board storage and the cell state changes shared by placement, clearing, the bomb,
// construction and the tutorial.
#include "game/Rules/SquareBoard.h"

#include <cctype>
#include <climits>

#include "engine/core/Random.h"

namespace ninefold::rules {

// The returned callable holds `random` by reference, so the generator must outlive every copy of
// it, and a draw through one copy advances the sequence for the others.
UniformDraw drawFrom(nf::Random& random) {
  return [&random](int min, int maxExclusive) { return random.range(min, maxExclusive); };
}

const char* squareCellTag(const SquareCell& cell) { return cell.placedTag() ? "placed" : "Untagged"; }

nf::Vec2 squareCellPosition(int row, int col, int rows, int cols) {
  // Halving truncates toward zero; even sides shift by half a cell so the board stays centred.
  const float x = 100.f * static_cast<float>(col - cols / 2) + (cols % 2 == 0 ? 50.f : 0.f);
  // With 9 rows, row 0 gives 100 * (0 - 4) = -400 and row 8 gives 400; with 8 rows, row 0 gives
  // -400 + 50 = -350 and row 7 gives 350.
  const float y = 100.f * static_cast<float>(row - rows / 2) + (rows % 2 == 0 ? 50.f : 0.f);
  return {x, y};
}

SquareBoard::SquareBoard(int rows, int cols, SquareMode mode) : rows_(rows), cols_(cols), mode_(mode) {
  // One bad side replaces both, so 8 x 21 becomes 9 x 9. This must come before the resize and the
  // loop, because `index` multiplies by `cols_`.
  if (rows_ < 1 || rows_ > kSquareMaxSide || cols_ < 1 || cols_ > kSquareMaxSide) {
    rows_ = kSquareRows;
    cols_ = kSquareCols;
  }
  cells_.resize(static_cast<size_t>(rows_ * cols_));
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < cols_; ++c) {
      SquareCell& cell = at({r, c});
      cell.pieceId = squarePieceId(r, c, cols_);
      cell.rowId = r;
      cell.colId = c;
      cell.adjunctsGroupId = mode_.isSudoku ? GetAdjacentGroupID(r, c) : -1;
    }
  }
}

const SquareCell* SquareBoard::byId(int pieceId) const {
  // Identities start at 1 while the vector starts at 0: on the 9 x 9 board 81 reads `cells_[80]`,
  // and 0 or 82 gives null.
  if (pieceId < 1 || pieceId > cellCount()) return nullptr;
  return &cells_[static_cast<size_t>(pieceId - 1)];
}

std::optional<SquarePlace> SquareBoard::placeOfId(int pieceId) const {
  if (pieceId < 1 || pieceId > cellCount()) return std::nullopt;
  return placeOfIndex(pieceId - 1);
}

int SquareBoard::occupiedCount() const {
  int n = 0;
  for (const SquareCell& c : cells_) n += c.placedTag() ? 1 : 0;
  return n;
}

SquareBoard absentSquareBoard(SquareMode mode) {
  SquareBoard board(kSquareRows, kSquareCols, mode);
  for (int r = 0; r < board.rows(); ++r) {
    for (int c = 0; c < board.cols(); ++c) {
      // The state stays Free. Neither flag stops `Fill` or `Drop`, which look only at the state.
      board.at({r, c}).isVisible = false;
      board.at({r, c}).overlapOn = false;
    }
  }
  return board;
}

bool Fill(SquareBoard& board, SquarePlace p) {
  SquareCell* cell = board.find(p);
  // A Clearing cell passes and becomes Occupied again. The counter is left alone, so a caller may
  // set it before or after the fill.
  if (!cell || cell->state == SquareCellState::Occupied) return false;
  cell->state = SquareCellState::Occupied;
  cell->overlapOn = false;
  return true;
}

bool Drop(SquareBoard& board, SquarePlace p, int colorIndex) {
  SquareCell* cell = board.find(p);
  if (!cell || cell->state == SquareCellState::Occupied) return false;
  // A square landing on a cell still clearing takes the cell over: its old square is gone.
  cell->dailyCounter = 0;
  cell->state = SquareCellState::Occupied;
  cell->overlapOn = false;
  // The result is ignored on purpose of the rule for uncoloured squares: the drop still succeeds
  // and the cell keeps its earlier colour index.
  setColorBlock(*cell, colorIndex);
  return true;
}

bool Release(SquareBoard& board, SquarePlace p) {
  SquareCell* cell = board.find(p);
  // A second release finds the cell Clearing and returns false, so one square is released only
  // once. Its counter stays until `Clear` or `Drop` resets it.
  if (!cell || cell->state != SquareCellState::Occupied) return false;
  cell->state = SquareCellState::Clearing;
  cell->overlapOn = true;
  return true;
}

bool Clear(SquareBoard& board, SquarePlace p) {
  SquareCell* cell = board.find(p);
  // An Occupied cell is accepted without a prior `Release`, which `MegaBlast` relies on.
  // `grassCounts` keeps its old value in the free cell.
  if (!cell || cell->state == SquareCellState::Free) return false;
  cell->state = SquareCellState::Free;
  cell->overlapOn = true;
  cell->dailyCounter = 0;
  return true;
}

bool setColorBlock(SquareCell& cell, int colorIndex) {
  if (colorIndex < 1 || colorIndex > 9) return false;
  cell.grassCounts = colorIndex;
  return true;
}

std::optional<int> parseInt32(std::string_view text) {
  size_t i = 0, end = text.size();
  while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  if (i == end) return std::nullopt;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  if (i == end) return std::nullopt;
  long long value = 0;
  for (; i < end; ++i) {
    const char ch = text[i];
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
    // Checking after each digit keeps the next multiplication far inside `long long`. The extra 1
    // lets 2147483648 through for the negative case; the range test below then refuses it without
    // a minus sign.
    if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace ninefold::rules
