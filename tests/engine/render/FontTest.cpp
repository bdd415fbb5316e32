// Text measuring for layout: fallback per glyph, kerning, line metrics, wrapping and best fit.
#include <gtest/gtest.h>

#include "engine/render/Font.h"

namespace nf {
namespace {

class Fonts : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    lib = new FontLibrary;
    loaded = lib->loadDirectory(NF_FONT_DIR);
  }
  static void TearDownTestSuite() { delete lib; }
  static FontLibrary* lib;
  static int loaded;
};
FontLibrary* Fonts::lib = nullptr;
int Fonts::loaded = 0;

TEST_F(Fonts, EveryShippedScriptHasGlyphsInBothFaces) {
  ASSERT_GE(loaded, 5);
  for (FontFace face : {FontFace::Regular, FontFace::Bold})
    for (char32_t c : {U'A', U'Ж', U'Ω', U'ệ', U'新', U'ゲ', U'€'}) EXPECT_TRUE(lib->hasGlyph(face, c)) << uint32_t(c);
  EXPECT_FALSE(lib->hasGlyph(FontFace::Regular, U'\U0010FFFD'));
}

TEST_F(Fonts, EachGlyphComesFromTheFirstFontThatHasIt) {
  std::vector<PlacedGlyph> g;
  lib->layoutLine("Aж新", FontFace::Bold, 20, g);
  ASSERT_EQ(g.size(), 4u);  // three glyphs and the end of the line
  EXPECT_EQ(g[0].font, g[1].font);  // Latin and Cyrillic both in the main font
  EXPECT_NE(g[0].font, g[2].font);  // Chinese from the fallback
  EXPECT_EQ(g[3].font, -1);
  EXPECT_FLOAT_EQ(g[3].x, lib->advance("Aж新", FontFace::Bold, 20));
}

TEST_F(Fonts, KerningNarrowsPairs) {
  float pair = lib->advance("AV", FontFace::Regular, 40);
  float apart = lib->advance("A", FontFace::Regular, 40) + lib->advance("V", FontFace::Regular, 40);
  EXPECT_LT(pair, apart - 1);
  // Advances scale with the size.
  EXPECT_NEAR(lib->advance("Ninefold", FontFace::Bold, 40), 2 * lib->advance("Ninefold", FontFace::Bold, 20), 0.01);
}

TEST_F(Fonts, LineMetricsScaleWithSize) {
  LineMetrics m = lib->lineMetrics(FontFace::Regular, 50);
  EXPECT_GT(m.ascent, 30);
  EXPECT_GT(m.descent, 5);
  EXPECT_GE(m.lineGap, 0);
  EXPECT_NEAR(lib->lineMetrics(FontFace::Regular, 100).ascent, 2 * m.ascent, 0.01);
  EXPECT_FLOAT_EQ(lib->textHeight(3, FontFace::Regular, 50), m.ascent + m.descent + 2 * m.lineHeight());
}

std::string joined(const std::vector<TextLine>& lines, const char* sep) {
  std::string s;
  for (size_t i = 0; i < lines.size(); ++i) s += (i ? sep : "") + lines[i].text;
  return s;
}

TEST_F(Fonts, WrapBreaksAtSpacesOrBetweenCjkCharacters) {
  struct Case {
    std::string text;
    float widthInEm;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one two three", 100, {"one two three"}},
      {"one two three", 4.5f, {"one two", "three"}},
      {"one\ntwo", 100, {"one", "two"}},
      {"  lead  trail  ", 100, {"lead  trail"}},
      {"Unbreakable", 2, {}},  // broken between letters, checked below
      {"新游戏最高分", 3.2f, {"新游戏", "最高分"}},
      {"新游戏。最高分", 3.2f, {"新游", "戏。最", "高分"}},  // "。" never starts a line
  };
  const float size = 20;
  for (const Case& c : cases) {
    auto lines = lib->wrap(c.text, FontFace::Regular, size, c.widthInEm * size);
    for (const auto& l : lines) {
      EXPECT_LE(l.width, c.widthInEm * size + 0.01f) << c.text << ": " << l.text;
      EXPECT_FLOAT_EQ(l.width, lib->advance(l.text, FontFace::Regular, size));
    }
    if (!c.lines.empty()) {
      std::vector<std::string> got;
      for (auto& l : lines) got.push_back(l.text);
      EXPECT_EQ(got, c.lines) << c.text;
    } else {
      EXPECT_GT(lines.size(), 2u);
      EXPECT_EQ(joined(lines, ""), c.text);
    }
  }
}

