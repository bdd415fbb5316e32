// Small value types shared by every engine layer: vectors, colours and rectangles.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nf {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
};

// t is not clamped, so values outside 0 to 1 extrapolate: lerp(10, 20, 1.5) is 25.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)}; }

// Colour with components from 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color rgba8(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  // Takes 0xRRGGBB and ignores the top byte; opacity comes from a alone. 0xFF8000 gives r = 1, g =
  // 128/255, b = 0.
  static constexpr Color hex(uint32_t rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
  }
  constexpr Color withAlpha(float na) const { return {r, g, b, na}; }
  // The colour as four 8-bit components, rounded, as a GPU would store it.
  uint32_t packed() const {
    // Clamping comes before the conversion, so an out-of-range component cannot spill into its
    // neighbour's byte. 0.5 becomes 127.5 and rounds to 128.
    auto q = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    // Red takes the highest byte and alpha the lowest: opaque red packs to 0xFF0000FF.
    return (q(r) << 24) | (q(g) << 16) | (q(b) << 8) | q(a);
  }
};
inline Color lerp(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Axis-aligned rectangle: x, y of the top-left corner in screen space (y down), or of the
// bottom-left corner in canvas space (y up); which one is said where it is used.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr float right() const { return x + w; }
  // The edge at the largest y, which is the upper edge when the rectangle is in canvas space.
  constexpr float bottom() const { return y + h; }
  constexpr Vec2 center() const { return {x + w / 2, y + h / 2}; }
  // Left and top edges count as inside, right and bottom do not, so a point on the border shared
  // by two adjoining rectangles belongs to one of them.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  constexpr bool empty() const { return w <= 0 || h <= 0; }
  Rect intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(right(), o.right()), y1 = std::min(bottom(), o.bottom());
    // Rectangles that are apart or merely touch give zero size, never a negative one, so empty()
    // holds for the result.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
  }
  Rect unite(const Rect& o) const {
    // An empty operand adds nothing, not even its position, so a union can be accumulated from a
    // default Rect without stretching to the origin.
    if (empty()) return o;
    if (o.empty()) return *this;
    float x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    return {x0, y0, std::max(right(), o.right()) - x0, std::max(bottom(), o.bottom()) - y0};
  }
};

// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, as suits directions and sizes rather than points.
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // Order matters: translate({10, 0}) * scale(2, 2) takes (1, 1) to (12, 2), the reverse product
  // to (22, 2).
  Affine operator*(const Affine& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as scale(1, 0), has no inverse; the identity comes
    // back instead of a division by zero.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is carried through the inverted linear part and negated. For x' = 2x + 10
    // this gives 0.5x' - 5, which takes 12 back to 1.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Length of the transformed x axis, so rotation does not affect it and a mirroring sign is lost.
  float scaleX() const { return std::sqrt(a * a + b * b); }
  float scaleY() const { return std::sqrt(c * c + d * d); }
  static Affine translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Turns +x towards +y, which looks clockwise where y points down.
  static Affine rotate(float degrees) {
    float r = degrees * 3.14159265358979f / 180.f, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
};

}  // namespace nf
