// Fonts through stb_truetype: glyph lookup along the fallback chains, metrics, wrapping, fitting
// and the glyph coverage cache.
#include "engine/render/Font.h"

#include <cstdio>

#include "engine/render/LineBreak.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace nf {


namespace {
// Turns UTF-8 text into placed glyphs, line breaks, sizes and coverage bitmaps. Measuring and
// layout decode one codepoint at a time, ask map() which font of the face's chain draws it, then
// add kerning and advance scaled from font units. map() remembers its answers per face and is
// where lookups make ready() read waiting font files, so const calls may do file access and change
// the mutable caches. Font ids are indexes into fonts_, and fonts must be added to a chain before
// text can use them.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
// Line ends and break marks take no room and draw nothing.
bool drawsNothing(char32_t c) { return c == U'\n' || c == U'\r' || c == kSoftBreak; }

// Blocks in which fonts often hold a handful of stray glyphs (the CJK fallback has three Hangul
// syllables): a font serves a codepoint of such a block only when it covers the block.
struct Block {
  char32_t lo, hi;
};
// The index of a block here is also its bit in FontData::serves and its slot in blockCovered.
// Reordering the list means changing the masks in loadSet, and the list must not outgrow the eight
// slots of blockCovered.
constexpr Block kBlocks[] = {{0xAC00, 0xD7A3}, {0x3040, 0x30FF}, {0x4E00, 0x9FFF}, {0x1100, 0x11FF}, {0x3130, 0x318F}};
constexpr int kBlockCount = int(sizeof(kBlocks) / sizeof(kBlocks[0]));
// Gives -1 for a codepoint outside the listed blocks, which covers() accepts for any font.
int blockOf(char32_t c) {
  for (int i = 0; i < kBlockCount; ++i)
    if (c >= kBlocks[i].lo && c <= kBlocks[i].hi) return i;
  return -1;
}
}  // namespace

// One font of the library, either parsed at once from memory or waiting with only its path. info
// holds pointers into bytes, so the buffer must stay unchanged for as long as the font is used.
struct FontLibrary::FontData {
  std::vector<uint8_t> bytes;
  // A font added on demand: its file, read the first time a lookup reaches it. `serves` is a
  // mask of kBlocks the font is there for (0: anything); lookups for those blocks wait for it.
  std::string path;
  unsigned serves = 0;
  // True for fonts added from memory; addOnDemand sets it to false. It means that reading was
  // tried, so a failed font has both loaded and broken set.
  bool loaded = true;
  bool broken = false;
  stbtt_fontinfo info{};
  int unitsPerEm = 1000;
  int ascent = 0, descent = 0, lineGap = 0;  // font units, descent negative
  signed char blockCovered[8] = {-1, -1, -1, -1, -1, -1, -1, -1};  // -1 = not yet sampled

  bool init(std::vector<uint8_t> data);

  // Needs info to be initialised. The verdict is sampled once per block and kept in blockCovered.
  bool covers(int block) {
    if (block < 0) return true;
    signed char& c = blockCovered[block];
    if (c < 0) {
      const int samples = 48;
      int found = 0;
      char32_t lo = kBlocks[block].lo, span = kBlocks[block].hi - lo;
      // The samples run evenly from lo to hi inclusive: for i = 47 the offset is the whole span.
      // Multiplying before dividing keeps the steps even in integer arithmetic.
      for (int i = 0; i < samples; ++i)
        found += stbtt_FindGlyphIndex(&info, int(lo + span * char32_t(i) / char32_t(samples - 1))) != 0;
      // Three quarters of the samples are enough: 36 of 48 gives 144 >= 144 and counts as covered,
      // 35 gives 140 and does not.
      c = found * 4 >= samples * 3 ? 1 : 0;
    }
    return c == 1;
  }
};

