// The square board as its saves hold it: two 9 x 9 grids of numbers, which cells are occupied
// and their colours. The progress files, the profile's saved boards and the rules that build a
// board from a save or snapshot one into it all use these two types.
#pragma once
#include <array>
#include <cstdint>

namespace ninefold::rules {

inline constexpr int kGridRows = 9;
inline constexpr int kGridCols = 9;

// [row][column]: row i, value j is the square board's cell in row i, column j. Block grid:
// 0 free, 1 occupied, n >= 2 a daily counter cell; colour grid: 0 or 1..9. A value-initialised
// grid is all zero (a cleared save).
using GridRow = std::array<int32_t, kGridCols>;
using BoardGrid = std::array<GridRow, kGridRows>;

// One mode's pair: `BlockData` + `ColorData`, or `BlockData_Daily` + `ColorData_Daily`.
struct BoardGrids {
  BoardGrid blocks{};
  BoardGrid colors{};
  bool operator==(const BoardGrids&) const = default;
};

}  // namespace ninefold::rules
