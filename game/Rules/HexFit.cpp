// The hex fit test and the move check over the offered blocks.
#include "game/Rules/HexFit.h"

namespace ninefold {

bool hexCanTakeSquare(const HexBoard& board, HexAxial p) {
  const HexCell* cell = board.at(p);
  return cell && cell->state != HexCellState::Occupied && cell->state != HexCellState::Hidden;
}

bool hexFitsAt(const HexBoard& board, std::span<const HexAxial> shape, HexAxial anchor) {
  if (shape.empty()) return false;
  for (HexAxial o : shape)
    if (!hexCanTakeSquare(board, anchor + o)) return false;
  return true;
}

std::optional<HexAxial> findHexFit(const HexBoard& board, std::span<const HexAxial> shape) {
  if (shape.empty()) return std::nullopt;
  // Anchoring on the first square rather than on the (0, 0) offset finds a fit for a shape
  // that does not start at (0, 0) too; for every hex template the two are the same.
  for (HexAxial p : board.creationOrder()) {
    if (!hexCanTakeSquare(board, p)) continue;
    const HexAxial anchor = p - shape.front();
    if (hexFitsAt(board, shape, anchor)) return anchor;
  }
  return std::nullopt;
}

bool CheckForMultipleRowPices(const HexBoard& board, std::span<const HexAxial> shape) {
  return findHexFit(board, shape).has_value();
}

HexMoveCheck hexMoveCheck(const HexBoard& board,
                          std::span<const std::vector<HexAxial>> offeredShapes) {
  HexMoveCheck check;
  for (const std::vector<HexAxial>& shape : offeredShapes) {
    HexTrayBlockFit fit = HexTrayBlockFit::EmptyShape;
    if (!shape.empty()) fit = CheckForMultipleRowPices(board, shape) ? HexTrayBlockFit::Fits
                                                                     : HexTrayBlockFit::NoFit;
    if (fit != HexTrayBlockFit::NoFit) check.movePossible = true;
    check.blocks.push_back(fit);
  }
  return check;
}

}  // namespace ninefold
