// One line of cells found complete (a row, a column, a 3 x 3 group), or a group of cells the
// hex bomb clears together. The list does not own its cells; a cell gone before the line is
// cleared resolves to null and is passed over.
#pragma once
#include <cstdint>

#include "game/Scripts/Gameplay/Piece.h"

namespace ninefold {

struct GridPiecesRow {
  int32_t obstacleID = -1;
  int32_t rowID = -1;
  int32_t colId = -1;
  int32_t obstacleLayer = 0;
  int32_t blastPowerID = 0;  // 1 for a hex bomb group
  bool isSingleBlocker = false;
  PieceList PiecesObjects;
};

}  // namespace ninefold