// Decodes the codepoint at i and moves i past it. The caller must ensure i < s.size(); i then
// advances by at least one byte, so decoding loops end.
char32_t nextCodepoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  // The leading bits give the number of continuation bytes: 110 one, 1110 two, 11110 three. A
  // stray continuation byte or another lead gives -1.
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  // A sequence cut off by the end of the text consumes only its first byte; the bytes left over
  // are then decoded on their own.
  if (extra < 0 || i + size_t(extra) >= s.size()) {
    ++i;
    return extra == 0 ? b : 0xFFFD;
  }
  char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k <= extra; ++k) {
    unsigned char n = byte(i + size_t(k));
    if ((n & 0xC0) != 0x80) {
      // Stops at the byte that broke the sequence without consuming it, so a valid character
      // following a truncated one is still read.
      i += size_t(k);
      return 0xFFFD;
    }
    // Each continuation byte adds six bits. For E4 B8 AD, c goes from 4 to 0x138 to 0x4E2D.
    c = (c << 6) | (n & 0x3F);
  }
  i += size_t(extra) + 1;
  return c;
}

FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

namespace {

// The whole file in one read (fonts are megabytes; a byte-wise stream read costs start-up).
bool readWhole(const std::string& path, std::vector<uint8_t>& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  // ftell reports failure as -1, which the size check below turns into a failed read.
  const long size = ok ? std::ftell(f) : -1;
  ok = ok && size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    out.resize(size_t(size));
    ok = std::fread(out.data(), 1, out.size(), f) == out.size();
  }
  std::fclose(f);
  return ok;
}

bool fileExists(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

}  // namespace

// Takes ownership of the data before parsing, because stb_truetype keeps pointers into the buffer
// it is given.
bool FontLibrary::FontData::init(std::vector<uint8_t> data) {
  bytes = std::move(data);
  // An sfnt header takes 12 bytes, and stb_truetype is not told the length of the buffer. This
  // also rejects an empty file, which readWhole reads successfully.
  if (bytes.size() < 12) return false;
  int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) return false;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  // At one pixel per em the scale is the reciprocal of the units per em, so 1/2048 gives back
  // 2048.
  float s = stbtt_ScaleForMappingEmToPixels(&info, 1.f);
  unitsPerEm = s > 0 ? int(std::lround(1.f / s)) : 1000;
  return true;
}

int FontLibrary::addFont(std::vector<uint8_t> data) {
  auto f = std::make_unique<FontData>();
  // A rejected font is dropped before it enters fonts_, so it uses up no id.
  if (!f->init(std::move(data))) return -1;
  fonts_.push_back(std::move(f));
  return int(fonts_.size()) - 1;
}

int FontLibrary::addFontFile(const std::string& path) {
  std::vector<uint8_t> data;
  if (!readWhole(path, data)) return -1;
  return addFont(std::move(data));
}

int FontLibrary::addFontFileOnDemand(const std::string& path) { return addOnDemand(path, 0); }

int FontLibrary::addOnDemand(const std::string& path, unsigned serves) {
  // Only checks that the file opens; whether it is a font shows when ready() parses it.
  if (!fileExists(path)) return -1;
  auto f = std::make_unique<FontData>();
  f->path = path;
  f->serves = serves;
  f->loaded = false;
  fonts_.push_back(std::move(f));
  return int(fonts_.size()) - 1;
}

FontLibrary::FontData* FontLibrary::ready(int id) const {
  FontData& f = *fonts_[size_t(id)];
  if (!f.loaded) {
    // Set before the read so that a failing file is tried once, not at every lookup.
    f.loaded = true;
    std::vector<uint8_t> data;
    // A file that went away or is not a font leaves a font with no glyphs: lookups pass it by.
    if (!readWhole(f.path, data) || !f.init(std::move(data))) {
      f.bytes.clear();
      f.broken = true;
    }
  }
  return f.broken ? nullptr : &f;
}

bool FontLibrary::fontLoaded(int id) const {
  return id >= 0 && id < int(fonts_.size()) && fonts_[size_t(id)]->loaded && !fonts_[size_t(id)]->broken;
}

