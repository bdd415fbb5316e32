// Palette look-ups; the table itself is constant data in the header.
#include "game/Templates/Palette.h"

namespace ninefold {

std::optional<Rgba8> paletteColor(int colorIndex) {
  if (!isColorIndex(colorIndex)) return std::nullopt;
  return kPalette[static_cast<size_t>(colorIndex - 1)];
}

std::optional<Rgba8> paletteColorOfCode(int colorCode) { return paletteColor(colorIndexFromCode(colorCode)); }

}  // namespace ninefold
