// Path building and flattening: curves become polylines in screen space after the transform, so
// the chord tolerance holds in pixels at any scale.
#include "engine/render/Path.h"

namespace nf {

namespace {
constexpr float kPi = 3.14159265358979f;
float len(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

// Each command owns a fixed number of entries in pts_: one for Move and Line, two for Quad, three
// for Cubic, none for Close. flatten() walks pts_ by these counts, so a command and its points
// must be pushed together.
Path& Path::moveTo(Vec2 p) {
  cmds_.push_back(Cmd::Move);
  pts_.push_back(p);
  open_ = true;
  start_ = current_ = p;
  return *this;
}

Path& Path::lineTo(Vec2 p) {
  // With no contour in progress the point only starts one, so no segment is drawn to it, even
  // right after close().
  if (!open_) return moveTo(p);
  cmds_.push_back(Cmd::Line);
  pts_.push_back(p);
  current_ = p;
  return *this;
}

Path& Path::quadTo(Vec2 c, Vec2 p) {
  // Unlike lineTo, a curve needs a start point, so it begins at current_, which close() has set
  // back to the start of the closed contour.
  if (!open_) moveTo(current_);
  cmds_.push_back(Cmd::Quad);
  pts_.push_back(c);
  pts_.push_back(p);
  current_ = p;
  return *this;
}

Path& Path::cubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
  if (!open_) moveTo(current_);
  cmds_.push_back(Cmd::Cubic);
  pts_.push_back(c1);
  pts_.push_back(c2);
  pts_.push_back(p);
  current_ = p;
  return *this;
}

Path& Path::arc(Vec2 center, float radius, float startDeg, float endDeg) {
  auto at = [&](float deg) {
    float r = deg * kPi / 180.f;
    return Vec2{center.x + radius * std::cos(r), center.y + radius * std::sin(r)};
  };
  Vec2 first = at(startDeg);
  if (open_) lineTo(first); else moveTo(first);
  float sweep = endDeg - startDeg;
  // The small slack keeps rounding from adding a sliver piece: 360 degrees gives 4 pieces, 100
  // gives 2 of 50. A zero sweep still gets one piece.
  int pieces = std::max(1, int(std::ceil(std::fabs(sweep) / 90.f - 1e-4f)));
  float step = sweep / float(pieces);
  // Cubic approximation of each piece of at most a quarter turn (error below 0.03 % of the radius).
  float k = 4.f / 3.f * std::tan(step * kPi / 180.f / 4.f);
  for (int i = 0; i < pieces; ++i) {
    float a0 = (startDeg + step * float(i)) * kPi / 180.f, a1 = (startDeg + step * float(i + 1)) * kPi / 180.f;
    Vec2 p0 = at(startDeg + step * float(i)), p1 = at(startDeg + step * float(i + 1));
    // Unit tangents in the direction of growing angle. A backward sweep makes step, and so k,
    // negative, which turns the handles around with it. For a quarter turn k is about 0.5523.
    Vec2 t0{-std::sin(a0), std::cos(a0)}, t1{-std::sin(a1), std::cos(a1)};
    cubicTo(p0 + t0 * (k * radius), p1 - t1 * (k * radius), p1);
  }
  return *this;
}

Path& Path::close() {
  if (!open_) return *this;
  cmds_.push_back(Cmd::Close);
  open_ = false;
  current_ = start_;
  return *this;
}

Path& Path::addRect(Rect r) {
  moveTo({r.x, r.y});
  lineTo({r.right(), r.y});
  lineTo({r.right(), r.bottom()});
  lineTo({r.x, r.bottom()});
  return close();
}

Path& Path::addRoundRect(Rect r, float radius) {
  // At most half the shorter side, so opposite corners can't overlap: a 10 by 4 rectangle asked
  // for radius 5 gets 2.
  radius = std::clamp(radius, 0.f, std::min(r.w, r.h) / 2);
  if (radius <= 0) return addRect(r);
  // Makes the first arc start its own contour instead of drawing a line from one in progress. The
  // later arcs join by lineTo, which gives the straight sides, and close() adds the left one.
  open_ = false;
  arc({r.right() - radius, r.y + radius}, radius, -90, 0);
  arc({r.right() - radius, r.bottom() - radius}, radius, 0, 90);
  arc({r.x + radius, r.bottom() - radius}, radius, 90, 180);
  arc({r.x + radius, r.y + radius}, radius, 180, 270);
  return close();
}

Path& Path::addCircle(Vec2 center, float radius) {
  open_ = false;
  arc(center, radius, 0, 360);
  return close();
}

Path& Path::addPolygon(Vec2 center, float radius, int sides, float rotationDeg) {
  if (sides < 3) return *this;
  for (int i = 0; i < sides; ++i) {
    float a = (rotationDeg + 360.f * float(i) / float(sides)) * kPi / 180.f;
    Vec2 p{center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
    if (i == 0) moveTo(p); else lineTo(p);
  }
  return close();
}

std::vector<Path::Contour> Path::flatten(const Affine& xf, float tolerance) const {
  std::vector<Contour> out;
  // Keeps the divisions below away from zero and bounds the piece count for tiny tolerances.
  tolerance = std::max(tolerance, 0.01f);
  size_t pi = 0;
  Vec2 cur;
  // Points closer than 1e-4 to the previous one are dropped, so no near-zero segments reach the
  // polyline.
  auto push = [&](Vec2 p) {
    if (out.empty()) out.push_back({});
    auto& pts = out.back().points;
    if (pts.empty() || len(pts.back() - p) > 1e-4f) pts.push_back(p);
  };
  for (Cmd c : cmds_) {
    switch (c) {
      case Cmd::Move:
        cur = xf.apply(pts_[pi++]);
        out.push_back({});
        out.back().points.push_back(cur);
        break;
      case Cmd::Line:
        cur = xf.apply(pts_[pi++]);
        push(cur);
        break;
      case Cmd::Quad: {
        Vec2 p0 = cur, p1 = xf.apply(pts_[pi]), p2 = xf.apply(pts_[pi + 1]);
        pi += 2;
        // The second difference measures the bend: n equal pieces stray at most dd / (4 n²) from
        // the curve. With dd 10 and tolerance 0.1 that gives 5 pieces; above 256 pieces the cap
        // wins over the tolerance.
        float dd = len(p0 - p1 * 2 + p2);
        int n = std::clamp(int(std::ceil(std::sqrt(dd / (4 * tolerance)))), 1, 256);
        for (int i = 1; i <= n; ++i) {
          float t = float(i) / float(n), u = 1 - t;
          push(p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t));
        }
        cur = p2;
        break;
      }
      case Cmd::Cubic: {
        Vec2 p0 = cur, p1 = xf.apply(pts_[pi]), p2 = xf.apply(pts_[pi + 1]), p3 = xf.apply(pts_[pi + 2]);
        pi += 3;
        // For a cubic the bound is 3 dd / (4 n²), taking the larger of its two second differences;
        // dd 10 at tolerance 0.1 gives 9 pieces.
        float dd = std::max(len(p0 - p1 * 2 + p2), len(p1 - p2 * 2 + p3));
        int n = std::clamp(int(std::ceil(std::sqrt(3 * dd / (4 * tolerance)))), 1, 256);
        for (int i = 1; i <= n; ++i) {
          float t = float(i) / float(n), u = 1 - t;
          push(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
        }
        cur = p3;
        break;
      }
      case Cmd::Close:
        if (!out.empty()) {
          auto& pts = out.back().points;
          // The closed flag already implies the last edge, so an end point that came back to the
          // start, as in a full circle, would be a duplicate.
          if (pts.size() > 1 && len(pts.back() - pts.front()) <= 1e-4f) pts.pop_back();
          out.back().closed = true;
          cur = pts.empty() ? cur : pts.front();
        }
        break;
    }
  }
  return out;
}

}  // namespace nf
