// Construction data, layout and cell state changes of the hex board.
#include "game/Rules/HexBoard.h"

#include <cstdlib>

namespace ninefold {

// Builds a hexagon of cells inside a square array and moves single cells through their states.
// hexFill or hexDrop makes a free cell occupied, hexRelease turns it to clearing, and hexClear
// frees it again. Array entries outside the hexagon have `pieceId` 0, which at() reports as null,
// so the state changes refuse them. An odd size is required so that the board has a middle row and
// column.
HexBoardSizeChoice validateHexBoardSize(int row) {
  if (row >= kHexMinBoardSize && row <= kHexMaxBoardSize && row % 2 != 0) return {row, false};
  return {kHexDefaultBoardSize, true};
}

std::string hexBoardSizeWarning(int row) {
  return "Hex board size " + std::to_string(row) + " is not an odd number from " +
         std::to_string(kHexMinBoardSize) + " to " + std::to_string(kHexMaxBoardSize) +
         "; building " + std::to_string(kHexDefaultBoardSize) + " rows";
}

float hexBoardScale(int boardSize) { return boardSize == 7 ? 0.9f : 0.725f; }

// Each further row shifts half a cell to the left: with a width of 100, offset row 1, column 1
// gives x = 100 - 50 = 50.
nf::Vec2 hexOffsetPosition(HexAxial offset, float cellWidth) {
  return {cellWidth * (static_cast<float>(offset.col) - static_cast<float>(offset.row) * 0.5f),
          cellWidth * kHexRowPitchFactor * static_cast<float>(offset.row)};
}

nf::Vec2 hexCellPosition(HexAxial place, float cellWidth, int boardSize) {
  // With 7 rows `h` is 3, so the cell in row 3, column 3 lands on the origin.
  const int h = boardSize / 2;
  return hexOffsetPosition({place.row - h, place.col - h}, cellWidth);
}

const char* hexCellTag(HexCellState state) {
  switch (state) {
    case HexCellState::Occupied: return "placed";
    case HexCellState::Hidden: return "hidden";
    case HexCellState::Free:
    case HexCellState::Clearing: break;
  }
  return "Untagged";
}

int hexPlacedBlockId(HexCellState state) {
  return state == HexCellState::Occupied || state == HexCellState::Clearing ? 1 : -1;
}

// A clearing cell already counts as open here, although hexPlacedBlockId still reports its block;
// hexDrop accepts such a cell too.
bool hexOverlapBoxOn(HexCellState state) { return state != HexCellState::Occupied; }

bool hexPlacedLayerShown(HexCellState state) { return hexPlacedBlockId(state) == 1; }

HexBoard::HexBoard(int boardSize) : size_(validateHexBoardSize(boardSize).size) {
  cells_.resize(static_cast<size_t>(size_ * size_));
  const int h = size_ / 2;
  int nextId = 1;  // `u_id`
  for (int r = 0; r < size_; ++r) {
    for (int c = 0; c < size_; ++c) {
      // This cuts off two corners: with 7 rows, row 0 keeps columns 0 to 3 and row 3 keeps all
      // seven, 37 cells in total.
      if (std::abs(r - c) > h) continue;
      HexCell& cell = cells_[static_cast<size_t>(r * size_ + c)];
      cell.pieceId = nextId++;
      cell.rowId = r;
      cell.colId = c;
      order_.push_back({r, c});
    }
  }
}

bool HexBoard::insideArray(HexAxial p) const {
  return p.row >= 0 && p.col >= 0 && p.row < size_ && p.col < size_;
}

bool HexBoard::exists(HexAxial p) const { return at(p) != nullptr; }

const HexCell* HexBoard::at(HexAxial p) const {
  if (!insideArray(p)) return nullptr;
  const HexCell& cell = cells_[static_cast<size_t>(p.row * size_ + p.col)];
  return cell.pieceId == 0 ? nullptr : &cell;
}

HexCell* HexBoard::at(HexAxial p) {
  return const_cast<HexCell*>(static_cast<const HexBoard*>(this)->at(p));
}

// Ids start at 1 in creation order, so id n is entry n - 1 of `order_`.
const HexCell* HexBoard::byId(int pieceId) const {
  if (pieceId < 1 || pieceId > cellCount()) return nullptr;
  return at(order_[static_cast<size_t>(pieceId - 1)]);
}

// Missing neighbours are left out, so at the rim a position in the result does not tell the
// direction.
std::vector<HexAxial> HexBoard::neighbours(HexAxial p) const {
  static constexpr HexAxial kSteps[] = {{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, -1}, {-1, 0}};
  std::vector<HexAxial> out;
  if (!exists(p)) return out;
  for (HexAxial s : kSteps)
    if (exists(p + s)) out.push_back(p + s);
  return out;
}

HexBoard absentHexBoard(int boardSize) {
  HexBoard board(boardSize);
  for (HexAxial p : board.creationOrder()) {
    board.at(p)->state = HexCellState::Hidden;
    board.at(p)->isVisible = false;
  }
  return board;
}

bool hexFill(HexBoard& board, HexAxial p) {
  HexCell* cell = board.at(p);
  if (!cell || cell->state != HexCellState::Free) return false;
  cell->state = HexCellState::Occupied;
  return true;
}

bool hexDrop(HexBoard& board, HexAxial p, int colorIndex) {
  HexCell* cell = board.at(p);
  // A clearing cell may be filled again; hexClear then refuses it, so a late second step can't
  // remove the new square.
  if (!cell || (cell->state != HexCellState::Free && cell->state != HexCellState::Clearing))
    return false;
  cell->state = HexCellState::Occupied;
  // An index outside 1 to 9 leaves the earlier `grassCounts` in place.
  if (colorIndex >= 1 && colorIndex <= 9) cell->grassCounts = colorIndex;
  return true;
}

bool hexRelease(HexBoard& board, HexAxial p) {
  HexCell* cell = board.at(p);
  // A cell already clearing passes as well, so releasing it twice returns true and changes
  // nothing.
  if (!cell || hexPlacedBlockId(cell->state) != 1) return false;
  cell->state = HexCellState::Clearing;
  return true;
}

bool hexClear(HexBoard& board, HexAxial p) {
  HexCell* cell = board.at(p);
  if (!cell || cell->state != HexCellState::Clearing) return false;
  cell->state = HexCellState::Free;
  cell->obstacleId = -1;
  return true;
}

}  // namespace ninefold
