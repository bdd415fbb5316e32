// The square board as plain data: the cells of a rows x columns array with their identities,
// 3 x 3 groups, occupancy and daily counters, and the four state changes every square rule goes
// through. `SquareGridManager` keeps one `SquareBoard` as the board's state and paints its cell
// nodes (`Piece`) from it; every square rule reads and writes this data only.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace nf {
class Random;
}

namespace ninefold::rules {

// One unit square of a block shape: `x` is added to the anchor's row, `y` to its column.
// `PieceManager.piceseDetails` is a list of these.
struct PieceAlignment {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const PieceAlignment&) const = default;
};

// A place of the board array: row 0 is the lowest row, column 0 the leftmost.
struct SquarePlace {
  int row = 0;
  int col = 0;
  constexpr bool operator==(const SquarePlace&) const = default;
};

// The uniform integer source of offers and daily counters: returns min .. maxExclusive - 1
// (and min when the range is empty). Tests script it; the game binds `nf::Random`.
using UniformDraw = std::function<int(int min, int maxExclusive)>;
UniformDraw drawFrom(nf::Random& random);

inline constexpr int kSquareRows = 9;
inline constexpr int kSquareCols = 9;
// `PiecesArray` starts 20 x 20: the largest board the construction accepts.
inline constexpr int kSquareMaxSide = 20;

// Occupancy of a cell. The tag, `placedBlockId` and the overlap box follow from it.
// `Clearing` is the in-between state of a line clear: the tag already reads "Untagged" (free
// to the fit and line tests) while `placedBlockId` still reads 1 (occupied to the clear).
enum class SquareCellState : uint8_t { Free, Occupied, Clearing };

// The parts of a `Piece` that square rules read or write.
struct SquareCell {
  int pieceId = 0;  // r * columns + c + 1; the cell node is named with it
  int rowId = -1;
  int colId = -1;
  int adjunctsGroupId = -1;  // 0..8 with `isSudoku`, -1 otherwise
  SquareCellState state = SquareCellState::Free;
  // The overlap box. Fill and Drop switch it off, Release switches it on; the tutorial also
  // switches free cells off so that only its target cells take a square.
  bool overlapOn = true;
  bool isVisible = true;
  // The daily counter shown by the "bomb" text of the placed layer; 0 while it is hidden.
  int dailyCounter = 0;
  int grassCounts = 0;  // colour index 1..9 of the square it holds, 0 when none is known

  bool placedTag() const { return state == SquareCellState::Occupied; }  // tag "placed"
  int placedBlockId() const { return state == SquareCellState::Free ? -1 : 1; }
  bool counterShown() const { return dailyCounter > 0; }
  bool operator==(const SquareCell&) const = default;
};

const char* squareCellTag(const SquareCell& cell);  // "placed" or "Untagged"

// The two profile switches the board's rules depend on.
struct SquareMode {
  bool isSudoku = false;  // 3 x 3 groups count as lines
  bool isDaily = false;   // daily challenge: counter cells and "DailyProgress"
};

// `pieceId` of a cell: r * columns + c + 1 (1..81 on the 9 x 9 board).
constexpr int squarePieceId(int row, int col, int cols) { return row * cols + col + 1; }

// The 3 x 3 group of a cell: 3 * (row / 3) + (col / 3) inside 0..8, else -1. Groups 0..2
// form the lowest band, left to right.
constexpr int GetAdjacentGroupID(int row, int col) {
  return (row >= 0 && row <= 8 && col >= 0 && col <= 8) ? 3 * (row / 3) + col / 3 : -1;
}

// Anchored position of a cell in board units: 100 per cell, centred, y up.
nf::Vec2 squareCellPosition(int row, int col, int rows, int cols);

class SquareBoard {
 public:
  // Every cell starts free with its identity and, with `isSudoku`, its group. A side outside
  // 1..20 builds the 9 x 9 board.
  explicit SquareBoard(int rows = kSquareRows, int cols = kSquareCols, SquareMode mode = {});

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  int cellCount() const { return rows_ * cols_; }
  const SquareMode& mode() const { return mode_; }
  bool inside(SquarePlace p) const { return p.row >= 0 && p.row < rows_ && p.col >= 0 && p.col < cols_; }

  SquareCell& at(SquarePlace p) { return cells_[index(p)]; }
  const SquareCell& at(SquarePlace p) const { return cells_[index(p)]; }
  SquareCell* find(SquarePlace p) { return inside(p) ? &at(p) : nullptr; }
  const SquareCell* find(SquarePlace p) const { return inside(p) ? &at(p) : nullptr; }
  const SquareCell* byId(int pieceId) const;
  std::optional<SquarePlace> placeOfId(int pieceId) const;
  // Creation order (`listOfPieces`): row by row from row 0, each row by rising column.
  const std::vector<SquareCell>& cells() const { return cells_; }
  SquarePlace placeOfIndex(int i) const { return {i / cols_, i % cols_}; }

  int occupiedCount() const;

 private:
  size_t index(SquarePlace p) const { return static_cast<size_t>(p.row * cols_ + p.col); }
  int rows_;
  int cols_;
  SquareMode mode_;
  std::vector<SquareCell> cells_;
};

// The board of a screen whose cells are not built (or are gone): 9 x 9 places, each absent
// (not visible, box off), so none takes a square and none keeps a line from completing.
SquareBoard absentSquareBoard(SquareMode mode);

// The shared state changes of a cell. Each returns false and changes nothing when the place is
// outside the board or the cell is not in a state the change applies to.
// Fill: board construction, continued games, counter cells and tutorial pre-fills.
bool Fill(SquareBoard& board, SquarePlace p);
// Drop: a square of a dropped block. `colorIndex` 1..9 is recorded in `grassCounts`; anything
// else (the uncoloured variant) leaves it. Takes Free and Clearing cells: a released cell's box
// is on again, so a square may land there before the clear finishes.
bool Drop(SquareBoard& board, SquarePlace p, int colorIndex);
// Release: first step of a line clear (Occupied -> Clearing).
bool Release(SquareBoard& board, SquarePlace p);
// Clear: the square leaves the cell (Occupied or Clearing -> Free, counter hidden).
bool Clear(SquareBoard& board, SquarePlace p);

// Paints a cell: records colour 1..9 in `grassCounts`; any other index changes
// nothing. Returns whether it painted.
bool setColorBlock(SquareCell& cell, int colorIndex);

// A decimal 32-bit integer as the game's saved texts hold it (surrounding blanks and a sign
// allowed). Empty, malformed and out-of-range texts give nothing.
std::optional<int> parseInt32(std::string_view text);

}  // namespace ninefold::rules
