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

  NF_DRAW_API_OVERRIDES;

 private:
  DrawCall& add(DrawCall::Kind k);
  std::vector<float> opacity_{1};
};

}  // namespace nf
