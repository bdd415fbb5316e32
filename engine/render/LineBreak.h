// Where a wrapped line may end inside text that has no spaces between its words: the rules the
// wrapper follows for Japanese and Chinese, and the ones that keep Korean and Latin words whole.
#pragma once
#include <string_view>

namespace nf {

// U+200B ZERO WIDTH SPACE: a break opportunity a translator writes between words; never drawn.
inline constexpr char32_t kSoftBreak = 0x200B;

// What one paragraph says about itself: kana make it Japanese; a U+200B anywhere means its
// writer marked where it may break, so a run of ideographs breaks only at those marks.
struct BreakContext {
  bool japanese = false;
  bool marked = false;
};
BreakContext breakContextOf(std::string_view paragraph);

// Whether a line may end between two adjacent characters that are neither spaces nor U+200B.
bool mayBreakBetween(char32_t before, char32_t after, const BreakContext& context);

}  // namespace nf