void FontLibrary::addToChain(FontFace face, int fontId) {
  // Ids of -1 are ignored, which lets loadSet pass on the result of a missing file unchecked.
  if (fontId < 0 || fontId >= int(fonts_.size())) return;
  chains_[int(face)].push_back(fontId);
  // Remembered lookups may have ended at a missing-glyph box that the new font can now fill, so
  // this face's answers are worked out again.
  mapped_[int(face)].clear();
}

int FontLibrary::chainLength(FontFace face) const { return int(chains_[int(face)].size()); }

int FontLibrary::loadDirectory(const std::string& dir) {
  std::string base = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  return loadSet([&](const char* name) { return addFontFile(base + name); },
                 [&](const char* name, unsigned serves) { return addOnDemand(base + name, serves); });
}

// Loads the fonts, then appends them to both chains; the order of the addToChain calls is the
// order of fallback. The on-demand fonts are shared by id, so a file used by both faces is read
// once.
int FontLibrary::loadSet(const FontLoader& loadFont, const OnDemandLoader& laterFont) {
  int loaded = 0;
  auto load = [&](const char* name) {
    int id = loadFont(name);
    if (id >= 0) ++loaded;
    return id;
  };
  // The Chinese-Japanese and the Korean fallbacks (6 MB between them) are read only when a
  // text needs a glyph the Latin fonts lack, and then only the one for that script.
  auto later = [&](const char* name, unsigned serves) {
    int id = laterFont ? laterFont(name, serves) : -1;
    if (id >= 0) ++loaded;
    return id;
  };
  // Bits are indexes into kBlocks: 1 and 2 are kana and Han, giving 6; 0, 3 and 4 are the Hangul
  // blocks, giving 25.
  constexpr unsigned kHanAndKana = 1u << 1 | 1u << 2, kHangul = 1u << 0 | 1u << 3 | 1u << 4;
  int bold = load("Comfortaa-Bold.ttf"), regular = load("Comfortaa-Regular.ttf");
  int dejaBold = load("DejaVuSans-Bold.ttf"), deja = load("DejaVuSans.ttf");
  int cjk = later("DroidSansFallbackFull.ttf", kHanAndKana);
  int hangulBold = later("NanumSquareRoundB.ttf", kHangul), hangul = later("NanumSquareRoundR.ttf", kHangul);
  addToChain(FontFace::Bold, bold);
  addToChain(FontFace::Bold, dejaBold >= 0 ? dejaBold : deja);
  addToChain(FontFace::Bold, cjk);
  addToChain(FontFace::Bold, hangulBold >= 0 ? hangulBold : hangul);
  addToChain(FontFace::Regular, regular);
  addToChain(FontFace::Regular, deja);
  addToChain(FontFace::Regular, cjk);
  addToChain(FontFace::Regular, hangul);
  return loaded;
}

// Finds the font and glyph for a codepoint and remembers the result, misses included. The returned
// reference survives later insertions, since unordered_map does not move its elements, but not
// addToChain, which clears the map.
const FontLibrary::Mapped& FontLibrary::map(FontFace face, char32_t cp) const {
  auto& m = mapped_[int(face)];
  auto it = m.find(uint32_t(cp));
  if (it != m.end()) return it->second;
  Mapped r;
  int block = blockOf(cp);
  // The first pass honours block coverage and leaves waiting fonts unread unless they serve the
  // block. The second takes any font with the glyph, so a stray glyph is still preferred to a
  // missing-glyph box, at the cost of reading the waiting fonts it reaches.
  for (int pass = 0; pass < 2 && r.font < 0; ++pass) {
    for (int id : chains_[int(face)]) {
      // A font waiting to be read is read only for what it is there for, until the last pass.
      const FontData& waiting = *fonts_[size_t(id)];
      if (pass == 0 && !waiting.loaded && waiting.serves && (block < 0 || !(waiting.serves >> block & 1u))) continue;
      FontData* f = ready(id);
      if (!f || (pass == 0 && !f->covers(block))) continue;
      int g = stbtt_FindGlyphIndex(&f->info, int(cp));
      if (g != 0) {
        r.font = id;
        r.glyph = g;
        break;
      }
    }
  }
  // Nothing has it: draw the first font's missing-glyph box so the gap is visible.
  if (r.font < 0 && !chains_[int(face)].empty() && ready(chains_[int(face)].front())) r.font = chains_[int(face)].front();
  // A font chosen here has passed ready(), which is why callers use its info and scale directly.
  // With no usable font it stays -1 and callers skip the character.
  if (r.font >= 0) {
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&fonts_[size_t(r.font)]->info, r.glyph, &adv, &lsb);
    r.advanceUnits = adv;
  }
  return m.emplace(uint32_t(cp), r).first->second;
}

