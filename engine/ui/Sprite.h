// What an Image draws. There are no art files: a sprite is a procedural shape (plain rect,
// rounded rect, hexagon, circle, a vector icon of the render module's icon set) or a bitmap.
// An empty sprite draws the plain rect in the image's colour.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace nf {

struct Bitmap;  // engine/render: RGBA8 pixels

enum class SpriteShape { Rect, RoundedRect, Hexagon, Circle, Icon, Bitmap };

struct Sprite {
  SpriteShape shape = SpriteShape::Rect;
  float cornerRadius = 0;   // rounded rect, in the node's units; clamped to half the shorter side
  bool flatTop = false;     // hexagon: flat top and bottom edges (else pointy top)
  float rotation = 0;       // hexagon: extra rotation, degrees counter-clockwise
  std::string icon;         // icon id of the render module's icon set
  std::shared_ptr<const Bitmap> bitmap;

  bool empty() const { return shape == SpriteShape::Rect; }
  bool operator==(const Sprite& o) const {
    return shape == o.shape && cornerRadius == o.cornerRadius && flatTop == o.flatTop && rotation == o.rotation &&
           icon == o.icon && bitmap == o.bitmap;
  }

  static Sprite rect() { return {}; }
  static Sprite rounded(float radius) {
    Sprite s;
    s.shape = SpriteShape::RoundedRect;
    s.cornerRadius = radius;
    return s;
  }
  static Sprite hexagon(bool flatTop = false, float rotation = 0) {
    Sprite s;
    s.shape = SpriteShape::Hexagon;
    s.flatTop = flatTop;
    s.rotation = rotation;
    return s;
  }
  static Sprite circle() {
    Sprite s;
    s.shape = SpriteShape::Circle;
    return s;
  }
  static Sprite iconNamed(std::string id) {
    Sprite s;
    s.shape = SpriteShape::Icon;
    s.icon = std::move(id);
    return s;
  }
  static Sprite image(std::shared_ptr<const Bitmap> b) {
    Sprite s;
    s.shape = SpriteShape::Bitmap;
    s.bitmap = std::move(b);
    return s;
  }
};

}  // namespace nf
