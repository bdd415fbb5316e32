// One unit square of a block shape as an offset from the anchor cell: `x` rows, `y` columns.
// The same type the board rules work with, so a block's `piceseDetails` go to them unchanged.
#pragma once
#include "game/Rules/SquareBoard.h"

namespace ninefold {

using PieceAlignment = rules::PieceAlignment;

}  // namespace ninefold
