// The hex board as plain data: which places of the axial array hold a cell, the cell identities
// and states, where each cell is drawn, and the four state changes every hex rule goes through.
// `HexaGridManager` keeps one `HexBoard` as the board's state and paints its cell nodes from it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace ninefold {

// An axial place (array row and column) or, in a block shape, an offset: `PieceAlignment.x`
// is the row offset and `PieceAlignment.y` the column offset.
struct HexAxial {
  int row = 0;
  int col = 0;
  constexpr bool operator==(const HexAxial&) const = default;
  constexpr HexAxial operator+(HexAxial o) const { return {row + o.row, col + o.col}; }
  constexpr HexAxial operator-(HexAxial o) const { return {row - o.row, col - o.col}; }
};

// Occupancy of a cell. The tag, `placedBlockId` and the overlap box of the cell node follow
// from it (see the mapping functions below). `Clearing` is the in-between state of a line
// clear: the cell already reads as free to the fit and line tests but still holds its square
// until the second step of the clear. `Hidden` is the "hidden" tag the fit test refuses.
enum class HexCellState : uint8_t { Free, Occupied, Clearing, Hidden };

// The parts of a `Piece` that hex rules read or write.
struct HexCell {
  int pieceId = 0;  // 1 upward in creation order; the cell node is named with it
  int rowId = -1;
  int colId = -1;
  HexCellState state = HexCellState::Free;
  bool isVisible = true;
  int grassCounts = 0;  // colour index 1..9 of the square it holds, 0 when none is known
  int obstacleId = -1;
  bool operator==(const HexCell&) const = default;
};

// The board size the profile's `row` asks for, or the fallback when it is unusable.
inline constexpr int kHexDefaultBoardSize = 9;
inline constexpr int kHexMinBoardSize = 5;
inline constexpr int kHexMaxBoardSize = 11;

struct HexBoardSizeChoice {
  int size = kHexDefaultBoardSize;
  bool fellBack = false;  // the caller logs `hexBoardSizeWarning(row)` when set
};

// The hex board's size: the profile's `row` is used only when it is an odd number from 5 to 11;
// anything else builds the 9-row board.
HexBoardSizeChoice validateHexBoardSize(int row);
std::string hexBoardSizeWarning(int row);

// The scale of the hex board's node and of a held block: 0.9 for the 7-row board, else 0.725.
float hexBoardScale(int boardSize);

// Distance between neighbouring cells along a row; a horizontal board always uses 88.
inline constexpr float kHexDefaultCellWidth = 88.f;
// Row pitch over cell width of the regular lattice (sqrt(3) / 2).
inline constexpr float kHexRowPitchFactor = 0.8660254f;

// Anchored position of a place relative to the board centre, y up (row 0 is the lowest row).
// Each row is shifted half a cell width against the one below it, so a constant column runs
// up and to the left and a constant row - column up and to the right.
nf::Vec2 hexCellPosition(HexAxial place, float cellWidth, int boardSize);
// The same lattice for a shape offset from its (0, 0) unit hex: the drawn layout of a block.
nf::Vec2 hexOffsetPosition(HexAxial offset, float cellWidth);

// Node tag, `placedBlockId`, overlap box and placed layer of a cell in each state.
const char* hexCellTag(HexCellState state);  // "Untagged", "placed" or "hidden"
int hexPlacedBlockId(HexCellState state);     // 1 while a square is held, else -1
bool hexOverlapBoxOn(HexCellState state);     // occupied cells refuse held blocks
bool hexPlacedLayerShown(HexCellState state);

// The cells of one board in an a x a axial array; a place (r, c) holds a cell exactly when
// |r - c| <= a / 2. Identities run 1 upward row by row from row 0, each row by rising column
// (61 cells on the 9-row board: 1 at (0, 0), 31 at (4, 4), 61 at (8, 8)).
class HexBoard {
 public:
  // Every cell starts free. An invalid size builds the 9-row board.
  explicit HexBoard(int boardSize = kHexDefaultBoardSize);

  int size() const { return size_; }
  int cellCount() const { return static_cast<int>(order_.size()); }
  bool insideArray(HexAxial p) const;
  bool exists(HexAxial p) const;

  HexCell* at(HexAxial p);  // null on empty places and outside the array
  const HexCell* at(HexAxial p) const;
  const HexCell* byId(int pieceId) const;
  // Every cell's place in creation order (the order cells join `listOfPieces`).
  const std::vector<HexAxial>& creationOrder() const { return order_; }
  // The existing neighbours of a place: east, north-east, north-west, west, south-west,
  // south-east.
  std::vector<HexAxial> neighbours(HexAxial p) const;

 private:
  int size_;
  std::vector<HexCell> cells_;  // size_ * size_, row-major; pieceId 0 on empty places
  std::vector<HexAxial> order_;
};

// The board of a screen whose cells are not built (or are gone): every place hidden and not
// visible, so none takes a square and none completes a line.
HexBoard absentHexBoard(int boardSize);

// The shared state changes of a cell. Each returns false and changes nothing when the cell
// does not exist or is not in a state the change applies to.
// Fill: a square without a colour (restored or seeded cells).
bool hexFill(HexBoard& board, HexAxial p);
// Drop: a square of a dropped block; `colorIndex` 1..9 is recorded, anything else leaves
// `grassCounts` as it was. Takes Free and Clearing cells: the overlap box of a released
// cell is on again, so a square can land there before the clear finishes.
bool hexDrop(HexBoard& board, HexAxial p, int colorIndex);
// Release: first step of a clear. Takes cells that hold a square (Occupied or Clearing).
bool hexRelease(HexBoard& board, HexAxial p);
// Clear: second step of a clear. Takes only cells still Clearing, so a square dropped onto
// a released cell during the wait is not wiped.
bool hexClear(HexBoard& board, HexAxial p);

}  // namespace ninefold