float FontLibrary::scale(int font, float size) const { return size / float(fonts_[size_t(font)]->unitsPerEm); }

// Ignores the block coverage rule, as the last pass of map() does, and may read waiting fonts in
// chain order until one has the glyph.
bool FontLibrary::hasGlyph(FontFace face, char32_t cp) const {
  for (int id : chains_[int(face)])
    if (const FontData* f = ready(id); f && stbtt_FindGlyphIndex(&f->info, int(cp)) != 0) return true;
  return false;
}

void FontLibrary::layoutLine(std::string_view s, FontFace face, float size, std::vector<PlacedGlyph>& out) const {
  out.clear();
  float pen = 0;
  int prevFont = -1, prevGlyph = 0;
  for (size_t i = 0; i < s.size();) {
    char32_t cp = nextCodepoint(s, i);
    if (drawsNothing(cp)) continue;
    const Mapped& m = map(face, cp);
    if (m.font < 0) continue;
    float sc = scale(m.font, size);
    // Kerning pairs exist only within one font, so a change of font gets none. The initial -1
    // keeps the first glyph at pen 0.
    if (prevFont == m.font) pen += sc * float(stbtt_GetGlyphKernAdvance(&fonts_[size_t(m.font)]->info, prevGlyph, m.glyph));
    out.push_back({m.font, m.glyph, pen});
    pen += sc * float(m.advanceUnits);
    prevFont = m.font;
    prevGlyph = m.glyph;
  }
  out.push_back({-1, 0, pen});  // the end of the line, so callers know the total advance
}

// Repeats the pen arithmetic of layoutLine without storing glyphs; the two must stay in step, or
// measured widths would differ from drawn ones.
float FontLibrary::advance(std::string_view s, FontFace face, float size) const {
  float pen = 0;
  int prevFont = -1, prevGlyph = 0;
  for (size_t i = 0; i < s.size();) {
    char32_t cp = nextCodepoint(s, i);
    if (drawsNothing(cp)) continue;
    const Mapped& m = map(face, cp);
    if (m.font < 0) continue;
    float sc = scale(m.font, size);
    if (prevFont == m.font) pen += sc * float(stbtt_GetGlyphKernAdvance(&fonts_[size_t(m.font)]->info, prevGlyph, m.glyph));
    pen += sc * float(m.advanceUnits);
    prevFont = m.font;
    prevGlyph = m.glyph;
  }
  return pen;
}

LineMetrics FontLibrary::lineMetrics(FontFace face, float size) const {
  const auto& chain = chains_[int(face)];
  // Without a readable first font the metrics are a plain 0.8 and 0.2 of the size, so layout still
  // gets a usable height.
  if (chain.empty() || !ready(chain.front())) return {size * 0.8f, size * 0.2f, 0};
  const FontData& f = *fonts_[size_t(chain.front())];
  float sc = scale(chain.front(), size);
  return {sc * float(f.ascent), -sc * float(f.descent), sc * float(f.lineGap)};
}

float FontLibrary::textHeight(int lines, FontFace face, float size, float lineSpacing) const {
  if (lines <= 0) return 0;
  LineMetrics m = lineMetrics(face, size);
  // Spacing stretches only the steps between lines: with ascent 30, descent 10, no gap and spacing
  // 1.5, three lines take 40 + 2 * 40 * 1.5 = 160.
  return m.ascent + m.descent + float(lines - 1) * m.lineHeight() * lineSpacing;
}

