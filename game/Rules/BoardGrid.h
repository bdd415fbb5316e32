// The square board as its saves hold it: two 9 x 9 grids of numbers, which cells are occupied
// and their colours. The progress files, the profile's saved boards and the rules that build a
// board from a save or snapshot one into it all use these two types.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

// A row's text, as the progress files hold it: nine decimal values, a "," after each of the
// first eight.
std::string gridRowText(const GridRow& row);
// Splits at ","; each part reads as a decimal integer, 0 when it is not one (an empty part
// too). False, leaving `out` as it was, unless there are exactly nine parts.
bool parseGridRow(std::string_view text, GridRow& out);

}  // namespace ninefold::rules
