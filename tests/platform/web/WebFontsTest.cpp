// The fonts of the browser build are cut down to the characters of the game's texts. Every text
// of every language (phrases, the language's own name, months, percent and date patterns) must
// lay out and draw with the cut fonts exactly as with the full ones: the same glyph shapes at the
// same pen positions, in both faces, with the on-demand fonts the page fetches for that language.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "game/Localization/Languages.h"

namespace ninefold::testing {
namespace {

const std::string kCut = NF_WEB_FONT_DIR;

std::vector<uint8_t> bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The page's set: the preloaded Latin fonts, then what it fetches for the language (as the
// web shell chains them once they arrive).
void loadCut(nf::FontLibrary& lib, const std::string& language) {
  ASSERT_EQ(lib.loadDirectory(kCut + "/latin"), 4);
  struct OnDemand {
    std::vector<std::string> languages;
    const char *bold, *regular;
  };
  const OnDemand fetched[] = {
      {{"Chinese-simplified", "Chinese-traditional", "Japanese"}, "DroidSansFallback-subset.ttf", "DroidSansFallback-subset.ttf"},
      {{"Korean"}, "NanumSquareRoundB-subset.ttf", "NanumSquareRoundR-subset.ttf"},
  };
  for (const OnDemand& f : fetched) {
    if (std::find(f.languages.begin(), f.languages.end(), language) == f.languages.end()) continue;
    int b = lib.addFont(bytesOf(kCut + "/site/" + f.bold));
    int r = std::string(f.regular) == f.bold ? b : lib.addFont(bytesOf(kCut + "/site/" + f.regular));
    ASSERT_GE(b, 0) << f.bold;
    ASSERT_GE(r, 0) << f.regular;
    lib.addToChain(nf::FontFace::Bold, b);
    lib.addToChain(nf::FontFace::Regular, r);
  }
}

std::vector<std::string> textsOf(const LanguagePack& p) {
  std::vector<std::string> t{p.nativeName, p.groupSeparator, p.percentPattern, p.dayMonthPattern, p.fullDatePattern,
                             p.firstDaySuffix};
  for (int m = 0; m < 12; ++m) {
    t.push_back(p.monthsStandalone[m]);
    t.push_back(p.monthsInDate[m]);
  }
  for (size_t i = 0; i < p.phraseCount; ++i) t.push_back(p.phrases[i].text);
  t.push_back("0123456789 %+-:/.,");
  return t;
}

// One glyph as drawn: its coverage and its place, the font's glyph numbering left out.
struct Drawn {
  float x;
  int width, height, left, top;
  std::vector<uint8_t> alpha;
  bool operator==(const Drawn& o) const {
    return x == o.x && width == o.width && height == o.height && left == o.left && top == o.top && alpha == o.alpha;
  }
};

std::vector<Drawn> draw(const nf::FontLibrary& lib, const std::string& text, nf::FontFace face, float size) {
  std::vector<nf::PlacedGlyph> placed;
  lib.layoutLine(text, face, size, placed);
  std::vector<Drawn> out;
  for (const nf::PlacedGlyph& g : placed) {
    if (g.font < 0) {
      out.push_back({g.x, 0, 0, 0, 0, {}});
      continue;
    }
    const nf::GlyphBitmap& b = lib.glyphBitmap(g.font, g.glyph, size, 1);
    out.push_back({g.x, b.width, b.height, b.left, b.top, b.alpha});
  }
  return out;
}

TEST(WebFonts, EveryLanguageDrawsWithTheCutFontsAsWithTheFullOnes) {
  nf::FontLibrary full;
  ASSERT_GE(full.loadDirectory(NF_FONT_DIR), 7);
  for (const LanguagePack* p : languagePacks()) {
    SCOPED_TRACE(p->name);
    nf::FontLibrary cut;
    loadCut(cut, p->name);
    for (nf::FontFace face : {nf::FontFace::Bold, nf::FontFace::Regular}) {
      const float size = 37;
      EXPECT_EQ(cut.lineMetrics(face, size).ascent, full.lineMetrics(face, size).ascent);
      EXPECT_EQ(cut.lineMetrics(face, size).descent, full.lineMetrics(face, size).descent);
      for (const std::string& text : textsOf(*p)) {
        size_t at = 0;
        while (at < text.size()) {
          char32_t c = nf::nextCodepoint(text, at);
          if (c > U' ' && c != 0xA0 && c != 0x202F && c != 0x3000) {
            EXPECT_TRUE(cut.hasGlyph(face, c)) << "U+" << std::hex << uint32_t(c) << " in \"" << text << "\"";
          }
        }
        EXPECT_TRUE(draw(cut, text, face, size) == draw(full, text, face, size)) << "\"" << text << "\"";
      }
    }
  }
}

// The cut is worth its while: the Latin fonts of the first download are a fraction of the
// full files.
TEST(WebFonts, TheLatinFontsAreCutToAFraction) {
  size_t cut = 0, whole = 0;
  for (const char* name : {"Comfortaa-Bold.ttf", "Comfortaa-Regular.ttf", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
    cut += bytesOf(kCut + "/latin/" + name).size();
    whole += bytesOf(std::string(NF_FONT_DIR) + "/" + name).size();
  }
  EXPECT_LT(cut * 4, whole);
}

}  // namespace
}  // namespace ninefold::testing