// Words stay whole where the text has no spaces: Japanese keeps hiragana with the word before
// it and katakana and kanji runs together, Chinese with U+200B between its words breaks only
// there, Korean only at its spaces.
TEST_F(Fonts, WrapKeepsJapaneseChineseAndKoreanWordsWhole) {
  struct Case {
    std::string text;
    float widthInEm;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"また遊んでね", 4.5f, {"また", "遊んでね"}},
      {"もうヘックス", 4.5f, {"もう", "ヘックス"}},
      {"盤面に空きを作れます", 6.5f, {"盤面に空きを", "作れます"}},
      {"続けよう：無料の爆弾", 5.5f, {"続けよう：", "無料の爆弾"}},
      {"また「ヘックス」", 6.5f, {"また", "「ヘックス」"}},
      {"我们\u200B了解\u200B大家", 3.5f, {"我们", "了解", "大家"}},
      {"我们了解大家", 3.5f, {"我们了", "解大家"}},  // no marks: between any two ideographs
  };
  const float size = 20;
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const TextLine& l : lib->wrap(c.text, FontFace::Regular, size, c.widthInEm * size)) got.push_back(l.text);
    EXPECT_EQ(got, c.lines) << c.text;
  }
  // Korean breaks at its spaces, not between the syllables of a word.
  const std::string korean = "게임을 시작하기";
  const float firstWord = lib->advance("게임을", FontFace::Regular, size);
  const float whole = lib->advance(korean, FontFace::Regular, size);
  std::vector<std::string> got;
  for (const TextLine& l : lib->wrap(korean, FontFace::Regular, size, (firstWord + whole) / 2)) got.push_back(l.text);
  EXPECT_EQ(got, (std::vector<std::string>{"게임을", "시작하기"}));
  // A mark takes no room and draws nothing.
  EXPECT_FLOAT_EQ(lib->advance("了\u200B解", FontFace::Regular, size), lib->advance("了解", FontFace::Regular, size));
  std::vector<PlacedGlyph> glyphs;
  lib->layoutLine("了\u200B解", FontFace::Regular, size, glyphs);
  EXPECT_EQ(glyphs.size(), 3u);
}

TEST_F(Fonts, FitSizeIsTheLargestThatFits) {
  const std::string text = "Level complete! Tap to continue";
  const Vec2 box{300, 90};
  for (bool wrap : {false, true}) {
    float s = lib->fitSize(text, FontFace::Bold, 80, 10, box, wrap);
    auto fits = [&](float size) {
      if (!wrap) return lib->advance(text, FontFace::Bold, size) <= box.x && lib->textHeight(1, FontFace::Bold, size) <= box.y;
      auto lines = lib->wrap(text, FontFace::Bold, size, box.x);
      for (auto& l : lines)
        if (l.text.find(' ') == std::string::npos && l.width > box.x) return false;
      return lib->textHeight(int(lines.size()), FontFace::Bold, size) <= box.y;
    };
    EXPECT_TRUE(fits(s)) << wrap;
    EXPECT_FALSE(fits(s + 1)) << wrap;
    EXPECT_LT(s, 80);
  }
  EXPECT_EQ(lib->fitSize("7", FontFace::Bold, 40, 10, {200, 200}, false), 40);
  EXPECT_EQ(lib->fitSize("Unfittable", FontFace::Bold, 40, 12, {5, 5}, true), 12);
}

TEST_F(Fonts, MalformedUtf8AndUnknownGlyphsNeverStopTheText) {
  const std::string bad = "a\xC3\x28z\xF0\x9F";  // broken two-byte sequence, truncated four-byte one
  size_t i = 0;
  std::vector<char32_t> cps;
  while (i < bad.size()) cps.push_back(nextCodepoint(bad, i));
  EXPECT_EQ(i, bad.size());
  EXPECT_EQ(cps.front(), U'a');
  EXPECT_NE(std::find(cps.begin(), cps.end(), U'z'), cps.end());
  EXPECT_GT(lib->advance(bad, FontFace::Regular, 20), lib->advance("az", FontFace::Regular, 20));
}

