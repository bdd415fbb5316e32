// The authored hex block set and its drawn layout.
#include "game/Templates/HexBlockTemplates.h"

#include <algorithm>

namespace ninefold {

// Row offsets go up the board, column offsets along a row; a constant column runs up and to
// the left, a constant row - column up and to the right (see hexCellPosition).
const std::vector<HexBlockTemplate>& hexBlocks() {
  static const std::vector<HexBlockTemplate> kBlocks = {
      {"HexGroup_Single", {{0, 0}}},
      {"HexGroup_Row2", {{0, 0}, {0, 1}}},
      {"HexGroup_Row3", {{0, 0}, {0, 1}, {0, 2}}},
      {"HexGroup_Row4", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
      {"HexGroup_LeftCross2", {{0, 0}, {1, 0}}},
      {"HexGroup_LeftCross3", {{0, 0}, {1, 0}, {2, 0}}},
      {"HexGroup_LeftCross4", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"HexGroup_RightCross2", {{0, 0}, {1, 1}}},
      {"HexGroup_RightCross3", {{0, 0}, {1, 1}, {2, 2}}},
      {"HexGroup_RightCross4", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      // Two along a row and one above between them.
      {"HexGroup_Triangle", {{0, 0}, {0, 1}, {1, 1}}},
      // The triangle with a fourth hex below between the two: two triangles sharing an edge.
      {"HexGroup_Rhombus", {{0, 0}, {0, 1}, {1, 1}, {-1, 0}}},
      // Along the row, then turning 60 degrees up to the right (and once more up to the left).
      {"HexGroup_Arc3", {{0, 0}, {0, 1}, {1, 2}}},
      {"HexGroup_Arc4", {{0, 0}, {0, 1}, {1, 2}, {2, 2}}},
      // A hex and its six neighbours.
      {"HexGroup_Flower", {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, -1}, {-1, 0}}},
  };
  return kBlocks;
}

const std::vector<std::vector<rules::PieceAlignment>>& hexBlockShapes() {
  static const std::vector<std::vector<rules::PieceAlignment>> shapes = [] {
    std::vector<std::vector<rules::PieceAlignment>> out;
    for (const HexBlockTemplate& t : hexBlocks()) {
      std::vector<rules::PieceAlignment>& shape = out.emplace_back();
      for (HexAxial o : t.piceseDetails) shape.push_back({o.row, o.col});
    }
    return out;
  }();
  return shapes;
}

std::vector<nf::Vec2> hexShapeLayout(const std::vector<HexAxial>& shape, float cellWidth) {
  std::vector<nf::Vec2> out;
  out.reserve(shape.size());
  for (HexAxial o : shape) out.push_back(hexOffsetPosition(o, cellWidth));
  return out;
}

nf::Vec2 hexShapeCentre(const std::vector<HexAxial>& shape, float cellWidth) {
  const std::vector<nf::Vec2> layout = hexShapeLayout(shape, cellWidth);
  if (layout.empty()) return {};
  nf::Vec2 lo = layout.front(), hi = layout.front();
  for (nf::Vec2 p : layout) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
}

}  // namespace ninefold