// Shared by wrap(), which collects the lines, and fitSize(), which passes a null out and needs
// just the count. Returns true when a word had to be split between characters.
bool FontLibrary::wrapInto(std::string_view s, FontFace face, float size, float maxWidth,
                           std::vector<TextLine>* out, int* lineCount) const {
  // Break opportunities are byte offsets; the line is measured with advance() so kerning counts.
  bool brokeWord = false;
  int count = 0;
  auto emit = [&](size_t a, size_t b) {
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    ++count;
    if (out) out->push_back({std::string(s.substr(a, b - a)), advance(s.substr(a, b - a), face, size)});
  };
  size_t paraStart = 0;
  // The <= makes empty text yield one empty line and a final newline yield an empty last line.
  while (paraStart <= s.size()) {
    size_t paraEnd = s.find('\n', paraStart);
    if (paraEnd == std::string_view::npos) paraEnd = s.size();
    size_t lineStart = paraStart;
    while (lineStart < paraEnd && isSpace(s[lineStart])) ++lineStart;
    size_t lastBreak = std::string_view::npos;  // where the line may end (exclusive)
    size_t resumeAt = 0;                         // where the next line starts after lastBreak
    const BreakContext context = breakContextOf(s.substr(paraStart, paraEnd - paraStart));
    size_t i = lineStart;
    char32_t prev = 0;
    bool lineEmpty = true;
    float width = 0;
    int prevFont = -1, prevGlyph = 0;
    while (i < paraEnd) {
      size_t at = i;
      char32_t cp = nextCodepoint(s, i);
      if (cp == kSoftBreak) {
        // A mark before anything visible on the line is ignored, as breaking there would give an
        // empty line.
        if (!lineEmpty) {
          lastBreak = at;
          resumeAt = i;
        }
        continue;
      }
      // A break between two characters drops nothing, so the line ends and the next resumes at the
      // same offset. Spaces are handled separately below.
      if (!lineEmpty && !isSpace(cp) && !isSpace(prev) && mayBreakBetween(prev, cp, context)) {
        lastBreak = at;
        resumeAt = at;
      }
      const Mapped& m = map(face, cp);
      if (m.font >= 0) {
        float sc = scale(m.font, size);
        if (prevFont == m.font)
          width += sc * float(stbtt_GetGlyphKernAdvance(&fonts_[size_t(m.font)]->info, prevGlyph, m.glyph));
        width += sc * float(m.advanceUnits);
        prevFont = m.font;
        prevGlyph = m.glyph;
      }
      if (isSpace(cp)) {
        // In a run of spaces the line ends before the first and resumes after the last. Spaces
        // skip the overflow test, so trailing ones cannot push a word to the next line.
        if (!isSpace(prev)) lastBreak = at;
        resumeAt = i;
        prev = cp;
        continue;
      }
      // The first visible character of a line is accepted at any width, so each line makes
      // progress even when maxWidth is zero.
      if (!lineEmpty && width > maxWidth) {
        if (lastBreak != std::string_view::npos && lastBreak > lineStart) {
          emit(lineStart, lastBreak);
          lineStart = resumeAt;
          while (lineStart < paraEnd && isSpace(s[lineStart])) ++lineStart;
        } else {
          brokeWord = true;
          emit(lineStart, at);
          lineStart = at;
        }
        lastBreak = std::string_view::npos;
        // Goes back to the start of the new line and measures it afresh. With 10 px per character
        // and maxWidth 40, "aa bb" reaches 50 at the last b, emits "aa" and resumes at the first
        // b.
        i = lineStart;
        prev = 0;
        lineEmpty = true;
        width = 0;
        prevFont = -1;
        continue;
      }
      lineEmpty = false;
      prev = cp;
    }
    emit(lineStart, paraEnd);
    paraStart = paraEnd + 1;
  }
  if (lineCount) *lineCount = count;
  return brokeWord;
}

std::vector<TextLine> FontLibrary::wrap(std::string_view s, FontFace face, float size, float maxWidth) const {
  std::vector<TextLine> lines;
  wrapInto(s, face, size, maxWidth, &lines, nullptr);
  return lines;
}

