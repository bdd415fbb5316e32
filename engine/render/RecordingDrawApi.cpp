// The recording backend: each call becomes one DrawCall entry, state changes included.
#include "engine/render/RecordingDrawApi.h"

namespace nf {

namespace {
// Path bounds after the transform, so tests can see where an icon went.
Rect pathBounds(const Path& p, const Affine& xf) {
  Rect r;
  bool first = true;
  for (const auto& c : p.flatten(xf, 1.f))
    for (Vec2 v : c.points) {
      Rect pt{v.x, v.y, 0, 0};
      // The first point seeds the rectangle, so the default corner of `r` never joins the union.
      // Points (10, 20) then (4, 30) give {10, 20, 0, 0} and then {4, 20, 6, 10}.
      if (first) {
        r = pt;
        first = false;
      } else {
        float x0 = std::min(r.x, v.x), y0 = std::min(r.y, v.y);
        float x1 = std::max(r.right(), v.x), y1 = std::max(r.bottom(), v.y);
        r = {x0, y0, x1 - x0, y1 - y0};
      }
    }
  return r;
}
}  // namespace

// Appends an entry with the kind and the opacity now in force; the caller fills in the rest. The
// reference points into `calls`, which may move when it grows, so an entry has to be filled before
// the next one is added.
DrawCall& RecordingDrawApi::add(DrawCall::Kind k) {
  DrawCall c{};
  c.kind = k;
  c.opacity = opacity_.back();
  calls.push_back(std::move(c));
  return calls.back();
}

size_t RecordingDrawApi::count(DrawCall::Kind k) const {
  size_t n = 0;
  for (const auto& c : calls) n += c.kind == k;
  return n;
}

std::vector<std::string> RecordingDrawApi::texts() const {
  std::vector<std::string> out;
  for (const auto& c : calls)
    if (c.kind == DrawCall::Kind::DrawText) out.push_back(c.text);
  return out;
}

void RecordingDrawApi::clear(Color c) { add(DrawCall::Kind::Clear).color = c; }

void RecordingDrawApi::fillRoundRect(const Rect& r, float radius, Color c) {
  auto& d = add(DrawCall::Kind::FillRoundRect);
  d.rect = r;
  d.radius = radius;
  d.color = c;
}

void RecordingDrawApi::strokeRoundRect(const Rect& r, float radius, float width, Color c) {
  auto& d = add(DrawCall::Kind::StrokeRoundRect);
  d.rect = r;
  d.radius = radius;
  d.width = width;
  d.color = c;
}

void RecordingDrawApi::fillRoundRectLinear(const Rect& r, float radius, const LinearGradient& g) {
  auto& d = add(DrawCall::Kind::FillRoundRectLinear);
  d.rect = r;
  d.radius = radius;
  // Only the start colour is kept; the end colour and the axis of the gradient are not recorded.
  d.color = g.c0;
}

void RecordingDrawApi::fillRoundRectShadow(const Rect& r, float radius, float blur, Color c, const Rect&, float) {
  auto& d = add(DrawCall::Kind::FillRoundRectShadow);
  d.rect = r;
  d.radius = radius;
  d.width = blur;
  d.color = c;
}

void RecordingDrawApi::fillPolygon(Vec2 center, float radius, int sides, float, Color c, float) {
  auto& d = add(DrawCall::Kind::FillPolygon);
  // The rotation and the corner radius are not recorded. Centre (50, 40) with radius 10 gives {40,
  // 30, 20, 20} whatever the number of sides.
  d.rect = {center.x - radius, center.y - radius, 2 * radius, 2 * radius};
  d.radius = radius;
  d.sides = sides;
  d.color = c;
}

void RecordingDrawApi::strokePolygon(Vec2 center, float radius, int sides, float, float width, Color c, float) {
  auto& d = add(DrawCall::Kind::StrokePolygon);
  d.rect = {center.x - radius, center.y - radius, 2 * radius, 2 * radius};
  d.radius = radius;
  d.sides = sides;
  d.width = width;
  d.color = c;
}

void RecordingDrawApi::line(Vec2 p0, Vec2 p1, float width, Color c) {
  auto& d = add(DrawCall::Kind::Line);
  // Width and height are signed differences, so a line from (10, 5) to (4, 9) is kept as {10, 5,
  // -6, 4}: the start point stays in x and y.
  d.rect = {p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
  d.width = width;
  d.color = c;
}

void RecordingDrawApi::fillPath(const Path& p, const Affine& xf, Color c, float outline) {
  auto& d = add(DrawCall::Kind::FillPath);
  d.width = outline;
  d.rect = pathBounds(p, xf);
  d.color = c;
}

void RecordingDrawApi::strokePath(const Path& p, const Affine& xf, float width, Color c) {
  auto& d = add(DrawCall::Kind::StrokePath);
  d.rect = pathBounds(p, xf);
  d.width = width;
  d.color = c;
}

void RecordingDrawApi::drawImageRegion(const Bitmap& img, const Rect&, const Rect& dst, Color tint,
                                       const ImageFill& fill) {
  auto& d = add(DrawCall::Kind::DrawImage);
  d.rect = dst;
  d.color = tint;
  // Only the address is kept, so the bitmap has to outlive any use of the entry's image.
  d.image = &img;
  d.fill = fill;
}

void RecordingDrawApi::drawText(std::string_view utf8, Vec2 baseline, const TextStyle& style) {
  auto& d = add(DrawCall::Kind::DrawText);
  d.rect = {baseline.x, baseline.y, 0, 0};
  d.text = std::string(utf8);
  d.width = style.size;
  d.sides = int(style.face);
  d.color = style.color;
}

void RecordingDrawApi::pushClip(const Rect& r) { add(DrawCall::Kind::PushClip).rect = r; }
void RecordingDrawApi::popClip() { add(DrawCall::Kind::PopClip); }

void RecordingDrawApi::pushRoundRectMask(const Rect& r, float radius, bool inverted) {
  auto& d = add(DrawCall::Kind::PushMask);
  d.rect = r;
  d.radius = radius;
  d.sides = inverted ? 1 : 0;
}
void RecordingDrawApi::popMask() { add(DrawCall::Kind::PopMask); }

void RecordingDrawApi::pushOpacity(float alpha) {
  // The entry is added before the stack changes, so it carries the opacity outside the push and,
  // in `width`, the alpha as given, not clamped. Two nested pushes of 0.5 record opacities 1 and
  // 0.5; what is drawn inside them records 0.25.
  add(DrawCall::Kind::PushOpacity).width = alpha;
  opacity_.push_back(opacity_.back() * std::clamp(alpha, 0.f, 1.f));
}
void RecordingDrawApi::popOpacity() {
  add(DrawCall::Kind::PopOpacity);
  // The bottom value 1 stays even after a pop too many, because add() reads the back of the stack.
  if (opacity_.size() > 1) opacity_.pop_back();
}

}  // namespace nf
