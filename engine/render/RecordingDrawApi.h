// A DrawApi that only remembers what it was asked to draw, for tests of the layers above.
#pragma once
#include <string>
#include <vector>

#include "engine/render/DrawApi.h"

namespace nf {

struct DrawCall {
  enum class Kind : uint8_t {
    Clear, FillRoundRect, StrokeRoundRect, FillRoundRectLinear, FillRoundRectShadow, FillPolygon,
    StrokePolygon, Line, FillPath, StrokePath, DrawImage, DrawText, PushClip, PopClip, PushMask,
    PopMask, PushOpacity, PopOpacity
  };
  Kind kind;
  Rect rect;          // shape bounds, image dst, clip/mask rect; polygons: the circumscribed square
  Color color;        // fill/stroke colour, tint, text colour; gradients: the start colour
  float radius = 0;   // corner radius, polygon circumradius
  float width = 0;    // stroke/line width, shadow blur, opacity value, text size
  int sides = 0;      // polygons; text: (int)FontFace
  std::string text;   // drawText
  const Bitmap* image = nullptr;
  ImageFill fill;
  float opacity = 1;  // the product of the opacity stack when the call was made
};

class RecordingDrawApi final : public DrawApi {
 public:
  std::vector<DrawCall> calls;

  void reset() {
    calls.clear();
    opacity_ = {1};
  }
  size_t count(DrawCall::Kind k) const;
  // Every text drawn, in order.
  std::vector<std::string> texts() const;

  void clear(Color c) override;
  void fillRoundRect(const Rect& r, float radius, Color c) override;
  void strokeRoundRect(const Rect& r, float radius, float width, Color c) override;
  void fillRoundRectLinear(const Rect& r, float radius, const LinearGradient& g) override;
  void fillRoundRectShadow(const Rect& r, float radius, float blur, Color c, const Rect& covered = {},
                           float coveredRadius = 0) override;
  void fillPolygon(Vec2 center, float radius, int sides, float rotationDeg, Color c,
                   float cornerRadius = 0) override;
  void strokePolygon(Vec2 center, float radius, int sides, float rotationDeg, float width, Color c,
                     float cornerRadius = 0) override;
  void line(Vec2 p0, Vec2 p1, float width, Color c) override;
  void fillPath(const Path& p, const Affine& xf, Color c, float outline = 0) override;
  void strokePath(const Path& p, const Affine& xf, float width, Color c) override;
  void drawImageRegion(const Bitmap& img, const Rect& src, const Rect& dst, Color tint,
                       const ImageFill& fill = {}) override;
  void drawText(std::string_view utf8, Vec2 baseline, const TextStyle& style) override;
  void pushClip(const Rect& r) override;
  void popClip() override;
  void pushRoundRectMask(const Rect& r, float radius, bool inverted = false) override;
  void popMask() override;
  void pushOpacity(float alpha) override;
  void popOpacity() override;

 private:
  DrawCall& add(DrawCall::Kind k);
  std::vector<float> opacity_{1};
};

}  // namespace nf
