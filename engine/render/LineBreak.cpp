// Line-break rules for text without spaces between words.
//
// The game wraps short interface texts in 24 languages, on the desktop and in the browser, with
// no ICU and no word dictionary (a dictionary segmenter weighs megabytes, more than the fonts it
// would serve). So breaks come from rules over character classes, plus marks in the texts:
// - Everywhere: no line starts with closing punctuation, a small kana, the long-vowel mark or an
//   iteration mark, and none ends with opening punctuation (the usual kinsoku rules).
// - A run of Latin letters and digits, and anything touching it ("96%に", "レベル5"), stays whole.
// - Korean breaks only at its spaces, as its words are spaced.
// - Japanese (a paragraph with kana) breaks at phrase edges: hiragana stays with what comes
//   before it (okurigana with their kanji, particles with their word: "遊んでね", "ブロックを"),
//   a katakana run and a kanji run stay whole ("ヘックス", "盤面"), so a line ends where a word
//   of kanji or katakana starts after hiragana, or after punctuation.
// - Chinese words cannot be found by rules: a paragraph that carries U+200B between its words
//   breaks between ideographs only at those marks; one without marks may break between any two
//   ideographs, the traditional rule of Chinese typesetting.
#include "engine/render/LineBreak.h"

#include <cstddef>

#include "engine/render/Font.h"

namespace nf {
namespace {

enum class Kind { Other, Hiragana, Katakana, Han, Hangul, CjkPunctuation };

Kind kindOf(char32_t c) {
  if (c >= 0x3041 && c <= 0x309F) return Kind::Hiragana;
  if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F)) return Kind::Katakana;
  if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
      (c >= 0x20000 && c <= 0x2FFFF) || (c >= 0x3005 && c <= 0x3007))
    return Kind::Han;
  if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F)) return Kind::Hangul;
  if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF65) || (c >= 0x2E80 && c <= 0x2FFF)) return Kind::CjkPunctuation;
  return Kind::Other;
}

// Characters a line must not start with.
bool noLineStart(char32_t c) {
  switch (c) {
    // closing punctuation and stops, ideographic and fullwidth
    case U'\u3001': case U'\u3002': case U'\uFF0C': case U'\uFF0E': case U'\uFF01': case U'\uFF1F':
    case U'\uFF09': case U'\uFF3D': case U'\uFF5D': case U'\u300D': case U'\u300F': case U'\u3011':
    case U'\u3009': case U'\u300B': case U'\u3015': case U'\u3017': case U'\u3019': case U'\uFF1A':
    case U'\uFF1B': case U'\uFF05': case U'\u2019': case U'\u201D':
    // small kana, the long-vowel mark, the middle dot and the iteration marks
    case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ': case U'っ': case U'ゃ': case U'ゅ': case U'ょ':
    case U'ゎ': case U'ゕ': case U'ゖ': case U'ァ': case U'ィ': case U'ゥ': case U'ェ': case U'ォ': case U'ッ':
    case U'ャ': case U'ュ': case U'ョ': case U'ヮ': case U'ヵ': case U'ヶ': case U'ー': case U'・': case U'々':
    case U'ゝ': case U'ゞ': case U'ヽ': case U'ヾ':
    // Latin punctuation inside CJK text
    case U'!': case U'?': case U'.': case U',': case U':': case U';': case U')': case U']': case U'}': case U'%':
      return true;
    default:
      return c >= 0x31F0 && c <= 0x31FF;  // small katakana for Ainu
  }
}

// Characters a line must not end with.
bool noLineEnd(char32_t c) {
  switch (c) {
    case U'\uFF08': case U'\uFF3B': case U'\uFF5B': case U'\u300C': case U'\u300E': case U'\u3010':
    case U'\u3008': case U'\u300A': case U'\u3014': case U'\u3016': case U'\u3018': case U'\u2018':
    case U'\u201C': case U'(': case U'[': case U'{':
      return true;
    default:
      return false;
  }
}

}  // namespace

BreakContext breakContextOf(std::string_view paragraph) {
  BreakContext context;
  for (size_t i = 0; i < paragraph.size();) {
    const char32_t c = nextCodepoint(paragraph, i);
    if (c == kSoftBreak) context.marked = true;
    const Kind k = kindOf(c);
    if (k == Kind::Hiragana || k == Kind::Katakana) context.japanese = true;
  }
  return context;
}

bool mayBreakBetween(char32_t before, char32_t after, const BreakContext& context) {
  if (noLineStart(after) || noLineEnd(before)) return false;
  const Kind a = kindOf(before), b = kindOf(after);
  if (a == Kind::CjkPunctuation || b == Kind::CjkPunctuation) return true;
  if (a == Kind::Other || b == Kind::Other) return false;
  if (a == Kind::Hangul || b == Kind::Hangul) return false;
  if (b == Kind::Hiragana) return false;
  if (a == Kind::Katakana && b == Kind::Katakana) return false;
  if (a == Kind::Han && b == Kind::Han) return !context.japanese && !context.marked;
  return true;
}

}  // namespace nf
