// A recorded drawing laid over any background gives exactly the bytes of drawing it there:
// every kind of primitive, clips, masks and opacity, texts whose glyphs overlap, backgrounds
// opaque and translucent, and replays clipped to part of the drawing.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>

#include "engine/render/RecordedDrawing.h"
#include "engine/render/VectorIcons.h"

namespace nf {
namespace {

const FontLibrary& fonts() {
  static FontLibrary* lib = [] {
    auto* f = new FontLibrary;
    f->loadDirectory(NF_FONT_DIR);
    return f;
  }();
  return *lib;
}

// Noise that is valid premultiplied colour (no channel above alpha).
Bitmap background(int w, int h, bool opaque, uint32_t seed) {
  Bitmap b(w, h);
  std::mt19937 rng(seed);
  for (uint32_t& p : b.pixels) {
    uint32_t a = opaque ? 255 : rng() % 256;
    p = packPixel(a ? rng() % (a + 1) : 0, a ? rng() % (a + 1) : 0, a ? rng() % (a + 1) : 0, a);
  }
  return b;
}

struct Drawing {
  const char* name;
  std::function<void(DrawApi&)> draw;
};

const Drawing kDrawings[] = {
    {"tile: shadow, lip, gradient face, clipped rim, outline",
     [](DrawApi& a) {
       a.fillRoundRectShadow({20.3f, 24.6f, 60, 60}, 9.5f, 7.2f, Color{0.01f, 0.02f, 0.06f, 0.45f});
       a.fillRoundRect({20.3f, 18.1f, 60, 60}, 9.5f, Color::hex(0x7a4cc2));
       a.fillRoundRectGradient({20.3f, 18.1f, 60, 55}, 9.5f, Color::hex(0xc58fff), Color::hex(0xa070e0));
       a.pushClip({20.3f, 18.1f, 60, 24});
       a.strokeRoundRect({20.3f, 18.1f, 60, 55}, 9.5f, 2.2f, Color{1, 1, 1, 0.7f});
       a.popClip();
       a.strokeRoundRect({18, 16, 64, 64}, 11, 4.5f, Color{1, 0.9f, 0.3f, 0.8f});
     }},
    {"translucent layers only, deeper than most",
     [](DrawApi& a) {
       for (int i = 0; i < 5; ++i)
         a.fillRoundRect({10.f + i * 7.3f, 12.f + i * 5.1f, 50, 40}, 8, Color{0.2f * i, 0.5f, 1 - 0.2f * i, 0.3f});
     }},
    {"polygons, lines, paths, an icon",
     [](DrawApi& a) {
       a.fillPolygon({50, 50}, 30.5f, 6, -90, Color{0.3f, 0.8f, 0.5f, 0.9f}, 4);
       a.strokePolygon({50, 50}, 36, 6, -90, 3.3f, Color{1, 1, 1, 0.6f}, 4);
       a.line({5, 90}, {95.5f, 7.2f}, 5.5f, Color{1, 0.2f, 0.2f, 0.5f});
       Path p;
       p.addRoundRect({14, 60, 40, 30}, 7);
       a.fillPath(p, Affine::rotate(7), Color{0.1f, 0.1f, 0.9f, 0.7f}, 2);
       a.strokePath(p, Affine::translate({20, -30}), 3, Color{0.9f, 0.9f, 0.1f, 0.8f});
       drawIcon(a, Icon::Bomb, {40, 10, 40, 40}, Color{1, 1, 1, 1});
     }},
    {"masks and opacity",
     [](DrawApi& a) {
       a.pushRoundRectMask({15, 15, 70, 70}, 20);
       a.pushOpacity(0.6f);
       a.fillRoundRectGradient({0, 0, 100, 100}, 0, Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
       a.popOpacity();
       a.popMask();
       a.pushRoundRectMask({30, 30, 40, 40}, 12, true);
       a.fillRect({20, 20, 60, 60}, Color{0, 1, 0, 0.5f});
       a.popMask();
     }},
    {"an image, scaled and tinted",
     [](DrawApi& a) {
       Bitmap img = background(9, 7, false, 5);
       a.drawImageRegion(img, {}, {12.5f, 20.25f, 71, 53}, Color{1, 0.8f, 0.8f, 0.9f});
       a.drawImage(img, {50, 50, 30, 30}, Color{1, 1, 1, 1}, {FillMode::Radial, 0.63f, 2, true});
     }},
    {"text with overlapping glyphs and its shadow",
     [](DrawApi& a) {
       a.drawText("WAVY AVAW fjord", {4.3f, 62.7f}, {FontFace::Bold, 34, Color{0, 0, 0, 0.5f}});
       a.drawText("WAVY AVAW fjord", {2.1f, 58.2f}, {FontFace::Bold, 34, Color{1, 1, 1, 0.95f}});
       a.drawText("Новая 新游戏", {3, 92}, {FontFace::Regular, 22, Color{0.9f, 0.9f, 0.2f, 1}});
     }},
    {"an opaque clear under translucent marks",
     [](DrawApi& a) {
       a.pushClip({10, 10, 50, 50});
       a.clear(Color{0.2f, 0.3f, 0.4f, 1});
       a.popClip();
       a.fillCircle({40, 40}, 25, Color{1, 1, 1, 0.4f});
     }},
};

TEST(RecordedDrawing, ReplaysExactlyWhatDrawingGivesOverAnyBackground) {
  const PixelRect area{0, 0, 100, 100};
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.name);
    DrawingRecorder rec(&fonts());
    RecordedDrawing recorded;
    ASSERT_TRUE(rec.record(area, d.draw, recorded));
    EXPECT_FALSE(recorded.bounds().empty());
    for (bool opaque : {true, false}) {
      const Bitmap bg = background(100, 100, opaque, 11);
      Bitmap direct = bg;
      SoftwareRenderer sw(direct, &fonts());
      d.draw(sw);
      // The whole drawing, and a part of it (a dirty rectangle).
      for (PixelRect clip : {area, PixelRect{23, 31, 71, 64}}) {
        Bitmap replayed = bg, expected = bg;
        recorded.replay(replayed, clip);
        for (int y = clip.y0; y < clip.y1; ++y)
          for (int x = clip.x0; x < clip.x1; ++x) expected.at(x, y) = direct.at(x, y);
        EXPECT_EQ(compareImages(replayed, expected, 0).pixelsOver, 0) << "opaque " << opaque << " clip x0 " << clip.x0;
      }
    }
  }
}

// Recorded away from the origin and replayed into a target that holds another part of the
// screen: the pixels land where drawing on the whole screen puts them.
TEST(RecordedDrawing, KeepsScreenCoordinatesWhateverTheTargetsOrigin) {
  auto draw = [](DrawApi& a) {
    a.fillRoundRectShadow({230.4f, 330.7f, 50, 50}, 9, 6, Color{0, 0, 0, 0.5f});
    a.fillRoundRect({230.4f, 325.2f, 50, 50}, 9, Color::hex(0x3fe084));
  };
  DrawingRecorder rec;
  RecordedDrawing recorded;
  ASSERT_TRUE(rec.record({200, 300, 320, 420}, draw, recorded));
  EXPECT_GE(recorded.bounds().x0, 200);
  EXPECT_LE(recorded.bounds().y1, 420);

  Bitmap screen = background(400, 500, true, 3);
  Bitmap part(150, 120);
  for (int y = 0; y < part.height; ++y)
    for (int x = 0; x < part.width; ++x) part.at(x, y) = screen.at(x + 180, y + 290);
  SoftwareRenderer sw(screen);
  draw(sw);
  recorded.replay(part, {0, 0, 400, 500}, 180, 290);
  for (int y = 0; y < part.height; ++y)
    for (int x = 0; x < part.width; ++x) ASSERT_EQ(part.at(x, y), screen.at(x + 180, y + 290)) << x << "," << y;
}

// An area larger than one band is recorded band by band, the graphic drawn once per band: shapes,
// a path and text that cross the bands' borders give the same bytes as drawing them, whether the
// bands are recorded at once or a few at a time with other drawings recorded in between, and a
// refusal in a lower band refuses the whole drawing.
TEST(RecordedDrawing, RecordsLargeAreasInBandsWithTheSameBytes) {
  const int w = 300, h = int(3 * DrawingRecorder::kBandPixels / w + 17);
  const PixelRect area{0, 0, w, h};
  auto draw = [h](DrawApi& a) {
    a.fillRoundRectShadow({20.5f, 30.2f, 250, float(h) - 60}, 24, 9, Color{0, 0, 0, 0.5f});
    a.fillRoundRectGradient({20.5f, 20.7f, 250, float(h) - 60}, 24, Color::hex(0x3a7be0), Color{0.9f, 0.3f, 0.4f, 0.6f});
    a.line({5, 5}, {float(w) - 5, float(h) - 5}, 7.5f, Color{1, 1, 1, 0.4f});
    Path p;
    p.addRoundRect({60, float(h) / 3 - 40, 120, 80}, 12);
    a.fillPath(p, Affine::rotate(11), Color{0.1f, 0.9f, 0.2f, 0.7f}, 2);
    for (int band = 1; band <= 3; ++band) {
      const float border = float(band * (DrawingRecorder::kBandPixels / w));
      a.drawText("Ag fjord", {30.3f, border + 9.6f}, {FontFace::Bold, 30, Color{1, 1, 0.8f, 0.9f}});
    }
  };
  auto other = [](DrawApi& a) { a.fillCircle({40, 40}, 25, Color{1, 1, 1, 0.4f}); };
  // Bands recorded per call (0: all at once).
  for (int piece : {0, 1, 2}) {
    SCOPED_TRACE(piece);
    DrawingRecorder rec(&fonts());
    RecordedDrawing recorded, between;
    if (piece == 0) {
      ASSERT_TRUE(rec.record(area, draw, recorded));
    } else {
      int calls = 0;
      for (int row = area.y0; row < area.y1; ++calls) {
        int bands = piece;
        const int next = rec.recordRows(area, row, bands, draw, recorded);
        ASSERT_GT(next, row);
        if (next < area.y1) {
          EXPECT_EQ(bands, 0);  // stopped for want of bands
        }
        row = next;
        ASSERT_TRUE(rec.record({10, 10, 90, 90}, other, between));
      }
      EXPECT_GT(calls, 1);
    }
    for (bool opaque : {true, false}) {
      const Bitmap bg = background(w, h, opaque, 21);
      Bitmap direct = bg, replayed = bg;
      SoftwareRenderer sw(direct, &fonts());
      draw(sw);
      recorded.replay(replayed, area);
      EXPECT_EQ(compareImages(replayed, direct, 0).pixelsOver, 0) << "opaque " << opaque;
    }
    auto deepLow = [h](DrawApi& a) {
      for (int i = 0; i <= DrawingRecorder::kMaxLayers; ++i) a.fillRect({0, float(h) - 4, 20, 4}, Color{1, 1, 1, 0.1f});
    };
    int row = area.y0;
    while (row >= 0 && row < area.y1) {
      int bands = piece == 0 ? INT_MAX : piece;
      row = rec.recordRows(area, row, bands, deepLow, recorded);
    }
    EXPECT_EQ(row, -1);
    EXPECT_TRUE(recorded.bounds().empty());
  }
}

TEST(RecordedDrawing, RefusesWhatItCannotReplayExactly) {
  DrawingRecorder rec;
  const PixelRect area{0, 0, 20, 20};
  RecordedDrawing out;
  EXPECT_FALSE(rec.record(area, [](DrawApi& a) { a.clear(Color{1, 0, 0, 0.5f}); }, out));
  auto tooDeep = [](DrawApi& a) {
    for (int i = 0; i <= DrawingRecorder::kMaxLayers; ++i) a.fillRect({0, 0, 20, 20}, Color{1, 1, 1, 0.1f});
  };
  EXPECT_FALSE(rec.record(area, tooDeep, out));
  const int far = RecordedDrawing::kMaxCoordinate;  // beyond what a run can say
  EXPECT_FALSE(rec.record({0, far - 10, 20, far + 10}, [](DrawApi& a) { a.fillRect({0, 0, 1e5f, 1e5f}, Color{1, 1, 1, 1}); }, out));
  auto opaqueFirst = [](DrawApi& a) {
    a.fillRect({0, 0, 20, 20}, Color{1, 1, 1, 1});  // opaque: later layers fold into it
    for (int i = 0; i <= DrawingRecorder::kMaxLayers; ++i) a.fillRect({0, 0, 20, 20}, Color{1, 0, 1, 0.1f});
  };
  EXPECT_TRUE(rec.record(area, opaqueFirst, out));
  Bitmap target(20, 20);
  EXPECT_EQ(out.replay(target, {0, 0, 20, 20}), 400u);
}

}  // namespace
}  // namespace nf
