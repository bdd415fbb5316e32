// The one drawing interface of the engine and the game: shapes, images, text, clips, masks and
// opacity in screen pixels. The software renderer draws it, the recording backend logs it.
#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Font.h"
#include "engine/render/Path.h"

namespace nf {

// Linear gradient between two points in screen pixels: c0 at p0, c1 at p1, clamped beyond.
struct LinearGradient {
  Vec2 p0, p1;
  Color c0, c1;
  static LinearGradient vertical(const Rect& r, Color top, Color bottom) {
    return {{r.x, r.y}, {r.x, r.bottom()}, top, bottom};
  }
  static LinearGradient horizontal(const Rect& r, Color left, Color right) {
    return {{r.x, r.y}, {r.right(), r.y}, left, right};
  }
};

// How much of an image is shown (a progress meter, a radial timer). Origins:
// Horizontal 0 = from the left, 1 = from the right; Vertical 0 = from the bottom, 1 = from the
// top; Radial 0 = from the bottom, 1 = left, 2 = top, 3 = right, sweeping clockwise or not.
enum class FillMode : uint8_t { None, Horizontal, Vertical, Radial };
struct ImageFill {
  FillMode mode = FillMode::None;
  float amount = 1;  // 0..1
  int origin = 0;
  bool clockwise = true;
};

// All coordinates are screen pixels: origin at the top-left, y down, pixel centers at +0.5.
// Every shape is anti-aliased by coverage and blended source-over. Colours are straight alpha.
class DrawApi {
 public:
  virtual ~DrawApi() = default;

  // Replaces (does not blend) every pixel inside the current clip with `c`; masks and opacity do
  // not apply.
  virtual void clear(Color c) = 0;

  // Rounded rectangles; radius is clamped to half the smaller side (so a square becomes a circle).
  virtual void fillRoundRect(const Rect& r, float radius, Color c) = 0;
  // The border lies inside `r` and grows inward with `width` (a width of half the side fills it).
  virtual void strokeRoundRect(const Rect& r, float radius, float width, Color c) = 0;
  virtual void fillRoundRectLinear(const Rect& r, float radius, const LinearGradient& g) = 0;
  // A soft shadow: the rounded rectangle blurred by about `blur` pixels on each side of its edge.
  // `covered` (rounded by coveredRadius) is where the caller will draw an opaque shape on top,
  // the tile casting the shadow: the hidden pixels there are skipped, which makes tile shadows
  // about twice as cheap. Leave it empty when what comes on top is not opaque.
  virtual void fillRoundRectShadow(const Rect& r, float radius, float blur, Color c, const Rect& covered = {},
                                   float coveredRadius = 0) = 0;

  // Regular polygons: a vertex at rotationDeg (0 = right of the center, clockwise on screen);
  // cornerRadius rounds the corners without moving the flat sides.
  virtual void fillPolygon(Vec2 center, float radius, int sides, float rotationDeg, Color c,
                           float cornerRadius = 0) = 0;
  // The border lies inside the polygon's outline.
  virtual void strokePolygon(Vec2 center, float radius, int sides, float rotationDeg, float width,
                             Color c, float cornerRadius = 0) = 0;

  // A segment with round caps.
  virtual void line(Vec2 p0, Vec2 p1, float width, Color c) = 0;

  // Paths: filled by the non-zero rule; stroked with round caps and joins, `width` in path units
  // (scaled by the transform). A fill with `outline` > 0 also covers a round-joined outline of
  // that width around the shape, in the same pass (no double blending where they overlap).
  virtual void fillPath(const Path& p, const Affine& xf, Color c, float outline = 0) = 0;
  virtual void strokePath(const Path& p, const Affine& xf, float width, Color c) = 0;

  // Images are sampled bilinearly; `src` is the part of the bitmap in its pixels (an empty src
  // means all of it). The tint multiplies every pixel (white = unchanged).
  virtual void drawImageRegion(const Bitmap& img, const Rect& src, const Rect& dst, Color tint,
                               const ImageFill& fill = {}) = 0;

