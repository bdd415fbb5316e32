// A drawing kept as what it did to each pixel, so that it can be laid again over any background
// with exactly the bytes that drawing it again would give, at the cost of a copy where it ends
// opaque and one blend per layer elsewhere. The scene renderer keeps the graphics that stand
// still this way (a tile's shadow, gradient body, bevel and stroke are drawn once).
//
// Every primitive of the software renderer is a source-over of a source pixel that does not
// depend on what is below; drawing one primitive at a time into an empty scratch target yields
// those source pixels. A pixel some source covers opaquely ends as a fixed value whatever lies
// below it; every other pixel keeps its sources in order and replays them with the same
// arithmetic.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/DrawApi.h"
#include "engine/render/SoftwareRenderer.h"

namespace nf {

class RecordedDrawing {
 public:
  // A run of one row: the drawing's final opaque pixels, copied, or sources blended over what
  // is there; either kind holds its pixels or, when they are all alike, the one value. Within a
  // row the final pixels come first, then the blends of the first layer, of the second...
  enum class Kind : uint8_t { Copy, Fill, Blend, BlendOne };
  struct Run {
    int32_t y, x0, n;
    uint32_t data;  // index of the run's first pixel in the drawing's pixels, or the value of Fill/BlendOne
    Kind kind;
  };

  // The screen pixels the drawing touches (an empty drawing has an empty rect).
  const PixelRect& bounds() const { return bounds_; }
  size_t bytes() const { return runs_.size() * sizeof(Run) + pixels_.size() * sizeof(uint32_t); }
  // Lays the drawing over `target`, whose pixel (0, 0) is the screen pixel (originX, originY),
  // touching only the screen pixels inside `clip`; returns how many it wrote.
  uint64_t replay(Framebuffer& target, const PixelRect& clip, int originX = 0, int originY = 0) const;

 private:
  friend class DrawingRecorder;
  // The runs meeting `clip` (screen pixels), in replay order: f(index, y, x0, x1, final) with
  // the part [x0, x1) of the run inside the clip; final runs are the drawing's opaque pixels,
  // the others blend over what is below.
  template <class F>
  void forEachRun(const PixelRect& clip, F&& f) const {
    for (size_t i = firstRunAtOrBelow(clip.y0); i < runs_.size() && runs_[i].y < clip.y1; ++i) {
      const Run& r = runs_[i];
      const int x0 = std::max(r.x0, clip.x0), x1 = std::min(r.x0 + r.n, clip.x1);
      if (x0 < x1) f(i, r.y, x0, x1, r.kind == Kind::Copy || r.kind == Kind::Fill);
    }
  }
  size_t firstRunAtOrBelow(int y) const;
  // Adds the runs of `n` pixels of one kind (final or blended) starting at (x0, y).
  void addRuns(int y, int x0, const uint32_t* values, int n, bool final);
  std::vector<Run> runs_;
  std::vector<uint32_t> pixels_;
  PixelRect bounds_;
};

// A DrawApi that records what is drawn through it: begin(area), draw, finish(out).
class DrawingRecorder final : public DrawApi {
 public:
  // More sources than this on one pixel that stays translucent: the drawing is not recorded.
  static constexpr int kMaxLayers = 6;

  explicit DrawingRecorder(const FontLibrary* fonts = nullptr);
  void setFonts(const FontLibrary* fonts) { sw_.setFonts(fonts); }

  // Starts a recording of what falls inside `area` (screen pixels).
  void begin(const PixelRect& area);
  // Ends the recording. False (and `out` untouched) when it cannot be replayed exactly: a clear
  // to a translucent colour, or a pixel with more than kMaxLayers translucent sources.
  bool finish(RecordedDrawing& out);

  void clear(Color c) override;
  void fillRoundRect(const Rect& r, float radius, Color c) override;
  void strokeRoundRect(const Rect& r, float radius, float width, Color c) override;
  void fillRoundRectLinear(const Rect& r, float radius, const LinearGradient& g) override;
  void fillRoundRectShadow(const Rect& r, float radius, float blur, Color c, const Rect& covered = {},
                           float coveredRadius = 0) override;
  void fillPolygon(Vec2 center, float radius, int sides, float rotationDeg, Color c, float cornerRadius = 0) override;
  void strokePolygon(Vec2 center, float radius, int sides, float rotationDeg, float width, Color c,
                     float cornerRadius = 0) override;
  void line(Vec2 p0, Vec2 p1, float width, Color c) override;
  void fillPath(const Path& p, const Affine& xf, Color c, float outline = 0) override;
  void strokePath(const Path& p, const Affine& xf, float width, Color c) override;
  void drawImageRegion(const Bitmap& img, const Rect& src, const Rect& dst, Color tint,
                       const ImageFill& fill = {}) override;
  void drawText(std::string_view utf8, Vec2 baseline, const TextStyle& style) override;
  void pushClip(const Rect& r) override { sw_.pushClip(r); }
  void popClip() override { sw_.popClip(); }
  void pushRoundRectMask(const Rect& r, float radius, bool inverted = false) override {
    sw_.pushRoundRectMask(r, radius, inverted);
  }
  void popMask() override { sw_.popMask(); }
  void pushOpacity(float alpha) override { sw_.pushOpacity(alpha); }
  void popOpacity() override { sw_.popOpacity(); }

 private:
  static constexpr uint8_t kOpaque = 255;
  // Takes the sources the last primitive left in the scratch target and empties it again.
  void absorb();

  Framebuffer scratch_;
  SoftwareRenderer sw_;
  PixelRect area_;
  uint64_t absorbedWritten_ = 0;
  bool failed_ = false;
  int deepest_ = 0;
  std::vector<uint8_t> depth_;  // per pixel: sources so far, or kOpaque once it is fixed
  std::array<std::vector<uint32_t>, kMaxLayers> layers_;  // layer 0 holds a fixed pixel's value
};

}  // namespace nf
