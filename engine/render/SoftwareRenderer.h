// DrawApi on an RGBA8 framebuffer in plain C++: analytic coverage for shapes, an accumulation
// rasterizer for paths and glyph bitmaps for text. The same pixels on every target.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/DrawApi.h"

namespace nf {

// Integer pixel rectangle [x0, x1) x [y0, y1).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  PixelRect intersect(const PixelRect& o) const;
  bool operator==(const PixelRect&) const = default;
};

// Colours are blended in the 8-bit values as stored (no linear-light conversion), like browsers
// and most game UIs, so the same picture appears on every target. Not thread-safe; one renderer
// per target. On x86 the hot loops use SSE2 and give exactly the portable loops' results.
class SoftwareRenderer final : public DrawApi {
 public:
  // `fonts` may be null (text is then skipped); it must outlive the renderer.
  explicit SoftwareRenderer(Framebuffer& target, const FontLibrary* fonts = nullptr);

  void setTarget(Framebuffer& target);
  // A target that holds only part of the screen: its pixel (0, 0) is the screen pixel
  // (originX, originY). Everything is still given in screen pixels and lands exactly where (and
  // as) it would on a whole-screen target; what falls outside the part is left out.
  void setTarget(Framebuffer& target, int originX, int originY);
  Framebuffer& target() { return *fb_; }
  void setFonts(const FontLibrary* fonts) { fonts_ = fonts; }

  // Starts a frame: empties the clip, mask and opacity stacks and zeroes the pixel counter.
  // `dirty` (when given) limits every drawing of the frame to that rectangle, as the bottom clip
  // (pixels touched by the rectangle, rounded outward). Call it again after resizing the target.
  // A redraw of a dirty area: beginFrame(dirty); clear(background); draw what intersects it.
  void beginFrame();
  void beginFrame(const Rect& dirty);
  // Called after each glyph of a text is blended (glyphs of one line may overlap at their
  // edges): lets a recorder see every blend on its own. Empty: nothing is called.
  void setAfterGlyph(std::function<void()> f) { afterGlyph_ = std::move(f); }
  // Pixels written (blended or replaced) since beginFrame: an idle frame writes none.
  uint64_t pixelsWritten() const { return pixelsWritten_; }
  // A box holding every pixel written since the last call (empty when none), and starts anew:
  // lets a recorder look at only what the last primitive touched.
  PixelRect takeWrittenBox() {
    const PixelRect box = written_;
    written_ = kNothingWritten;
    return box;
  }
  PixelRect currentClip() const { return clip_; }

  NF_DRAW_API_OVERRIDES;

  // Internal row machinery, public only so the shape code in the .cpp can reach it.
  struct Mask {
    Rect r;
    float radius;
    bool inverted;
  };
  template <class Paint>
  void blendRow(int y, int x0, int x1, const float* cov, const Paint& paint);
  template <class Paint>
  void blendSolidSpan(int y, int x0, int x1, const Paint& paint);
  void fillPolygonEdges(const std::vector<Vec2>& poly, Color c);  // non-zero, any polygon set
  void rasterizeContours(const std::vector<std::vector<Vec2>>& contours, Color c);

 private:
  void applyMasks(int y, int x0, int x1, float* cov);
  PixelRect drawable();  // the clip within the target's current bounds
  PixelRect targetBounds() const { return {originX_, originY_, originX_ + fb_->width, originY_ + fb_->height}; }
  uint32_t* targetRow(int y) { return fb_->row(y - originY_); }
  float alphaScale() const { return opacity_; }
  void noteWritten(int y0, int y1, int x0, int x1) {
    written_ = {std::min(written_.x0, x0), std::min(written_.y0, y0), std::max(written_.x1, x1), std::max(written_.y1, y1)};
  }
  static constexpr PixelRect kNothingWritten{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};

  Framebuffer* fb_;
  int originX_ = 0, originY_ = 0;
  const FontLibrary* fonts_;
  PixelRect frameClip_, clip_;
  std::vector<PixelRect> clipStack_;
  std::vector<Mask> masks_;
  std::vector<PixelRect> maskClipStack_;
  std::vector<float> opacityStack_;
  float opacity_ = 1;
  uint64_t pixelsWritten_ = 0;
  PixelRect written_ = kNothingWritten;
  std::vector<float> rowCov_, maskRow_, rimCov_, accum_;
  std::vector<PlacedGlyph> glyphs_;
  std::function<void()> afterGlyph_;
};

}  // namespace nf
