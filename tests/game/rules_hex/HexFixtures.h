// Small board fixtures shared by the hex rule tests.
#pragma once
#include <algorithm>
#include <vector>

#include "game/Rules/HexBoard.h"
#include "game/Rules/HexLines.h"

namespace ninefold::test {

inline void occupy(HexBoard& board, const std::vector<HexAxial>& cells) {
  for (HexAxial p : cells) hexFill(board, p);
}

inline void occupyAll(HexBoard& board) { occupy(board, board.creationOrder()); }

// Every cell of a board row, by rising column.
inline std::vector<HexAxial> boardRow(const HexBoard& board, int row) {
  std::vector<HexAxial> out;
  for (HexAxial p : board.creationOrder())
    if (p.row == row) out.push_back(p);
  return out;
}

inline std::vector<HexAxial> without(std::vector<HexAxial> cells, HexAxial p) {
  cells.erase(std::remove(cells.begin(), cells.end(), p), cells.end());
  return cells;
}

inline int countState(const HexBoard& board, HexCellState s) {
  int n = 0;
  for (HexAxial p : board.creationOrder()) n += board.at(p)->state == s;
  return n;
}

// A drop as the drag-and-drop does it: Drop each cell, find the lines, run both steps of
// every clear. Returns the points of each report in order.
inline std::vector<int> dropAndClear(HexBoard& board, const std::vector<HexAxial>& cells) {
  for (HexAxial p : cells) hexDrop(board, p, 1);
  std::vector<HexLineClear> pending = OnMakeBlast(board, CheckForPlacedHex(board, cells));
  std::vector<int> reports;
  for (const HexLineClear& l : pending) reports.push_back(BlastBlocksClear(board, l).points);
  return reports;
}

}  // namespace ninefold::test
