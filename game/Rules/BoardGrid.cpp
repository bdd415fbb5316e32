// The text form of a saved grid's row, shared by the progress files and the profile's boards.
#include "game/Rules/BoardGrid.h"

#include "game/Rules/SquareBoard.h"

namespace ninefold::rules {

std::string gridRowText(const GridRow& row) {
  std::string out;
  for (int j = 0; j < kGridCols; ++j) {
    out += std::to_string(row[static_cast<size_t>(j)]);
    if (j < kGridCols - 1) out += ',';
  }
  return out;
}

bool parseGridRow(std::string_view text, GridRow& out) {
  GridRow row{};
  size_t part = 0, start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    const std::string_view piece =
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (part == row.size()) return false;
    row[part++] = parseInt32(piece).value_or(0);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (part != row.size()) return false;
  out = row;
  return true;
}

}  // namespace ninefold::rules
