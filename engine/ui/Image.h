// A picture on a node: a procedural sprite in a colour, with the optional finish the game's
// tiles use (vertical gradient, soft drop shadow, top bevel, outline), a border width that turns
// the filled shape into a ring, and a fill amount (progress bars, radial timers).
#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace nf {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
namespace fill_origin {
constexpr int kLeft = 0, kRight = 1, kBottom = 0, kTop = 1;
constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;
}  // namespace fill_origin

struct DropShadow {
  bool enabled = false;
  Color color{0, 0, 0, 0.35f};
  Vec2 offset{0, -10};  // node units, y up (a negative y drops the shadow below)
  float blur = 16;      // node units
  float spread = 0;     // grows the shadow's shape, node units
};

struct VerticalGradient {
  bool enabled = false;
  Color top{1, 1, 1, 1};     // multiplied with the image colour
  Color bottom{1, 1, 1, 1};
  bool horizontal = false;   // left to right instead (top = left, bottom = right)
};

class Image : public Cloneable<Image, Graphic> {
 public:
  Image() = default;
  explicit Image(Color c, Sprite s = {}) : sprite(std::move(s)) { color = c; }

  Sprite sprite;
  VerticalGradient gradient;
  DropShadow shadow;
  // Tile finish: a lighter band along the top edge and a darker lip at the bottom, strength 0..1.
  float bevel = 0;
  // 0 draws the filled shape; above 0 only a ring of that width (node units) along the edge.
  // A ring at least half as wide as the shape looks filled, which the board animates from 50 to 1.
  float borderWidth = 0;
  // A stroke in its own colour drawn over the fill (0: none), node units.
  float outlineWidth = 0;
  Color outlineColor{1, 1, 1, 1};
  // Partial fill.
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Icons and bitmaps keep their aspect ratio inside the rect.
  bool preserveAspect = false;

  void setFillAmount(float v) { fillAmount = v < 0 ? 0 : (v > 1 ? 1 : v); }
  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }

  uint64_t contentHash() const override;
  Rect drawBounds(const GraphicContext& ctx) const override;
  void draw(DrawApi& api, const GraphicContext& ctx) const override;
};

}  // namespace nf
