// Behaviour of the software renderer beyond single pictures: coverage, clips, masks, opacity,
// dirty rectangles, the pixel counter, images and PNG round trips.
#include <gtest/gtest.h>

#include "engine/render/SoftwareRenderer.h"

namespace nf {
namespace {

// Draws shapes, paths, shadows, gradients and images into small bitmaps and reads the pixels back
// to check coverage, clipping, blending and the count of written pixels. The Canvas fixture pairs
// a 64 x 64 bitmap with a renderer that draws into it, black at the start of a test. Tests that
// draw several pictures call SetUp again in between, which blanks the bitmap and starts a new
// frame with a pixel count of zero. PNG files and wild coordinates are tested on bitmaps of their
// own.
const Color kBlack{0, 0, 0, 1};
const Color kWhite{1, 1, 1, 1};

struct Canvas : testing::Test {
  // Declared before r because members are built in order and the renderer is given this bitmap.
  Bitmap fb{64, 64};
  SoftwareRenderer r{fb};
  // beginFrame comes after clear so that the cleared pixels are not part of the count a test
  // reads.
  void SetUp() override { r.clear(kBlack); r.beginFrame(); }
  int red(int x, int y) const { return int(pixelR(fb.at(x, y))); }
  // Sum of red over the canvas in pixels of full intensity: the drawn area for white on black.
  double area() const {
    double s = 0;
    for (uint32_t p : fb.pixels) s += pixelR(p) / 255.0;
    return s;
  }
  long changed(const Bitmap& before) const {
    long n = 0;
    // Indexes both bitmaps alike, so before must be at least as large as fb.
    for (size_t i = 0; i < fb.pixels.size(); ++i) n += fb.pixels[i] != before.pixels[i];
    return n;
  }
};

TEST_F(Canvas, PixelAlignedRectCoversExactlyItsPixels) {
  r.fillRect({10, 10, 20, 5}, kWhite);
  EXPECT_EQ(r.pixelsWritten(), 100u);
  EXPECT_EQ(red(10, 10), 255);
  EXPECT_EQ(red(29, 14), 255);
  EXPECT_EQ(red(9, 10), 0);
  EXPECT_EQ(red(30, 10), 0);
  EXPECT_EQ(red(10, 15), 0);
}

TEST_F(Canvas, AreaOfAntiAliasedShapesMatchesGeometry) {
  struct Case {
    const char* what;
    std::function<void(SoftwareRenderer&)> draw;
    double expected;
  };
  const double pi = 3.14159265358979;
  // The expected areas are plain geometry. The half-pixel rect still has 200: 19 x 9 full pixels,
  // 56 half covered edge pixels worth 28 and four quarter covered corners worth 1. The line is 50
  // long and 4 wide, and its round ends add a circle of radius 2.
  const Case cases[] = {
      {"half-pixel rect", [](SoftwareRenderer& s) { s.fillRect({10.5f, 10.5f, 20, 10}, kWhite); }, 200},
      {"circle", [](SoftwareRenderer& s) { s.fillCircle({32.3f, 31.7f}, 20, kWhite); }, pi * 400},
      {"round rect", [](SoftwareRenderer& s) { s.fillRoundRect({4, 4, 50, 40}, 8, kWhite); }, 2000 - (4 - pi) * 64},
      {"stroke", [](SoftwareRenderer& s) { s.strokeRoundRect({4, 4, 50, 40}, 0, 3, kWhite); }, 2000 - 44 * 34},
      {"hexagon", [](SoftwareRenderer& s) { s.fillPolygon({32, 32}, 20, 6, 0, kWhite); }, 1.5 * std::sqrt(3.0) * 400},
      {"line", [](SoftwareRenderer& s) { s.line({10, 10}, {50, 40}, 4, kWhite); }, 50 * 4 + pi * 4},
      {"path square", [](SoftwareRenderer& s) {
         Path p;
         p.addRect({0, 0, 10, 10});
         s.fillPath(p, Affine::translate({20.25f, 20.5f}) * Affine::scale(3, 2), kWhite);
       }, 600},
      {"path circle", [](SoftwareRenderer& s) {
         Path p;
         p.addCircle({32, 32}, 20);
         s.fillPath(p, {}, kWhite);
       }, pi * 400},
  };
  for (const Case& c : cases) {
    SetUp();
    c.draw(r);
    // One percent plus one pixel: 3 for the area of 200, about 13.6 for the circle of 1257.
    EXPECT_NEAR(area(), c.expected, c.expected * 0.01 + 1) << c.what;
  }
}

TEST_F(Canvas, NonZeroFillKeepsOppositeHolesAndFillsSameWoundOnes) {
  Path p;
  p.addRect({8, 8, 48, 48});
  // At (32, 32) the two windings cancel to 0, which leaves a hole. In q below both rectangles wind
  // the same way, so the count there is 2 and the pixel is filled.
  p.moveTo({24, 24}).lineTo({24, 40}).lineTo({40, 40}).lineTo({40, 24}).close();  // wound the other way
  r.fillPath(p, {}, kWhite);
  EXPECT_EQ(red(32, 32), 0);
  EXPECT_EQ(red(12, 12), 255);
  SetUp();
  Path q;
  q.addRect({8, 8, 48, 48});
  q.addRect({24, 24, 16, 16});
  r.fillPath(q, {}, kWhite);
  EXPECT_EQ(red(32, 32), 255);
}

TEST_F(Canvas, StrokeGrowsInwardUntilItFills) {
  r.strokeRoundRect({8, 8, 40, 30}, 6, 1, kWhite);
  EXPECT_EQ(red(28, 23), 0);
  EXPECT_EQ(red(28, 8), 255);
  EXPECT_EQ(red(28, 7), 0);  // never outside the rectangle
  SetUp();
  // A width of 50 is more than half of the 30 high rectangle, so the stroke meets itself and must
  // match the filled shape.
  r.strokeRoundRect({8, 8, 40, 30}, 6, 50, kWhite);
  Bitmap stroked = fb;
  SetUp();
  r.fillRoundRect({8, 8, 40, 30}, 6, kWhite);
  EXPECT_EQ(compareImages(fb, stroked, 1).pixelsOver, 0);
}

TEST_F(Canvas, ClipsIntersectAndPopBack) {
  r.pushClip({10, 10, 30, 30});
  r.pushClip({20, 0, 64, 64});
  r.fillRect({0, 0, 64, 64}, kWhite);
  // The clips overlap in x from 20 to 40 and in y from 10 to 40.
  EXPECT_EQ(r.pixelsWritten(), 20u * 30u);
  EXPECT_EQ(red(15, 15), 0);
  EXPECT_EQ(red(25, 15), 255);
  r.popClip();
  r.fillRect({0, 0, 64, 64}, Color{1, 0, 0, 1});
  // The count adds up over the frame: the 600 pixels drawn before are counted again among the 900
  // that the wider clip lets through.
  EXPECT_EQ(r.pixelsWritten(), 20u * 30u + 30u * 30u);
  EXPECT_EQ(red(5, 5), 0);
  r.popClip();
  r.popClip();  // one too many: ignored
  r.fillRect({0, 0, 1, 1}, kWhite);
  EXPECT_EQ(red(0, 0), 255);
}

TEST_F(Canvas, DirtyRectangleLimitsTheWholeFrame) {
  Bitmap before = fb;
  r.beginFrame({16, 16, 8, 8});
  r.clear(Color{0, 0, 1, 1});
  r.fillCircle({32, 32}, 30, kWhite);
  r.drawImage(Bitmap(2, 2, 0xFFFFFFFFu), {0, 0, 64, 64});
  // The dirty area is 8 x 8 = 64 pixels, and it limits clear as well as the circle and the image.
  EXPECT_EQ(changed(before), 64);
  // PixelRect holds edges, not a size: 16 + 8 = 24.
  EXPECT_EQ(r.currentClip(), (PixelRect{16, 16, 24, 24}));
}

TEST_F(Canvas, IdleFrameWritesNothing) {
  r.fillCircle({32, 32}, 10, kWhite);
  EXPECT_GT(r.pixelsWritten(), 0u);
  r.beginFrame();
  EXPECT_EQ(r.pixelsWritten(), 0u);
  // Invisible or clipped-out drawing is no drawing either.
  r.fillRect({0, 0, 64, 64}, Color{1, 1, 1, 0});
  r.pushOpacity(0);
  r.fillRect({0, 0, 64, 64}, kWhite);
  r.popOpacity();
  r.pushClip({100, 100, 10, 10});
  r.fillRect({0, 0, 64, 64}, kWhite);
  r.popClip();
  EXPECT_EQ(r.pixelsWritten(), 0u);
}

TEST_F(Canvas, OpacitiesMultiplyAndRestore) {
  r.pushOpacity(0.5f);
  r.pushOpacity(0.5f);
  r.fillRect({0, 0, 8, 8}, kWhite);
  r.popOpacity();
  r.fillRect({8, 0, 8, 8}, kWhite);
  r.popOpacity();
  r.fillRect({16, 0, 8, 8}, Color{1, 1, 1, 0.5f});
  // 0.5 x 0.5 x 255 is about 64. One pop leaves 0.5, about 128; after both, the colour's own alpha
  // gives the same 128.
  EXPECT_NEAR(red(2, 2), 64, 1);
  EXPECT_NEAR(red(10, 2), 128, 1);
  EXPECT_NEAR(red(18, 2), 128, 1);
}

TEST_F(Canvas, MasksShapeCoverageAndCutOuts) {
  // A radius of half the side turns the mask into a circle around (32, 32).
  r.pushRoundRectMask({16, 16, 32, 32}, 16);
  r.fillRect({0, 0, 64, 64}, kWhite);
  r.popMask();
  EXPECT_EQ(red(32, 32), 255);
  EXPECT_EQ(red(17, 17), 0);  // outside the circle, inside its square
  EXPECT_EQ(red(8, 8), 0);
  SetUp();
  // The last argument turns the mask inside out, so the fill lands outside the circle.
  r.pushRoundRectMask({16, 16, 32, 32}, 16, true);
  r.fillRect({0, 0, 64, 64}, kWhite);
  r.popMask();
  EXPECT_EQ(red(32, 32), 0);
  EXPECT_EQ(red(8, 8), 255);
}

TEST_F(Canvas, GradientRunsFromTopToBottom) {
  r.fillRoundRectGradient({0, 0, 64, 64}, 0, Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
  EXPECT_GT(red(32, 0), 245);
  EXPECT_LT(red(32, 63), 10);
  // Taken at the middle of the pixel, row 32 is 32.5 / 64 = 0.508 of the way down, so red is about
  // 255 x 0.492 = 125.
  EXPECT_NEAR(red(32, 32), 125, 4);
  EXPECT_EQ(fb.at(0, 20), fb.at(63, 20));
}

TEST_F(Canvas, ShadowIsSoftSymmetricAndBounded) {
  r.fillRoundRectShadow({24, 24, 16, 16}, 4, 8, kWhite);
  EXPECT_GT(red(32, 32), 200);
  EXPECT_EQ(red(32, 2), 0);  // beyond the reach of the blur
  int prev = 256;
  for (int x = 32; x < 60; ++x) {
    EXPECT_LE(red(x, 32), prev) << x;
    prev = red(x, 32);
    // The rectangle spans 24 to 40, so its middle lies between pixels 31 and 32 and x mirrors to
    // 63 - x.
    EXPECT_NEAR(red(x, 32), red(63 - x, 32), 1);
  }
  EXPECT_GT(red(42, 32), 20);   // soft: still visible outside the rectangle
  EXPECT_LT(red(42, 32), 200);
}

TEST_F(Canvas, ShadowSkipsOnlyWhatTheCasterCovers) {
  const Rect tile{20, 16, 24, 24};
  auto draw = [&](bool skip) {
    SetUp();
    // With an empty Rect nothing is skipped. With tile, shadow pixels below it can be left out
    // because the opaque red tile drawn next hides them.
    r.fillRoundRectShadow({20, 22, 24, 24}, 6, 8, kWhite, skip ? tile : Rect{}, 6);
    r.fillRoundRect(tile, 6, Color{1, 0, 0, 1});
    return fb;
  };
  Bitmap full = draw(false);
  uint64_t fullCount = 0;
  Bitmap skipped = draw(true);
  EXPECT_EQ(compareImages(full, skipped, 0).pixelsOver, 0);
  // This is the count of the skipping draw, the last one made. It must be read before the next
  // draw, whose SetUp sets the counter back to zero.
  fullCount = r.pixelsWritten();
  draw(false);
  EXPECT_LT(fullCount, r.pixelsWritten());
}

TEST_F(Canvas, ImagesScaleTintAndFill) {
  Bitmap img(1, 1, premultipliedPixel(Color{1, 0.5f, 0, 1}));
  // Half alpha over black gives red 128, and green 0.5 x 0.5 x 255, about 64.
  r.drawImage(img, {0, 0, 10, 10}, Color{1, 1, 1, 0.5f});
  EXPECT_NEAR(red(5, 5), 128, 1);
  EXPECT_NEAR(int(pixelG(fb.at(5, 5))), 64, 1);
  SetUp();
  r.drawImage(Bitmap(4, 4, 0xFFFFFFFFu), {0, 0, 40, 10}, kWhite, {FillMode::Horizontal, 0.25f, 0});
  // A quarter of the 40 columns is 10, times 10 rows.
  EXPECT_EQ(r.pixelsWritten(), 100u);
  EXPECT_EQ(red(9, 5), 255);
  EXPECT_EQ(red(10, 5), 0);
  SetUp();
  r.drawImage(Bitmap(4, 4, 0xFFFFFFFFu), {0, 0, 40, 40}, kWhite, {FillMode::Radial, 0.25f, 2, true});
  EXPECT_EQ(red(30, 10), 255);  // top right quarter: from the top, clockwise
  EXPECT_EQ(red(10, 10), 0);
  EXPECT_EQ(red(30, 30), 0);
}

TEST(Pixels, PngRoundTripAndPremultiplication) {
  Bitmap img(3, 2);
  img.at(0, 0) = premultipliedPixel(Color{1, 0, 0, 1});
  img.at(1, 0) = premultipliedPixel(Color{0.2f, 0.4f, 0.6f, 0.5f});
  img.at(2, 1) = premultipliedPixel(Color{1, 1, 1, 0});
  EXPECT_EQ(img.at(2, 1), 0u);
  std::string path = testing::TempDir() + "nf_render_roundtrip.png";
  ASSERT_TRUE(writePng(img, path));
  Bitmap back;
  ASSERT_TRUE(readPng(path, back));
  // PNG stores colours not multiplied by alpha, so the way there and back may round by one step.
  EXPECT_LE(compareImages(img, back, 1).pixelsOver, 0);
  std::vector<uint8_t> png = encodePng(img);
  Bitmap decoded;
  ASSERT_TRUE(decodeImage(png.data(), png.size(), decoded));
  EXPECT_EQ(compareImages(back, decoded, 0).pixelsOver, 0);
  EXPECT_FALSE(readPng(testing::TempDir() + "no_such_file.png", back));
  // back held an image until now; a failed read empties it.
  EXPECT_TRUE(back.empty());
  EXPECT_NEAR(pixelColor(img.at(1, 0)).b, 0.6f, 0.01f);
}

}  // namespace
}  // namespace nf

namespace nf {
namespace {

TEST(Robustness, WildCoordinatesAndResizedTargetsStayInBounds) {
  Bitmap fb(32, 32);
  SoftwareRenderer r(fb);
  const float nan = std::nanf(""), huge = 1e30f;
  r.fillRoundRect({-huge, -huge, 2 * huge, 2 * huge}, 4, Color{1, 0, 0, 1});
  r.fillRoundRect({nan, 0, 10, 10}, 2, Color{1, 0, 0, 1});
  r.line({nan, nan}, {5, 5}, 2, Color{});
  Path p;
  p.moveTo({0, 0}).lineTo({nan, 4}).lineTo({huge, 30}).close();
  r.fillPath(p, {}, Color{});
  r.drawImage(Bitmap(2, 2, 0xFFFFFFFFu), {-huge, 3, huge, 8});
  fb.resize(8, 8);  // shrunk behind the renderer's back
  r.fillRect({0, 0, 32, 32}, Color{});
  r.clear(Color{});
  EXPECT_EQ(fb.at(7, 7), 0xFFFFFFFFu);
  fb.resize(64, 16);  // and grown: the frame's clip holds until the next frame
  r.fillCircle({40, 8}, 8, Color{});
  // x = 40 lies beyond the 32 columns the renderer began with, so the pixel stays untouched until
  // beginFrame takes up the new size.
  EXPECT_EQ(fb.at(40, 8), 0u);
  r.beginFrame();
  r.fillCircle({40, 8}, 8, Color{});
  EXPECT_EQ(fb.at(40, 8), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace nf
