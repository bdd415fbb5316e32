// Fonts and text measuring: the fallback chains of the two faces, advance widths with kerning,
// line metrics, word wrapping and best-fit sizes, plus the bounded cache of rasterized glyphs
// the renderer draws from. Usable without any renderer (layout runs on it).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace nf {

enum class FontFace : uint8_t { Regular = 0, Bold = 1 };

// Sizes are em sizes in pixels (as CSS font-size): every font of a chain is scaled to the same em.
struct TextStyle {
  FontFace face = FontFace::Regular;
  float size = 32;
  Color color{};
};

// Pixel metrics of the first font of a chain at one size; descent is positive (below baseline).
struct LineMetrics {
  float ascent = 0, descent = 0, lineGap = 0;
  float lineHeight() const { return ascent + descent + lineGap; }
};

struct TextLine {
  std::string text;  // UTF-8, without the spaces at which it was broken
  float width = 0;
};

// One glyph ready to draw: its font, glyph index and pen position relative to the text origin.
struct PlacedGlyph {
  int font = -1;
  int glyph = 0;
  float x = 0;
};

// Coverage of one glyph (0..255), placed relative to the pen position on the baseline.
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;  // offset of the top-left pixel from the (integer) pen position
  std::vector<uint8_t> alpha;
};

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The game's set from one folder: Comfortaa-Bold/Regular.ttf first, then DejaVuSans(-Bold).ttf
  // for what Comfortaa lacks, then DroidSansFallbackFull.ttf for Chinese and Japanese, then
  // NanumSquareRoundB/R.ttf for Korean (the CJK fallback has no Hangul syllables). The two
  // fallbacks are read on demand, when a text first needs one of their scripts.
  // Missing files are skipped; returns how many font files were found.
  int loadDirectory(const std::string& dir);
  // The same set from wherever the caller keeps it: `load` adds the named file and returns its
  // id (-1: no such font), `later` adds one read on demand for the scripts in its mask. An
  // empty `later` leaves the on-demand fallbacks out (a caller that adds its own later).
  using FontLoader = std::function<int(const char* name)>;
  using OnDemandLoader = std::function<int(const char* name, unsigned serves)>;
  int loadSet(const FontLoader& load, const OnDemandLoader& later);
  // A font from memory (the web build, tests); returns its id, or -1 when it is not a font.
  int addFont(std::vector<uint8_t> data);
  int addFontFile(const std::string& path);
  // A font file read only when a glyph lookup first reaches it in a chain (-1: no such file).
  // A file that turns out not to be a font then answers no glyph.
  int addFontFileOnDemand(const std::string& path);
  // Whether a font's data is in memory (an on-demand one once a lookup needed it).
  bool fontLoaded(int fontId) const;
  // Appends a loaded font to the end of a face's chain. Per glyph the first font that has it wins,
  // except that in the Hangul, kana and CJK blocks a font must cover most of the block to count
  // (so three stray Hangul glyphs in a Chinese font do not mix two designs in one word).
  void addToChain(FontFace face, int fontId);
  int chainLength(FontFace face) const;

  bool hasGlyph(FontFace face, char32_t codepoint) const;
  // Width of the pen advance of a single line of text, kerning included.
  float advance(std::string_view utf8, FontFace face, float size) const;
  LineMetrics lineMetrics(FontFace face, float size) const;
  // Greedy wrap at spaces, at U+200B marks and where LineBreak.h lets Chinese and Japanese
  // break; a word wider than maxWidth is broken between characters. "\n" always breaks.
  std::vector<TextLine> wrap(std::string_view utf8, FontFace face, float size, float maxWidth) const;
  // The largest whole size from maxSize down to minSize at which the text fits `box` (width,
  // height), single line or wrapped without breaking a word; minSize when none fits. Lines are
  // `lineSpacing` line heights apart.
  float fitSize(std::string_view utf8, FontFace face, float maxSize, float minSize, Vec2 box,
                bool wrapLines, float lineSpacing = 1.f) const;
  // Height of `lines` lines: ascent + descent of the first, plus a spaced line height for each more.
  float textHeight(int lines, FontFace face, float size, float lineSpacing = 1.f) const;

  // For renderers: glyphs of one line with pen positions (kerning applied).
  void layoutLine(std::string_view utf8, FontFace face, float size, std::vector<PlacedGlyph>& out) const;
  // Cached coverage of a glyph at `size`, rendered with a horizontal shift of subpixel/4 px.
  // Valid until the next call. The cache keeps two generations of half the budget each: when
  // the newer is full the older is dropped, and a glyph found in the older moves to the newer,
  // so the glyphs in use stay while those of passing sizes (a text growing in) go.
  const GlyphBitmap& glyphBitmap(int font, int glyph, float size, int subpixel) const;
  static constexpr size_t kGlyphCacheBudget = 4u << 20;
  size_t cachedGlyphBytes() const { return cacheBytes_ + olderBytes_; }

 private:
  struct FontData;
  struct Mapped {
    int font = -1, glyph = 0;
    int advanceUnits = 0;
  };
  const Mapped& map(FontFace face, char32_t cp) const;
  int addOnDemand(const std::string& path, unsigned serves);
  // The font, read now if it waited on demand; null when it cannot be read.
  FontData* ready(int id) const;
  float scale(int font, float size) const;
  bool wrapInto(std::string_view utf8, FontFace face, float size, float maxWidth,
                std::vector<TextLine>* out, int* lineCount) const;

  std::vector<std::unique_ptr<FontData>> fonts_;
  std::vector<int> chains_[2];
  mutable std::unordered_map<uint32_t, Mapped> mapped_[2];
  mutable std::unordered_map<uint64_t, GlyphBitmap> cache_, older_;
  mutable size_t cacheBytes_ = 0, olderBytes_ = 0;
};

// UTF-8 decoding that never fails: a malformed byte reads as U+FFFD.
char32_t nextCodepoint(std::string_view s, size_t& i);

}  // namespace nf
