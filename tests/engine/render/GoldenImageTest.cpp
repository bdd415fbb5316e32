// Golden images of every primitive and of text in each script the game ships: the renderer's
// output is compared with PNGs under golden/ (NF_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/render/SoftwareRenderer.h"
#include "engine/render/VectorIcons.h"

namespace nf {
namespace {

// Cleared into the bitmap before each case draws, so it shows through translucent fills and edges.
// Changing it alters the stored PNGs as well.
const Color kBackground = Color::hex(0x1B2238);
const Color kTile = Color::hex(0x8F95FF);
const Color kWhite{1, 1, 1, 1};

// Loads the fonts on the first call and hands every case the same library. The load hangs on the
// initializer of a second static, declared after `lib` so that the library exists by then. The
// count it returns is dropped, so a failed load shows only in the images.
const FontLibrary& fonts() {
  static FontLibrary lib;
  static bool loaded = (lib.loadDirectory(NF_FONT_DIR), true);
  (void)loaded;
  return lib;
}

// Cells are 4 pixels wide: (0,0) sums to 0 and is blue, (4,0) sums to 1 and is yellow. Hard edges
// at known places make any change in scaling visible.
Bitmap checker(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.at(x, y) = ((x / 4 + y / 4) % 2) ? packPixel(255, 200, 40, 255) : packPixel(30, 120, 220, 255);
  return b;
}

// `name` is both the test's name and the PNG's file name, so it must be unique and hold only
// letters, digits and underscores, as gtest demands.
struct GoldenCase {
  const char* name;
  int width, height;
  std::function<void(SoftwareRenderer&)> draw;
};

// The sample in bold above the same in regular.
void text(SoftwareRenderer& r, const char* s, float size) {
  r.drawText(s, {6, 26}, {FontFace::Bold, size, kWhite});
  r.drawText(s, {6, 56}, {FontFace::Regular, size, Color::hex(0xFFE27A)});
}

// Listing the cases draws nothing; each lambda runs only inside its own test.
const std::vector<GoldenCase>& cases() {
  static const std::vector<GoldenCase> all = {
      {"round_rects", 128, 64,
       [](SoftwareRenderer& r) {
         r.fillRoundRect({8, 8, 48, 48}, 10, kTile);
         // Quarter and half coordinates put the edges inside pixels, and radius 10 is exactly half
         // the height of 20.
         r.fillRoundRect({64.5f, 8.25f, 56, 20}, 10, Color::hex(0xFF6079));
         r.fillRect({64, 36, 24, 20}, Color::hex(0x3FE084));
         // Radius 30 is more than the 10 that a side of 20 has room for, so this pins down how
         // oversized radii are drawn.
         r.fillRoundRect({96, 36, 20, 20}, 30, Color::hex(0xFFE600, 0.6f));
       }},
      {"stroke_round_rects", 128, 64,
       [](SoftwareRenderer& r) {
         r.strokeRoundRect({6, 6, 52, 52}, 12, 3, kWhite);
         r.strokeRoundRect({66, 6, 52, 52}, 12, 14, kTile);
         r.strokeRoundRect({84, 24, 16, 16}, 3, 1, kWhite);
       }},
      {"gradient", 128, 64,
       [](SoftwareRenderer& r) {
         r.fillRoundRectGradient({6, 6, 52, 52}, 14, Color::hex(0x6FD3FF), Color::hex(0x9B7BFF));
         r.fillRoundRectLinear({66, 20, 56, 24}, 12,
                               LinearGradient::horizontal({66, 20, 56, 24}, Color::hex(0x56C8FF), Color::hex(0xA78BFA)));
       }},
      {"shadow", 128, 64,
       [](SoftwareRenderer& r) {
         // Replaces the test's own clear with a lighter colour, against which a black shadow
         // stands out more.
         r.clear(Color::hex(0x2B3350));
         // Lies 4 pixels lower than the panel and must come before it, or it would darken the
         // panel's face.
         r.fillRoundRectShadow({14, 16, 36, 36}, 8, 6, Color{0, 0, 0, 0.6f});
         r.fillRoundRect({14, 12, 36, 36}, 8, Color::hex(0xFF6079));
         // Nothing is laid on this one, so the shadow's inside is compared too.
         r.fillRoundRectShadow({74, 12, 40, 40}, 20, 10, Color::hex(0xFFE600, 0.8f));
       }},
      {"polygons", 128, 64,
       [](SoftwareRenderer& r) {
         r.fillPolygon({22, 32}, 20, 6, 30, Color::hex(0x3FE084));
         r.fillPolygon({64, 32}, 20, 6, 0, Color::hex(0xFF9A3C), 5);
         r.strokePolygon({106, 32}, 20, 6, 30, 3, kWhite, 3);
         r.fillPolygon({106, 32}, 8, 3, -90, Color::hex(0xFF6079));
       }},
      {"circles_lines", 128, 64,
       [](SoftwareRenderer& r) {
         r.fillCircle({20, 20}, 14, Color::hex(0x56C8FF));
         r.strokeCircle({20, 46}, 12, 2, kWhite);
         r.line({44, 10}, {120, 54}, 6, Color::hex(0xFFE600));
         r.line({44, 54}, {120, 14}, 1, kWhite);
         // Both ends are the same point, so the line has no direction to derive its width from.
         r.line({60, 32}, {60, 32}, 8, Color::hex(0xFF6079));
       }},
      {"paths", 128, 64,
       [](SoftwareRenderer& r) {
         Path p;
         p.moveTo({0, 0}).lineTo({40, 0}).quadTo({40, 40}, {0, 40}).close();
         p.addCircle({20, 20}, 8);  // same winding: stays filled (non-zero)
         r.fillPath(p, Affine::translate({8, 12}), Color::hex(0xA78BFA));
         Path s;
         s.moveTo({0, 30}).cubicTo({10, -10}, {30, 70}, {40, 10}).lineTo({50, 30});
         r.strokePath(s, Affine::translate({62, 8}), 4, kWhite);
         Path ring;
         ring.arc({0, 0}, 10, -90, 180);
         r.strokePath(ring, Affine::translate({110, 48}) * Affine::scale(0.8f, 0.8f), 3, Color::hex(0x3FE084));
       }},
      {"image", 128, 64,
       [](SoftwareRenderer& r) {
         static const Bitmap img = checker(16, 16);
         r.drawImage(img, {4, 4, 32, 32});
         // Stretches the 16-pixel square by 1.5 across and 3.5 down, so the two axes cannot be
         // mixed up unnoticed.
         r.drawImage(img, {40, 4, 24, 56}, Color::hex(0xFF8080));
         r.drawImage(img, {70, 8, 24, 24}, kWhite, {FillMode::Horizontal, 0.5f, 0});
         r.drawImage(img, {70, 36, 24, 24}, kWhite, {FillMode::Vertical, 0.3f, 0});
         r.drawImage(img, {98, 20, 28, 28}, kWhite, {FillMode::Radial, 0.7f, 2, true});
       }},
      {"clip_mask_opacity", 128, 64,
       [](SoftwareRenderer& r) {
         r.pushClip({8, 8, 40, 24});
         r.fillCircle({28, 30}, 24, kTile);
         // Has to come before the mask: the clip ends at x 48 and the mask starts at 56, so
         // nothing of it would remain.
         r.popClip();
         r.pushRoundRectMask({56, 6, 32, 52}, 16);
         // Larger than the mask on all sides, so the visible outline is the mask's alone.
         r.fillRect({50, 0, 44, 64}, Color::hex(0x3FE084));
         r.popMask();
         r.pushOpacity(0.5f);
         r.fillRoundRect({96, 8, 28, 48}, 6, kWhite);
         // Nested in the opacity, so it is popped first; the half opacity covers both the white
         // panel and the red fill.
         r.pushRoundRectMask({100, 20, 20, 20}, 10, true);
         r.fillRect({96, 8, 28, 48}, Color::hex(0xFF6079));
         r.popMask();
         r.popOpacity();
       }},
      {"text_latin", 200, 64, [](SoftwareRenderer& r) { text(r, "Ninefold 1,284 AV", 22); }},
      {"text_cyrillic", 200, 64, [](SoftwareRenderer& r) { text(r, "Новая игра", 22); }},
      {"text_greek", 200, 64, [](SoftwareRenderer& r) { text(r, "Νέο παιχνίδι", 22); }},
      {"text_vietnamese", 200, 64, [](SoftwareRenderer& r) { text(r, "Trò chơi mới", 22); }},
      {"text_chinese", 200, 64, [](SoftwareRenderer& r) { text(r, "新游戏 最高分", 22); }},
      {"text_japanese", 200, 64, [](SoftwareRenderer& r) { text(r, "新しいゲーム", 22); }},
      {"text_korean", 200, 64, [](SoftwareRenderer& r) { text(r, "새 게임 최고 점수", 22); }},
      {"icons", 256, 64,
       [](SoftwareRenderer& r) {
         // Thirteen icons a row: number 12 ends at x 254 of 256, and number 13 starts the second
         // row at y 34. A 27th would start at y 64, below the image, and go uncompared.
         for (int i = 0; i < kIconCount; ++i) {
           float x = 2 + float(i % 13) * 19.5f, y = 4 + float(i / 13) * 30.f;
           drawIcon(r, Icon(i), {x, y, 18, 18}, kWhite);
         }
       }},
  };
  return all;
}

class GoldenImage : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenImage, MatchesStoredPng) {
  const GoldenCase& c = GetParam();
  // Checked before anything is drawn or written, so update mode cannot store a Korean golden made
  // without its glyphs.
  if (std::string(c.name) == "text_korean" && !fonts().hasGlyph(FontFace::Regular, U'\uAC8C'))
    GTEST_SKIP() << "no Hangul font in " << NF_FONT_DIR << " (NanumSquareRoundR.ttf, fonts-nanum)";
  Bitmap fb(c.width, c.height);
  SoftwareRenderer r(fb, &fonts());
  r.clear(kBackground);
  c.draw(r);
  std::string path = std::string(NF_SOURCE_DIR) + "/tests/engine/render/golden/" + c.name + ".png";
  const char* update = std::getenv("NF_UPDATE_GOLDEN");
  // Only the exact value 1 rewrites. The test then returns without comparing, so it passes
  // whenever the file could be written.
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(writePng(fb, path));
    return;
  }
  Bitmap golden;
  ASSERT_TRUE(readPng(path, golden)) << "missing golden " << path << " (run with NF_UPDATE_GOLDEN=1)";
  // Differences are counted against a threshold of 3. The number of pixels allowed over it grows
  // with the image: 128 by 64 gives 8192 / 500 = 16, 200 by 64 gives 25.
  ImageDiff d = compareImages(fb, golden, 3);
  // Written from the first pixel over, even when the count stays within the allowance and the test
  // passes.
  if (d.pixelsOver > 0) writePng(fb, testing::TempDir() + "actual_" + c.name + ".png");
  // A handful of pixels may move by rounding between compilers; a real change moves many more.
  EXPECT_LE(d.pixelsOver, long(c.width) * c.height / 500) << "max delta " << d.maxChannelDelta
                                                          << ", actual written to " << testing::TempDir();
}

INSTANTIATE_TEST_SUITE_P(Render, GoldenImage, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<GoldenCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace nf