TEST_F(Fonts, GlyphCacheStaysWithinItsBudget) {
  const char* text = "新游戏最高分新しいゲームAbcЖΩ";
  std::vector<PlacedGlyph> glyphs;
  for (float size = 20; size < 260; size += 3) {
    lib->layoutLine(text, FontFace::Regular, size, glyphs);
    for (const auto& g : glyphs)
      if (g.font >= 0) lib->glyphBitmap(g.font, g.glyph, size, 0);
    EXPECT_LE(lib->cachedGlyphBytes(), FontLibrary::kGlyphCacheBudget + 300000u);
  }
  // A cached glyph is the same coverage as a fresh one.
  const GlyphBitmap& a = lib->glyphBitmap(glyphs[0].font, glyphs[0].glyph, 30, 1);
  std::vector<uint8_t> copy = a.alpha;
  EXPECT_FALSE(copy.empty());
  EXPECT_EQ(lib->glyphBitmap(glyphs[0].font, glyphs[0].glyph, 30, 1).alpha, copy);
}

TEST(FontLibrary, RejectsDataThatIsNotAFontAndLoadsFromMemory) {
  FontLibrary lib;
  EXPECT_EQ(lib.addFont({1, 2, 3}), -1);
  EXPECT_EQ(lib.addFont(std::vector<uint8_t>(64, 0)), -1);
  EXPECT_EQ(lib.advance("abc", FontFace::Regular, 20), 0);  // no fonts: nothing, no crash
  int id = lib.addFontFile(std::string(NF_FONT_DIR) + "/Comfortaa-Regular.ttf");
  ASSERT_GE(id, 0);
  lib.addToChain(FontFace::Regular, id);
  EXPECT_GT(lib.advance("abc", FontFace::Regular, 20), 10);
  EXPECT_EQ(lib.loadDirectory("/nonexistent"), 0);
}

// The 6 MB of Chinese-Japanese and Korean fallbacks are read only when a text needs their
// script, and only the one it needs; the glyphs then come from them as from fonts read at once.
TEST(FontLibrary, FallbackFontsAreReadWhenATextFirstNeedsThem) {
  FontLibrary eager;
  FontLibrary lib;
  ASSERT_EQ(lib.loadDirectory(NF_FONT_DIR), 7);
  const std::string dir = std::string(NF_FONT_DIR) + "/";
  for (const char* f : {"Comfortaa-Bold.ttf", "DejaVuSans-Bold.ttf", "DroidSansFallbackFull.ttf", "NanumSquareRoundB.ttf"})
    eager.addToChain(FontFace::Bold, eager.addFontFile(dir + f));
  auto fontOf = [](const FontLibrary& l, const char* text) {
    std::vector<PlacedGlyph> g;
    l.layoutLine(text, FontFace::Bold, 30, g);
    return g.front().font;
  };
  auto loadedCount = [&] {
    int n = 0;
    for (int id = 0; id < 7; ++id) n += lib.fontLoaded(id);
    return n;
  };
  EXPECT_EQ(loadedCount(), 4);
  EXPECT_EQ(fontOf(lib, "Ünïcödé €"), 0);
  lib.advance("Português, Русский, Ελληνικά, Tiếng Việt", FontFace::Regular, 30);
  EXPECT_EQ(loadedCount(), 4) << "every Latin, Cyrillic and Greek text is served by the fonts read at start";
  struct Case {
    const char* text;
    int loadedAfter;
  };
  for (Case c : {Case{"한국어", 5}, Case{"日本語", 6}, Case{"中文", 6}, Case{"ゲーム", 6}}) {
    SCOPED_TRACE(c.text);
    const int font = fontOf(lib, c.text);
    EXPECT_TRUE(lib.fontLoaded(font));
    EXPECT_NE(font, 0);
    EXPECT_FLOAT_EQ(lib.advance(c.text, FontFace::Bold, 30), eager.advance(c.text, FontFace::Bold, 30));
    EXPECT_EQ(loadedCount(), c.loadedAfter);
  }
  EXPECT_TRUE(lib.hasGlyph(FontFace::Regular, U'한'));
  // A file that vanished or is not a font answers no glyph instead of failing the text.
  EXPECT_EQ(lib.addFontFileOnDemand("/nonexistent.ttf"), -1);
}

}  // namespace
}  // namespace nf
