// The nine block colours (`c1` .. `c9`) and the two names the game gives them: the colour code
// 101..109 of the offer record and the colour index 1..9 of cells and saved colour grids.
// Components paint from here; the drop handler takes a block's colour index from its code.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

namespace ninefold {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr bool operator==(const Rgba8&) const = default;
  constexpr nf::Color color() const { return nf::Color::rgba8(r, g, b, a); }
};

inline constexpr int kPaletteSize = 9;
inline constexpr int kFirstColorCode = 101;
inline constexpr int kLastColorCode = 109;

// Index 0 of the array is `c1` (colour index 1, code 101).
inline constexpr std::array<Rgba8, kPaletteSize> kPalette = {{
    {254, 99, 131, 255},   // c1
    {177, 255, 79, 255},   // c2
    {144, 145, 252, 255},  // c3
    {255, 225, 3, 255},    // c4
    {200, 129, 255, 255},  // c5
    {254, 147, 78, 255},   // c6
    {247, 140, 233, 255},  // c7
    {57, 253, 251, 255},   // c8
    {56, 239, 123, 255},   // c9
}};

// Every fitting block of the uncoloured (`isSudoku`) variant is drawn in this one colour.
inline constexpr Rgba8 kSudokuBlockColor = {42, 87, 180, 255};
// Alpha of an offered block that fits nowhere (greyed out, still pickable).
inline constexpr float kGreyedBlockAlpha = 0.3f;

constexpr bool isColorIndex(int index) { return index >= 1 && index <= kPaletteSize; }
constexpr bool isColorCode(int code) { return code >= kFirstColorCode && code <= kLastColorCode; }

// 101..109 -> 1..9; anything else -> 0 (no colour: the block keeps its template colour).
constexpr int colorIndexFromCode(int code) { return isColorCode(code) ? code - kFirstColorCode + 1 : 0; }
// 1..9 -> 101..109; anything else -> 0.
constexpr int colorCodeFromIndex(int index) { return isColorIndex(index) ? index + kFirstColorCode - 1 : 0; }

// `setColorBlock`: the colour of index 1..9; nothing for any other index (the cell keeps its
// colour and its `grassCounts`).
std::optional<Rgba8> paletteColor(int colorIndex);
std::optional<Rgba8> paletteColorOfCode(int colorCode);

}  // namespace ninefold