float FontLibrary::fitSize(std::string_view s, FontFace face, float maxSize, float minSize, Vec2 box,
                           bool wrapLines, float lineSpacing) const {
  float lo = std::max(1.f, std::floor(minSize));
  // Tries whole sizes only, so 20.7 starts at 20. If maxSize is below lo nothing is tried and lo
  // is returned.
  for (float size = std::floor(maxSize); size >= lo; size -= 1) {
    if (!wrapLines) {
      float w = 0;
      int lines = 0;
      size_t a = 0;
      // Counts lines as wrapInto does, empty ones included, and keeps the widest for the width
      // test.
      while (a <= s.size()) {
        size_t b = s.find('\n', a);
        if (b == std::string_view::npos) b = s.size();
        w = std::max(w, advance(s.substr(a, b - a), face, size));
        ++lines;
        a = b + 1;
      }
      if (w <= box.x && textHeight(lines, face, size, lineSpacing) <= box.y) return size;
    } else {
      int lines = 0;
      bool broke = wrapInto(s, face, size, box.x, nullptr, &lines);
      if (!broke && textHeight(lines, face, size, lineSpacing) <= box.y) return size;
    }
  }
  return lo;
}

const GlyphBitmap& FontLibrary::glyphBitmap(int font, int glyph, float size, int subpixel) const {
  static const GlyphBitmap kEmpty;
  // Also answers the closing entry of layoutLine, whose font is -1.
  if (font < 0 || font >= int(fonts_.size())) return kEmpty;
  // Sizes are rounded to quarter pixels so that nearly equal sizes share a bitmap: 17.3 becomes
  // 69, drawn at 17.25.
  uint32_t sizeQ = uint32_t(std::clamp(size, 0.f, 4000.f) * 4.f + 0.5f);
  // Font from bit 56, glyph in bits 32 to 55, size from bit 2 and subpixel in the lowest two; the
  // clamp above keeps the size well clear of the glyph bits.
  uint64_t key = (uint64_t(font) << 56) | (uint64_t(glyph & 0xFFFFFF) << 32) | (uint64_t(sizeQ) << 2) | uint64_t(subpixel & 3);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  auto account = [](const GlyphBitmap& g) { return g.alpha.size() + sizeof(GlyphBitmap) + 32; };
  if (cacheBytes_ > kGlyphCacheBudget / 2) {
    older_ = std::move(cache_);
    cache_.clear();
    olderBytes_ = cacheBytes_;
    cacheBytes_ = 0;
  }
  auto old = older_.find(key);
  if (old != older_.end()) {
    // Counted before the move below, which empties alpha and would make the glyph look smaller
    // than it was.
    olderBytes_ -= account(old->second);
    cacheBytes_ += account(old->second);
    GlyphBitmap g = std::move(old->second);
    older_.erase(old);
    return cache_.emplace(key, std::move(g)).first->second;
  }
  // Used without ready(), so the id must belong to a font already read, as those from layoutLine
  // do.
  const stbtt_fontinfo* info = &fonts_[size_t(font)]->info;
  float sc = float(sizeQ) / 4.f / float(fonts_[size_t(font)]->unitsPerEm);
  float shift = float(subpixel & 3) / 4.f;
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBoxSubpixel(info, glyph, sc, sc, shift, 0, &x0, &y0, &x1, &y1);
  GlyphBitmap g;
  g.width = std::max(0, x1 - x0);
  g.height = std::max(0, y1 - y0);
  g.left = x0;
  g.top = y0;
  // A glyph with an empty box, such as a space, is cached without coverage, so its box is not
  // computed at each use.
  if (g.width > 0 && g.height > 0) {
    g.alpha.assign(size_t(g.width) * size_t(g.height), 0);
    stbtt_MakeGlyphBitmapSubpixel(info, g.alpha.data(), g.width, g.height, g.width, sc, sc, shift, 0, glyph);
  }
  cacheBytes_ += account(g);
  return cache_.emplace(key, std::move(g)).first->second;
}

}  // namespace nf