  // One line of text; `baseline` is the pen position on the baseline at the start of the line.
  virtual void drawText(std::string_view utf8, Vec2 baseline, const TextStyle& style) = 0;

  // The three stacks below nest: pop in the reverse order of the pushes (an extra pop is ignored).
  // Clips intersect the clip below them; pixels are kept when their center is inside.
  virtual void pushClip(const Rect& r) = 0;
  virtual void popClip() = 0;
  // Masks multiply coverage by the (anti-aliased) inside of a rounded rectangle, or by its outside
  // when `inverted` (a cut-out); they also narrow the clip when not inverted.
  virtual void pushRoundRectMask(const Rect& r, float radius, bool inverted = false) = 0;
  virtual void popMask() = 0;
  // Opacities multiply: push(0.5) twice draws at 0.25.
  virtual void pushOpacity(float alpha) = 0;
  virtual void popOpacity() = 0;

  // Conveniences on top of the primitives.
  void fillRect(const Rect& r, Color c) { fillRoundRect(r, 0, c); }
  void strokeRect(const Rect& r, float width, Color c) { strokeRoundRect(r, 0, width, c); }
  void fillRoundRectGradient(const Rect& r, float radius, Color top, Color bottom) {
    fillRoundRectLinear(r, radius, LinearGradient::vertical(r, top, bottom));
  }
  void fillCircle(Vec2 center, float radius, Color c) {
    fillRoundRect({center.x - radius, center.y - radius, 2 * radius, 2 * radius}, radius, c);
  }
  void strokeCircle(Vec2 center, float radius, float width, Color c) {
    strokeRoundRect({center.x - radius, center.y - radius, 2 * radius, 2 * radius}, radius, width, c);
  }
  void drawImage(const Bitmap& img, const Rect& dst, Color tint = {}, const ImageFill& fill = {}) {
    drawImageRegion(img, Rect{}, dst, tint, fill);
  }
};

}  // namespace nf

// The overrides of every DrawApi above, declared in one place for the classes that implement it
// (the software renderer, the recorder of drawings, the logging backend of the tests).
#define NF_DRAW_API_OVERRIDES                                                                         \
  void clear(Color c) override;                                                                       \
  void fillRoundRect(const Rect& r, float radius, Color c) override;                                  \
  void strokeRoundRect(const Rect& r, float radius, float width, Color c) override;                   \
  void fillRoundRectLinear(const Rect& r, float radius, const LinearGradient& g) override;            \
  void fillRoundRectShadow(const Rect& r, float radius, float blur, Color c, const Rect& covered = {}, \
                           float coveredRadius = 0) override;                                         \
  void fillPolygon(Vec2 center, float radius, int sides, float rotationDeg, Color c,                  \
                   float cornerRadius = 0) override;                                                  \
  void strokePolygon(Vec2 center, float radius, int sides, float rotationDeg, float width, Color c,   \
                     float cornerRadius = 0) override;                                                \
  void line(Vec2 p0, Vec2 p1, float width, Color c) override;                                         \
  void fillPath(const Path& p, const Affine& xf, Color c, float outline = 0) override;                \
  void strokePath(const Path& p, const Affine& xf, float width, Color c) override;                    \
  void drawImageRegion(const Bitmap& img, const Rect& src, const Rect& dst, Color tint,               \
                       const ImageFill& fill = {}) override;                                          \
  void drawText(std::string_view utf8, Vec2 baseline, const TextStyle& style) override;               \
  void pushClip(const Rect& r) override;                                                              \
  void popClip() override;                                                                            \
  void pushRoundRectMask(const Rect& r, float radius, bool inverted = false) override;                \
  void popMask() override;                                                                            \
  void pushOpacity(float alpha) override;                                                             \
  void popOpacity() override
