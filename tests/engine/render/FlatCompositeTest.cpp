// A stack of recorded drawings flattened over a background gives exactly the bytes of clearing
// and laying the drawings one by one, however many rows each call flattens, and a stack other
// than the one begun is flattened afresh.
#include <gtest/gtest.h>

#include <random>

#include "engine/render/FlatComposite.h"
#include "engine/render/PixelOps.h"

namespace nf {
namespace {

constexpr int kW = 160, kH = 3 * FlatComposite::kBandRows + 11;

RecordedDrawing recorded(const std::function<void(DrawApi&)>& draw) {
  DrawingRecorder rec;
  RecordedDrawing out;
  EXPECT_TRUE(rec.record({0, 0, kW, kH}, draw, out));
  return out;
}

// Shapes that cross the bands' borders: an opaque panel with a shadow, translucent tiles on it,
// a translucent veil over everything.
std::vector<RecordedDrawing> stackOfDrawings(float shift) {
  std::vector<RecordedDrawing> s;
  s.push_back(recorded([&](DrawApi& a) {
    a.fillRoundRectShadow({10 + shift, 14, 140, 90}, 12, 6, Color{0, 0, 0, 0.5f});
    a.fillRoundRectGradient({10 + shift, 10, 140, 90}, 12, Color::hex(0x2a3350), Color::hex(0x1b2238));
  }));
  s.push_back(recorded([&](DrawApi& a) {
    for (int i = 0; i < 4; ++i)
      a.fillRoundRect({20.3f + 31 * float(i), 25.6f + shift, 27, 60}, 6, Color{0.9f, 0.3f + 0.1f * float(i), 0.2f, 0.8f});
  }));
  s.push_back(recorded([](DrawApi& a) { a.fillCircle({80, 60}, 45, Color{1, 1, 1, 0.2f}); }));
  return s;
}

FlatComposite::LayStack layer(const std::vector<RecordedDrawing>& s) {
  return [&s](Bitmap& band, const PixelRect& area) {
    for (const RecordedDrawing& d : s) d.replay(band, area, area.x0, area.y0);
  };
}

Bitmap noise(uint32_t seed) {
  Bitmap b(kW, kH);
  std::mt19937 rng(seed);
  for (uint32_t& p : b.pixels) p = packPixel(rng() % 256, rng() % 256, rng() % 256, 255);
  return b;
}

const uint32_t kBackground = premultipliedPixel(Color::hex(0x0d0f17));

// The background, then each drawing laid over it.
Bitmap layered(const std::vector<RecordedDrawing>& s) {
  Bitmap b(kW, kH, kBackground);
  for (const RecordedDrawing& d : s) d.replay(b, {0, 0, kW, kH});
  return b;
}

TEST(FlatComposite, LaysTheSameBytesAsTheStackItFlattens) {
  const std::vector<RecordedDrawing> stack = stackOfDrawings(0);
  const Bitmap expected = layered(stack);
  const FlatComposite::Stack id{42, stack.size()};
  for (int rows : {kH, FlatComposite::kBandRows, 7}) {
    SCOPED_TRACE(rows);
    FlatComposite c;
    int calls = 1;
    while (!c.build(id, kBackground, kW, kH, rows, layer(stack))) {
      EXPECT_FALSE(c.holds(id));
      ++calls;
    }
    EXPECT_EQ(calls, (kH + rows - 1) / rows);
    EXPECT_TRUE(c.holds(id));
    EXPECT_FALSE(c.holds({43, stack.size()}));
    // Over anything, whole or in part (a dirty rectangle): every pixel is the stack's.
    for (PixelRect clip : {PixelRect{0, 0, kW, kH}, PixelRect{23, 31, 141, 77}}) {
      Bitmap laid = noise(5), want = laid;
      EXPECT_EQ(c.drawing().replay(laid, clip), uint64_t(clip.x1 - clip.x0) * uint64_t(clip.y1 - clip.y0));
      for (int y = clip.y0; y < clip.y1; ++y)
        for (int x = clip.x0; x < clip.x1; ++x) want.at(x, y) = expected.at(x, y);
      EXPECT_EQ(compareImages(laid, want, 0).pixelsOver, 0) << "clip x0 " << clip.x0;
    }
  }
}

TEST(FlatComposite, AnotherStackStartsAfresh) {
  const std::vector<RecordedDrawing> first = stackOfDrawings(0), second = stackOfDrawings(9);
  FlatComposite c;
  EXPECT_FALSE(c.build({1, 3}, kBackground, kW, kH, FlatComposite::kBandRows, layer(first)));
  // The stack changed halfway: none of the first one's rows stay.
  while (!c.build({2, 3}, kBackground, kW, kH, FlatComposite::kBandRows, layer(second))) {
  }
  EXPECT_TRUE(c.holds({2, 3}));
  Bitmap laid = noise(9);
  c.drawing().replay(laid, {0, 0, kW, kH});
  EXPECT_EQ(compareImages(laid, layered(second), 0).pixelsOver, 0);
  // Fewer graphics of the same drawings are another stack too.
  EXPECT_FALSE(c.holds({2, 2}));
  c.clear();
  EXPECT_FALSE(c.holds({2, 3}));
  EXPECT_EQ(c.bytes(), 0u);
}

}  // namespace
}  // namespace nf
