// The recording backend (what higher layers assert on) and the icon set drawn through it and
// through the software renderer.
#include <gtest/gtest.h>

#include "engine/render/RecordingDrawApi.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/VectorIcons.h"

namespace nf {
namespace {

TEST(RecordingDrawApi, RecordsCallsWithTheOpacityInForce) {
  RecordingDrawApi rec;
  rec.pushOpacity(0.5f);
  rec.fillCircle({10, 10}, 5, Color{1, 0, 0, 1});
  rec.pushOpacity(0.5f);
  rec.drawText("Score", {1, 2}, {FontFace::Bold, 30, Color{}});
  rec.popOpacity();
  rec.popOpacity();
  rec.pushClip({0, 0, 4, 4});
  rec.popClip();
  ASSERT_EQ(rec.calls.size(), 8u);
  const DrawCall& circle = rec.calls[1];
  EXPECT_EQ(circle.kind, DrawCall::Kind::FillRoundRect);
  EXPECT_EQ(circle.rect, (Rect{5, 5, 10, 10}));
  EXPECT_FLOAT_EQ(circle.opacity, 0.5f);
  const DrawCall& text = rec.calls[3];
  EXPECT_EQ(text.text, "Score");
  EXPECT_FLOAT_EQ(text.width, 30);
  EXPECT_FLOAT_EQ(text.opacity, 0.25f);
  EXPECT_EQ(rec.texts(), std::vector<std::string>{"Score"});
  EXPECT_EQ(rec.count(DrawCall::Kind::PushClip), 1u);
  rec.reset();
  EXPECT_TRUE(rec.calls.empty());
}

TEST(VectorIcons, NamesRoundTrip) {
  for (int i = 0; i < kIconCount; ++i) {
    Icon back;
    ASSERT_TRUE(iconFromName(iconName(Icon(i)), back)) << i;
    EXPECT_EQ(int(back), i);
  }
  Icon unused;
  EXPECT_FALSE(iconFromName("nope", unused));
}

TEST(VectorIcons, EachIconDrawsInsideItsBoxOnly) {
  Bitmap fb(64, 48);
  SoftwareRenderer r(fb);
  const Rect box{12, 4, 40, 40};  // wider boxes center a square icon
  for (int i = 0; i < kIconCount; ++i) {
    r.clear(Color{0, 0, 0, 0});
    r.beginFrame();
    drawIcon(r, Icon(i), {4, 4, 56, 40}, Color{1, 1, 1, 1});
    long inside = 0, outside = 0;
    for (int y = 0; y < fb.height; ++y)
      for (int x = 0; x < fb.width; ++x) {
        bool in = x >= box.x && x < box.right() && y >= box.y && y < box.bottom();
        (in ? inside : outside) += pixelA(fb.at(x, y)) > 0;
      }
    EXPECT_GT(inside, 40) << iconName(Icon(i));
    EXPECT_EQ(outside, 0) << iconName(Icon(i));
  }
}

TEST(VectorIcons, TranslucentIconsBlendOnce) {
  // The filled parts are outlined in the same pass: no darker seam where fill and outline meet.
  Bitmap fb(48, 48);
  SoftwareRenderer r(fb);
  r.clear(Color{0, 0, 0, 1});
  drawIcon(r, Icon::Heart, {0, 0, 48, 48}, Color{1, 1, 1, 0.5f});
  uint32_t most = 0;
  for (uint32_t p : fb.pixels) most = std::max(most, pixelR(p));
  EXPECT_LE(most, 129u);
}

}  // namespace
}  // namespace nf
