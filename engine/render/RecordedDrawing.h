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
#include <functional>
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
  // Screen coordinates in 16 bits keep a run in 12 bytes (a kept screen holds about 100 K runs).
  struct Run {
    int16_t y, x0;
    uint16_t n;
    Kind kind;
    uint32_t data;  // index of the run's first pixel in the drawing's pixels, or the value of Fill/BlendOne
  };
  static constexpr int kMaxCoordinate = INT16_MAX;

  // The screen pixels the drawing touches (an empty drawing has an empty rect).
  const PixelRect& bounds() const { return bounds_; }
  size_t bytes() const { return runs_.size() * sizeof(Run) + pixels_.size() * sizeof(uint32_t); }
  // Lays the drawing over `target`, whose pixel (0, 0) is the screen pixel (originX, originY),
  // touching only the screen pixels inside `clip`; returns how many it wrote.
  uint64_t replay(Framebuffer& target, const PixelRect& clip, int originX = 0, int originY = 0) const;

  // A picture kept as a drawing: appends the rows of `rows`, whose pixel (0, 0) is the screen
  // pixel (x0, y0), below those already held, each pixel a final value (a copy or a fill over
  // whatever lies below). False (and nothing added) past the coordinates a run holds, or above
  // rows already held. compact() once the last rows are in.
  bool appendFinalRows(const Bitmap& rows, int x0, int y0);
  void compact();

 private:
  friend class DrawingRecorder;
  // The runs meeting `clip` (screen pixels), in replay order: f(index, y, x0, x1, final) with
  // the part [x0, x1) of the run inside the clip; final runs are the drawing's opaque pixels,
  // the others blend over what is below.
  template <class F>
  void forEachRun(const PixelRect& clip, F&& f) const {
    for (size_t i = firstRunAtOrBelow(clip.y0); i < runs_.size() && runs_[i].y < clip.y1; ++i) {
      const Run& r = runs_[i];
      const int x0 = std::max(int(r.x0), clip.x0), x1 = std::min(r.x0 + r.n, clip.x1);
      if (x0 < x1) f(i, r.y, x0, x1, r.kind == Kind::Copy || r.kind == Kind::Fill);
    }
  }
  size_t firstRunAtOrBelow(int y) const;
  // Adds the runs of `n` pixels of one kind (final or blended) starting at (x0, y).
  void addRuns(int y, int x0, const uint32_t* values, int n, bool final);
  std::vector<Run> runs_;
  // While runs are added: the row being added and where its runs and the row above's begin.
  int rowY_ = INT32_MIN;
  size_t rowStart_ = 0, prevRowStart_ = 0;
  std::vector<uint32_t> pixels_;
  PixelRect bounds_;
};

// A DrawApi that records what is drawn through it, a band of rows at a time.
class DrawingRecorder final : public DrawApi {
 public:
  // More sources than this on one pixel that stays translucent: the drawing is not recorded.
  static constexpr int kMaxLayers = 6;
  // The most pixels recorded at once. A larger area is recorded in bands of rows, the graphic
  // drawn once per band, so the scratch memory (a source layer per depth, a depth per pixel) stays
  // below about 2 MB however large the graphic; a full-screen one would otherwise hold 60 MB.
  static constexpr long kBandPixels = 64 * 1024;

  explicit DrawingRecorder(const FontLibrary* fonts = nullptr);
  void setFonts(const FontLibrary* fonts) { sw_.setFonts(fonts); }

  // Records what `draw` draws through the recorder inside `area` (screen pixels). False (and
  // `out` empty) when it cannot be replayed exactly: a clear to a translucent colour, a pixel
  // with more than kMaxLayers translucent sources, or an area reaching past the coordinates a
  // run holds (0 to RecordedDrawing::kMaxCoordinate).
  bool record(const PixelRect& area, const std::function<void(DrawApi&)>& draw, RecordedDrawing& out);
  // The same a few bands at a time, so that a large graphic's recording can be spread over
  // frames: records the rows of `area` from `row` on (area.y0 starts afresh), at most `bands`
  // bands, less the bands recorded. Returns the row to go on from, area.y1 once `out` is
  // complete, or -1 (and `out` empty) when it cannot be replayed exactly. `draw` must draw the
  // same each time.
  int recordRows(const PixelRect& area, int row, int& bands, const std::function<void(DrawApi&)>& draw,
                 RecordedDrawing& out);

  // Frees the scratch memory (a source layer per depth, a depth per pixel: up to about 2 MB),
  // which the next recording takes again.
  void releaseScratch();

  NF_DRAW_API_OVERRIDES;

 private:
  static constexpr uint8_t kOpaque = 255;
  // One band: begin(band), draw, then finishBand adds its runs after those of the bands above.
  void begin(const PixelRect& band);
  bool finishBand(RecordedDrawing& out);
  // Takes the sources the last primitive left in the scratch target and empties it again.
  void absorb();

  Framebuffer scratch_;
  SoftwareRenderer sw_;
  PixelRect area_;
  bool failed_ = false;
  int deepest_ = 0;
  std::vector<uint8_t> depth_;  // per pixel: sources so far, or kOpaque once it is fixed
  std::array<std::vector<uint32_t>, kMaxLayers> layers_;  // layer 0 holds a fixed pixel's value
};

}  // namespace nf
