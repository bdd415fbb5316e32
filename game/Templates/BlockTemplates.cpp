// The authored square block set. Numbers 1-6 and 13-18 are the easy blocks, 7-11, 19-26 and 31
// the medium ones, 12, 27-30 and 32-34 the hard ones and 35-44 the extreme ones; the tutorial
// relies on number 1 (three in a row) and number 13 (a single square).
#include "game/Templates/BlockTemplates.h"

#include <algorithm>

namespace ninefold {
namespace {

using Shape = std::vector<rules::PieceAlignment>;

std::vector<SquareBlockTemplate> build() {
  // Offsets as (row, column); row 1 is one row up. Kept inside the function so the set is
  // complete even when another file's static data asks for it first.
  const Shape kShapes[kSquareTemplateCount] = {
    // 1-6 easy
    {{0, 0}, {0, 1}, {0, 2}},  // 1 three in a row
    {{0, 0}, {1, 0}, {2, 0}},  // 2 three in a column
    {{0, 0}, {0, 1}},          // 3 two in a row
    {{0, 0}, {1, 0}},          // 4 two in a column
    {{0, 0}, {1, 1}},          // 5 diagonal pair rising
    {{0, 0}, {1, -1}},         // 6 diagonal pair falling
    // 7-11 medium
    {{0, 0}, {0, 1}, {0, 2}, {0, 3}},  // 7 four in a row
    {{0, 0}, {1, 0}, {2, 0}, {3, 0}},  // 8 four in a column
    {{0, 0}, {0, 1}, {0, 2}, {1, 1}},  // 9 T pointing up
    {{0, 0}, {0, 1}, {0, 2}, {-1, 1}}, // 10 T pointing down
    {{0, 0}, {1, 0}, {2, 0}, {1, 1}},  // 11 T pointing right
    // 12 hard
    {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}},  // 12 five in a row
    // 13-18 easy
    {{0, 0}},                          // 13 single square
    {{0, 0}, {0, 1}, {1, 0}, {1, 1}},  // 14 2 x 2 square
    {{0, 0}, {1, 0}, {0, 1}},          // 15 small corner, open up-right
    {{0, 0}, {0, 1}, {1, 1}},          // 16 small corner, open up-left
    {{0, 0}, {1, 0}, {1, 1}},          // 17 small corner, open down-right
    {{0, 0}, {1, 0}, {1, -1}},         // 18 small corner, open down-left
    // 19-26 medium
    {{0, 0}, {1, 0}, {2, 0}, {1, -1}},  // 19 T pointing left
    {{0, 0}, {1, 0}, {2, 0}, {0, 1}},   // 20 L
    {{0, 0}, {0, 1}, {0, 2}, {1, 2}},   // 21 L lying
    {{0, 0}, {1, 0}, {2, 0}, {0, -1}},  // 22 J
    {{0, 0}, {0, 1}, {0, 2}, {1, 0}},   // 23 J lying
    {{0, 0}, {0, 1}, {1, 1}, {1, 2}},   // 24 S lying
    {{0, 0}, {1, 0}, {1, -1}, {2, -1}}, // 25 S standing
    {{0, 0}, {0, 1}, {-1, 1}, {-1, 2}}, // 26 Z lying
    // 27-30 hard
    {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},   // 27 five in a column
    {{0, 0}, {1, -1}, {1, 0}, {1, 1}, {2, 0}},  // 28 plus
    {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}},   // 29 U open up
    {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}},   // 30 big corner, open up-right
    // 31 medium
    {{0, 0}, {1, 0}, {1, 1}, {2, 1}},  // 31 Z standing
    // 32-34 hard
    {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}},   // 32 big corner, open up-left
    {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}},   // 33 big corner, open down-right
    {{0, 0}, {1, 0}, {2, 0}, {2, -1}, {2, -2}}, // 34 big corner, open down-left
    // 35-44 extreme
    {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}},  // 35 3 x 3 square
    {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}},  // 36 2 x 3, lying
    {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}},  // 37 3 x 2, standing
    {{0, 0}, {1, 1}, {2, 2}},                          // 38 diagonal of three, rising
    {{0, 0}, {1, -1}, {2, -2}},                        // 39 diagonal of three, falling
    {{0, 0}, {0, 2}, {1, 1}, {2, 0}, {2, 2}},          // 40 diagonal X
    {{0, 0}, {0, 1}, {0, 2}, {-1, 1}, {-2, 1}},        // 41 big T, stem down
    {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}},          // 42 big T, stem up
    {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {1, 2}},          // 43 big T, stem right
    {{0, 0}, {1, 0}, {2, 0}, {1, -1}, {1, -2}},        // 44 big T, stem left
  };
  std::vector<SquareBlockTemplate> out;
  out.reserve(kSquareTemplateCount);
  for (int i = 0; i < kSquareTemplateCount; ++i) {
    out.push_back({"SquareGroup" + std::to_string(i + 1), kShapes[i]});
  }
  return out;
}

}  // namespace

const std::vector<SquareBlockTemplate>& squareBlockTemplates() {
  static const std::vector<SquareBlockTemplate> templates = build();
  return templates;
}

const std::vector<std::vector<rules::PieceAlignment>>& squareBlockShapes() {
  static const std::vector<std::vector<rules::PieceAlignment>> shapes = [] {
    std::vector<std::vector<rules::PieceAlignment>> out;
    for (const SquareBlockTemplate& t : squareBlockTemplates()) out.push_back(t.piceseDetails);
    return out;
  }();
  return shapes;
}

std::vector<nf::Vec2> squareShapeLayout(const std::vector<rules::PieceAlignment>& shape, float cellSize) {
  std::vector<nf::Vec2> out;
  out.reserve(shape.size());
  for (const rules::PieceAlignment& a : shape) {
    out.push_back({static_cast<float>(a.y) * cellSize, static_cast<float>(a.x) * cellSize});
  }
  return out;
}

nf::Vec2 squareShapeCentre(const std::vector<rules::PieceAlignment>& shape, float cellSize) {
  if (shape.empty()) return {};
  int minR = shape[0].x, maxR = shape[0].x, minC = shape[0].y, maxC = shape[0].y;
  for (const rules::PieceAlignment& a : shape) {
    minR = std::min(minR, a.x);
    maxR = std::max(maxR, a.x);
    minC = std::min(minC, a.y);
    maxC = std::max(maxC, a.y);
  }
  return {static_cast<float>(minC + maxC) * cellSize / 2.f, static_cast<float>(minR + maxR) * cellSize / 2.f};
}

ShapeExtent squareShapeExtent(const std::vector<rules::PieceAlignment>& shape) {
  if (shape.empty()) return {};
  int minR = shape[0].x, maxR = shape[0].x, minC = shape[0].y, maxC = shape[0].y;
  for (const rules::PieceAlignment& a : shape) {
    minR = std::min(minR, a.x);
    maxR = std::max(maxR, a.x);
    minC = std::min(minC, a.y);
    maxC = std::max(maxC, a.y);
  }
  return {maxR - minR + 1, maxC - minC + 1};
}

}  // namespace ninefold
