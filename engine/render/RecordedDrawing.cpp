// Recording a drawing source by source, and laying it again run by run.
#include "engine/render/RecordedDrawing.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/render/PixelOps.h"

namespace nf {

static_assert(sizeof(RecordedDrawing::Run) == 12);

size_t RecordedDrawing::firstRunAtOrBelow(int y) const {
  return size_t(std::lower_bound(runs_.begin(), runs_.end(), y, [](const Run& r, int v) { return r.y < v; }) -
                runs_.begin());
}

namespace {
// Pixels [x0, x1) of run `r` (screen columns) onto `dst`, the target's pixel of column x0.
void layRun(uint32_t* dst, const RecordedDrawing::Run& r, const std::vector<uint32_t>& pixels, int x0, int x1) {
  using Kind = RecordedDrawing::Kind;
  const size_t n = size_t(x1 - x0);
  switch (r.kind) {
    case Kind::Copy: std::memcpy(dst, pixels.data() + r.data + (x0 - r.x0), n * sizeof(uint32_t)); break;
    case Kind::Fill: fillPixels(dst, n, r.data); break;
    case Kind::Blend: blendPixelsOver(dst, pixels.data() + r.data + (x0 - r.x0), n); break;
    case Kind::BlendOne: blendConstantOver(dst, n, r.data); break;
  }
}
}  // namespace

uint64_t RecordedDrawing::replay(Framebuffer& target, const PixelRect& clipIn, int originX, int originY) const {
  const PixelRect clip = clipIn.intersect({originX, originY, originX + target.width, originY + target.height});
  uint64_t written = 0;
  if (clip.empty()) return written;
  const bool whole = clip.x0 <= bounds_.x0 && bounds_.x1 <= clip.x1 && clip.y0 <= bounds_.y0 && bounds_.y1 <= clip.y1;
  if (whole) {
    // The whole drawing (a full redraw): no run is cut, and short ones are laid in place, as most
    // runs are a few pixels of a shape's edge and the array loops' setup would cost more.
    const size_t stride = size_t(target.width);
    uint32_t* const origin = target.pixels.data() - originX - ptrdiff_t(originY) * ptrdiff_t(stride);
    for (const Run& r : runs_) {
      uint32_t* dst = origin + ptrdiff_t(r.y) * ptrdiff_t(stride) + r.x0;
      written += r.n;
      constexpr uint16_t kShort = 8;
      if (r.n <= kShort && r.kind == Kind::Copy) {
        const uint32_t* src = pixels_.data() + r.data;
        for (uint16_t k = 0; k < r.n; ++k) dst[k] = src[k];
      } else if (r.n <= kShort && r.kind == Kind::Fill) {
        for (uint16_t k = 0; k < r.n; ++k) dst[k] = r.data;
      } else {
        layRun(dst, r, pixels_, r.x0, r.x0 + r.n);
      }
    }
    return written;
  }
  forEachRun(clip, [&](size_t i, int y, int x0, int x1, bool) {
    layRun(target.row(y - originY) + (x0 - originX), runs_[i], pixels_, x0, x1);
    written += uint64_t(x1 - x0);
  });
  return written;
}

bool RecordedDrawing::appendFinalRows(const Bitmap& rows, int x0, int y0) {
  if (rows.empty()) return true;
  if (x0 < 0 || y0 < 0 || x0 + rows.width > kMaxCoordinate || y0 + rows.height > kMaxCoordinate) return false;
  if (!runs_.empty() && y0 < bounds_.y1) return false;  // the runs stay in row order
  const PixelRect added{x0, y0, x0 + rows.width, y0 + rows.height};
  bounds_ = runs_.empty() ? added
                          : PixelRect{std::min(bounds_.x0, added.x0), std::min(bounds_.y0, added.y0),
                                      std::max(bounds_.x1, added.x1), std::max(bounds_.y1, added.y1)};
  for (int y = 0; y < rows.height; ++y) addRuns(y0 + y, x0, rows.row(y), rows.width, true);
  return true;
}

void RecordedDrawing::compact() {
  runs_.shrink_to_fit();
  pixels_.shrink_to_fit();
}

void RecordedDrawing::addRuns(int y, int x0, const uint32_t* values, int n, bool final) {
  // Stretches of one value become a fill (or a constant blend): no pixels kept, and the fill
  // runs at the speed of a memset.
  constexpr int kMinAlike = 8;
  const Kind many = final ? Kind::Copy : Kind::Blend, one = final ? Kind::Fill : Kind::BlendOne;
  auto add = [&](int from, int to, Kind kind, uint32_t data) {
    runs_.push_back({int16_t(y), int16_t(x0 + from), uint16_t(to - from), kind, data});
  };
  // The rows of a shape's straight sides often repeat the row above (a shadow's or an edge's
  // pixels): a run of the same place, kind and pixels shares that row's pixels.
  if (y != rowY_) {
    prevRowStart_ = y == rowY_ + 1 ? rowStart_ : runs_.size();
    rowStart_ = runs_.size();
    rowY_ = y;
  }
  auto addPixels = [&](int from, int to) {
    const int16_t at = int16_t(x0 + from);
    const uint16_t len = uint16_t(to - from);
    for (size_t i = prevRowStart_; i < rowStart_; ++i) {
      const Run& r = runs_[i];
      if (r.x0 == at && r.n == len && r.kind == many &&
          std::memcmp(pixels_.data() + r.data, values + from, len * sizeof(uint32_t)) == 0) {
        add(from, to, many, r.data);
        return;
      }
    }
    add(from, to, many, uint32_t(pixels_.size()));
    pixels_.insert(pixels_.end(), values + from, values + to);
  };
  int start = 0;  // first pixel not yet in a run
  for (int i = 0; i < n;) {
    int j = i + 1;
    while (j < n && values[j] == values[i]) ++j;
    if (j - i >= kMinAlike || (i == start && j == n)) {
      if (i > start) addPixels(start, i);
      add(i, j, one, values[i]);
      start = j;
    }
    i = j;
  }
  if (start < n) addPixels(start, n);
}

DrawingRecorder::DrawingRecorder(const FontLibrary* fonts) : scratch_(1, 1, 0), sw_(scratch_, fonts) {
  sw_.setAfterGlyph([this] { absorb(); });
}

void DrawingRecorder::releaseScratch() {
  scratch_ = Framebuffer(1, 1, 0);
  sw_.setTarget(scratch_);
  depth_ = {};
  for (auto& l : layers_) l = {};
}

void DrawingRecorder::begin(const PixelRect& band) {
  area_ = band;
  const int w = area_.x1 - area_.x0, h = area_.y1 - area_.y0;
  scratch_.resize(w, h, 0);
  sw_.setTarget(scratch_, area_.x0, area_.y0);
  sw_.takeWrittenBox();
  failed_ = false;
  deepest_ = 0;
  const size_t n = size_t(w) * size_t(h);
  depth_.assign(n, 0);
  for (auto& l : layers_) l.clear();
  layers_[0].assign(n, 0);
}

void DrawingRecorder::absorb() {
  // Only the box the primitive wrote into holds sources; the rest of the scratch stays empty.
  const PixelRect box = sw_.takeWrittenBox().intersect(area_);
  if (box.empty()) return;
  const int w = scratch_.width;
  const size_t n = scratch_.pixels.size();
  for (int y = box.y0; y < box.y1; ++y) {
    const size_t rowStart = size_t(y - area_.y0) * size_t(w);
    for (size_t i = rowStart + size_t(box.x0 - area_.x0), end = rowStart + size_t(box.x1 - area_.x0); i < end; ++i) {
      uint32_t& s = scratch_.pixels[i];
      const uint32_t src = s;
      if (src == 0) continue;  // nothing, or a source that changes nothing (over(0, d) == d)
      s = 0;
      uint8_t& d = depth_[i];
      if ((src >> 24) == 255) {
        d = kOpaque;
        layers_[0][i] = src;
      } else if (d == kOpaque) {
        layers_[0][i] = over(src, layers_[0][i]);
      } else if (d == kMaxLayers) {
        failed_ = true;
      } else {
        std::vector<uint32_t>& layer = layers_[d];
        if (layer.empty()) layer.assign(n, 0);
        layer[i] = src;
        ++d;
        deepest_ = std::max(deepest_, int(d));
      }
    }
  }
}

bool DrawingRecorder::record(const PixelRect& area, const std::function<void(DrawApi&)>& draw,
                             RecordedDrawing& out) {
  int bands = INT_MAX;
  return recordRows(area, area.y0, bands, draw, out) == area.y1;
}

int DrawingRecorder::recordRows(const PixelRect& area, int row, int& bands,
                                const std::function<void(DrawApi&)>& draw, RecordedDrawing& out) {
  if (row == area.y0) out = RecordedDrawing{};
  if (area.empty()) return area.y1;
  if (area.x0 < 0 || area.y0 < 0 || area.x1 > RecordedDrawing::kMaxCoordinate ||
      area.y1 > RecordedDrawing::kMaxCoordinate) {
    out = RecordedDrawing{};
    return -1;
  }
  const int bandRows = int(std::max(1L, kBandPixels / long(area.x1 - area.x0)));
  for (int y = row; y < area.y1 && bands > 0; y += bandRows) {
    --bands;
    const int y1 = std::min(y + bandRows, area.y1);
    begin({area.x0, y, area.x1, y1});
    draw(*this);
    if (!finishBand(out)) {
      out = RecordedDrawing{};
      return -1;
    }
    row = y1;
  }
  if (row < area.y1) return row;
  // Kept for many frames: no room to grow.
  out.compact();
  return area.y1;
}

bool DrawingRecorder::finishBand(RecordedDrawing& out) {
  absorb();
  if (failed_) return false;
  const int w = scratch_.width;
  PixelRect touched = out.runs_.empty() ? PixelRect{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN} : out.bounds_;
  for (int y = 0; y < scratch_.height; ++y) {
    const uint8_t* depth = depth_.data() + size_t(y) * size_t(w);
    // Copies first, then each layer's blends in order: a pixel's sources stay in their order.
    for (int level = -1; level < deepest_; ++level) {
      const uint32_t* values = layers_[size_t(std::max(level, 0))].data() + size_t(y) * size_t(w);
      auto inRun = [&](int x) { return level < 0 ? depth[x] == kOpaque : depth[x] != kOpaque && depth[x] > level; };
      for (int x = 0; x < w;) {
        if (!inRun(x)) {
          ++x;
          continue;
        }
        int end = x + 1;
        while (end < w && inRun(end)) ++end;
        out.addRuns(area_.y0 + y, area_.x0 + x, values + x, end - x, level < 0);
        touched = {std::min(touched.x0, area_.x0 + x), std::min(touched.y0, area_.y0 + y),
                   std::max(touched.x1, area_.x0 + end), std::max(touched.y1, area_.y0 + y + 1)};
        x = end;
      }
    }
  }
  out.bounds_ = out.runs_.empty() ? PixelRect{} : touched;
  return true;
}

void DrawingRecorder::clear(Color c) {
  // A clear replaces what is below; only an opaque one is a source like the others.
  if (premultipliedPixel(c) >> 24 != 255) {
    failed_ = true;
    return;
  }
  sw_.clear(c);
  absorb();
}
void DrawingRecorder::fillRoundRect(const Rect& r, float radius, Color c) {
  sw_.fillRoundRect(r, radius, c);
  absorb();
}
void DrawingRecorder::strokeRoundRect(const Rect& r, float radius, float width, Color c) {
  sw_.strokeRoundRect(r, radius, width, c);
  absorb();
}
void DrawingRecorder::fillRoundRectLinear(const Rect& r, float radius, const LinearGradient& g) {
  sw_.fillRoundRectLinear(r, radius, g);
  absorb();
}
void DrawingRecorder::fillRoundRectShadow(const Rect& r, float radius, float blur, Color c, const Rect& covered,
                                          float coveredRadius) {
  sw_.fillRoundRectShadow(r, radius, blur, c, covered, coveredRadius);
  absorb();
}
void DrawingRecorder::fillPolygon(Vec2 center, float radius, int sides, float rotationDeg, Color c, float cornerRadius) {
  sw_.fillPolygon(center, radius, sides, rotationDeg, c, cornerRadius);
  absorb();
}
void DrawingRecorder::strokePolygon(Vec2 center, float radius, int sides, float rotationDeg, float width, Color c,
                                    float cornerRadius) {
  sw_.strokePolygon(center, radius, sides, rotationDeg, width, c, cornerRadius);
  absorb();
}
void DrawingRecorder::line(Vec2 p0, Vec2 p1, float width, Color c) {
  sw_.line(p0, p1, width, c);
  absorb();
}
void DrawingRecorder::fillPath(const Path& p, const Affine& xf, Color c, float outline) {
  sw_.fillPath(p, xf, c, outline);
  absorb();
}
void DrawingRecorder::strokePath(const Path& p, const Affine& xf, float width, Color c) {
  sw_.strokePath(p, xf, width, c);
  absorb();
}
void DrawingRecorder::drawImageRegion(const Bitmap& img, const Rect& src, const Rect& dst, Color tint,
                                      const ImageFill& fill) {
  sw_.drawImageRegion(img, src, dst, tint, fill);
  absorb();
}
void DrawingRecorder::drawText(std::string_view utf8, Vec2 baseline, const TextStyle& style) {
  sw_.drawText(utf8, baseline, style);  // absorbed glyph by glyph
  absorb();
}
// The stacks only change where later sources land: the scratch renderer keeps them.
void DrawingRecorder::pushClip(const Rect& r) { sw_.pushClip(r); }
void DrawingRecorder::popClip() { sw_.popClip(); }
void DrawingRecorder::pushRoundRectMask(const Rect& r, float radius, bool inverted) {
  sw_.pushRoundRectMask(r, radius, inverted);
}
void DrawingRecorder::popMask() { sw_.popMask(); }
void DrawingRecorder::pushOpacity(float alpha) { sw_.pushOpacity(alpha); }
void DrawingRecorder::popOpacity() { sw_.popOpacity(); }

}  // namespace nf
