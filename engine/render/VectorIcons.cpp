// Icon geometry on a 24 x 24 grid. Solid parts are filled and then outlined with the same stroke,
// which rounds their corners like the stroked parts.
#include "engine/render/VectorIcons.h"

#include <array>

namespace nf {

namespace {

// Each icon is built once as a pair of paths, one to fill and one to stroke, and kept for the life
// of the process. Drawing looks the pair up by the enum's value, maps the grid onto a centred
// square and submits the fill before the stroke, so line details land on top. Coordinates are laid
// out for y growing downwards: the heart's point is at y 19.5 and its lobes at 4.5. The enum, its
// count, the switch in build and the name table must change together.
constexpr float kGrid = 24.f;
constexpr float kStroke = 2.f;
constexpr float kPi = 3.14159265358979f;

// Either path may stay empty; drawIcon skips an empty one.
struct IconParts {
  Path fill;    // filled and outlined in one pass
  Path stroke;  // outlined only
};

// Four cubics, one per quarter. k sets the handle length at which a cubic stays very close to a
// quarter circle: with ry 9, the first handle lies 4.97 below the starting point.
void ellipse(Path& p, Vec2 c, float rx, float ry) {
  constexpr float k = 0.5522847f;
  p.moveTo({c.x + rx, c.y});
  p.cubicTo({c.x + rx, c.y + ry * k}, {c.x + rx * k, c.y + ry}, {c.x, c.y + ry});
  p.cubicTo({c.x - rx * k, c.y + ry}, {c.x - rx, c.y + ry * k}, {c.x - rx, c.y});
  p.cubicTo({c.x - rx, c.y - ry * k}, {c.x - rx * k, c.y - ry}, {c.x, c.y - ry});
  p.cubicTo({c.x + rx * k, c.y - ry}, {c.x + rx, c.y - ry * k}, {c.x + rx, c.y});
  p.close();
}

// Starts a contour of its own, so many segments can share one path without being joined.
void segment(Path& p, Vec2 a, Vec2 b) { p.moveTo(a).lineTo(b); }

// The first point is a moveTo, which keeps the shape apart from what the path already holds. An
// open polyline leaves its last point current, so the caller can carry on from there.
void polyline(Path& p, std::initializer_list<Vec2> pts, bool closed) {
  bool first = true;
  for (Vec2 v : pts) {
    if (first) p.moveTo(v); else p.lineTo(v);
    first = false;
  }
  if (closed) p.close();
}

// Two short strokes behind `tip`, opening around the direction the arrow points in.
void arrowHead(Path& p, Vec2 tip, Vec2 dir, float len) {
  // Normalising makes len alone decide the size of the head; dir must not be the zero vector.
  float l = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  Vec2 d{dir.x / l, dir.y / l};
  auto rot = [](Vec2 v, float deg) {
    float r = deg * kPi / 180.f;
    return Vec2{v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
  };
  // Turning by 138 and 222 degrees gives two directions 42 degrees either side of straight back.
  // For dir {1, 0} and len 4 the offsets are about {-2.97, 2.68} and {-2.97, -2.68}.
  Vec2 a = rot(d, 180 - 42) * len, b = rot(d, 180 + 42) * len;
  polyline(p, {tip + a, tip, tip + b}, false);
}

void speaker(Path& p) { polyline(p, {{3.5f, 9.5f}, {7.5f, 9.5f}, {12, 5.5f}, {12, 18.5f}, {7.5f, 14.5f}, {3.5f, 14.5f}}, true); }

// Each stem's x is its note head's centre plus the radius (7.5 + 2.2 = 9.7), so the line runs up
// from the head's right edge. Change one and the other has to follow.
void notes(IconParts& s) {
  s.fill.addCircle({7.5f, 17.5f}, 2.2f);
  s.fill.addCircle({17.5f, 15.5f}, 2.2f);
  segment(s.stroke, {9.7f, 17.5f}, {9.7f, 6.2f});
  segment(s.stroke, {19.7f, 15.5f}, {19.7f, 4.2f});
  segment(s.stroke, {9.7f, 6.2f}, {19.7f, 4.2f});
}

// Fills in the geometry for one icon. A value without a case would come back with both paths empty
// and so draw nothing.
IconParts build(Icon icon) {
  IconParts s;
  Path& f = s.fill;
  Path& k = s.stroke;
  switch (icon) {
    case Icon::Pause:
      f.addRoundRect({6.5f, 5, 3, 14}, 0.5f);
      f.addRoundRect({14.5f, 5, 3, 14}, 0.5f);
      break;
    case Icon::Play:
      polyline(f, {{8.5f, 5.5f}, {18.5f, 12}, {8.5f, 18.5f}}, true);
      break;
    case Icon::Home:
      polyline(k, {{3, 11.5f}, {12, 3.8f}, {21, 11.5f}}, false);
      polyline(k, {{5.5f, 9.8f}, {5.5f, 20}, {18.5f, 20}, {18.5f, 9.8f}}, false);
      polyline(k, {{10, 20}, {10, 14.5f}, {14, 14.5f}, {14, 20}}, false);
      break;
    case Icon::Gear: {
      const int teeth = 8;
      const float ro = 10, ri = 7.6f;
      for (int i = 0; i < teeth; ++i) {
        // Teeth are 45 degrees apart, and the first is centred on -90, the top of the grid.
        float c = float(i) * 360.f / teeth - 90.f;
        auto at = [](float r, float deg) {
          return Vec2{12 + r * std::cos(deg * kPi / 180.f), 12 + r * std::sin(deg * kPi / 180.f)};
        };
        // Only the first tooth opens the contour. Later ones start where the previous valley arc
        // ended: tooth 0 ends its arc at -90 + 31 = -59 degrees, and tooth 1 begins at -45 - 14 =
        // -59.
        if (i == 0) k.moveTo(at(ri, c - 14)); else k.lineTo(at(ri, c - 14));
        k.lineTo(at(ro, c - 8));
        k.lineTo(at(ro, c + 8));
        k.lineTo(at(ri, c + 14));
        k.arc({12, 12}, ri, c + 14, c + 45 - 14);
      }
      k.close();
      k.addCircle({12, 12}, 3);
      break;
    }
    case Icon::Star: {
      for (int i = 0; i < 10; ++i) {
        // Even points lie on the outer radius and odd ones on the inner. The centre is at y 12.8
        // because a five-pointed star reaches further up than down: it spans about 4.2 to 19.8,
        // which is centred on 12.
        float r = (i % 2) ? 4.1f : 8.6f, a = (-90.f + 36.f * float(i)) * kPi / 180.f;
        Vec2 v{12 + r * std::cos(a), 12.8f + r * std::sin(a)};
        if (i == 0) f.moveTo(v); else f.lineTo(v);
      }
      f.close();
      break;
    }
    case Icon::Crown:
      polyline(f, {{4.5f, 17.5f}, {3.5f, 8}, {8.5f, 12}, {12, 5.5f}, {15.5f, 12}, {20.5f, 8}, {19.5f, 17.5f}}, true);
      segment(k, {5, 20.8f}, {19, 20.8f});
      break;
    case Icon::Coin:
      k.addCircle({12, 12}, 9);
      f.addCircle({12, 12}, 4.2f);  // the face inside the rim
      break;
    case Icon::SoundOn:
      speaker(f);
      k.arc({12, 12}, 4, -45, 45);
      k.close();  // ends the contour without joining the two arcs
      k.arc({12, 12}, 8, -50, 50);
      break;
    case Icon::SoundOff:
      speaker(f);
      segment(k, {15.5f, 9.5f}, {20.5f, 14.5f});
      segment(k, {20.5f, 9.5f}, {15.5f, 14.5f});
      break;
    case Icon::MusicOn:
      notes(s);
      break;
    case Icon::MusicOff:
      notes(s);
      segment(k, {3.5f, 3.5f}, {20.5f, 20.5f});
      break;
    case Icon::Close:
      segment(k, {6, 6}, {18, 18});
      segment(k, {18, 6}, {6, 18});
      break;
    case Icon::Back:
      segment(k, {19, 12}, {5.5f, 12});
      polyline(k, {{11.5f, 5.5f}, {5, 12}, {11.5f, 18.5f}}, false);
      break;
    case Icon::Check:
      polyline(k, {{5, 12.5f}, {10, 17.5f}, {19.5f, 7}}, false);
      break;
    case Icon::Replay: {
      // A sweep of 300 degrees, leaving a 60 degree gap centred on the top.
      float a0 = -60, a1 = 240;
      k.arc({12, 12.5f}, 8, a0, a1);
      float r = a1 * kPi / 180.f;
      Vec2 tip{12 + 8 * std::cos(r), 12.5f + 8 * std::sin(r)};
      // The tip is the arc's end, about {8, 5.57}, and the direction is the tangent for growing
      // angles, about {0.87, -0.5}, so the arrow carries on the sweep across the gap.
      arrowHead(k, tip, {-std::sin(r), std::cos(r)}, 4.f);
      break;
    }
    case Icon::Bomb:
      f.addCircle({10.5f, 14.5f}, 6.2f);
      k.moveTo({14.8f, 9.5f}).quadTo({16, 5.5f}, {19.5f, 5.5f});
      segment(k, {19.5f, 2}, {19.5f, 2.6f});
      segment(k, {22.3f, 3.5f}, {21.8f, 3.9f});
      segment(k, {22.3f, 7.5f}, {21.8f, 7.1f});
      break;
    case Icon::Hand:
      // One continuous outline: each call starts from the point the previous one reached, so the
      // order of these calls is the shape.
      k.moveTo({9, 14}).lineTo({9, 4.2f});
      k.arc({10.75f, 4.2f}, 1.75f, 180, 360);
      k.lineTo({12.5f, 10.2f});
      k.arc({14, 10.8f}, 1.5f, 200, 340);
      k.arc({17, 11.5f}, 1.5f, 200, 360);
      k.lineTo({18.5f, 16});
      k.quadTo({18.5f, 21}, {13.5f, 21});
      k.lineTo({12.5f, 21});
      k.quadTo({10, 21}, {8.5f, 19});
      k.lineTo({5.2f, 14.8f});
      k.quadTo({4.4f, 13.3f}, {5.8f, 12.7f});
      k.quadTo({7.4f, 12.2f}, {9, 14});
      k.close();
      break;
    case Icon::Lock:
      k.addRoundRect({5, 11, 14, 10}, 2.2f);
      // With y down, 180 to 360 degrees passes over the top: from {8, 8} through {12, 4} to {16,
      // 8}.
      k.moveTo({8, 11}).lineTo({8, 8}).arc({12, 8}, 4, 180, 360).lineTo({16, 11});
      segment(k, {12, 15}, {12, 17});
      break;
    case Icon::Globe:
      k.addCircle({12, 12}, 9);
      ellipse(k, {12, 12}, 3.8f, 9);
      segment(k, {3.2f, 12}, {20.8f, 12});
      break;
    case Icon::Heart:
      f.moveTo({12, 19.5f});
      f.cubicTo({6, 15.5f}, {3.5f, 12}, {3.5f, 8.8f});
      f.cubicTo({3.5f, 6.2f}, {5.5f, 4.5f}, {7.8f, 4.5f});
      f.cubicTo({9.6f, 4.5f}, {11, 5.6f}, {12, 7.3f});
      f.cubicTo({13, 5.6f}, {14.4f, 4.5f}, {16.2f, 4.5f});
      f.cubicTo({18.5f, 4.5f}, {20.5f, 6.2f}, {20.5f, 8.8f});
      f.cubicTo({20.5f, 12}, {18, 15.5f}, {12, 19.5f});
      f.close();
      break;
    case Icon::Info:
      k.addCircle({12, 12}, 9);
      // Only 0.1 long: the round caps turn it into a dot about one stroke wide.
      segment(k, {12, 7.6f}, {12, 7.7f});
      segment(k, {12, 11}, {12, 16.5f});
      break;
    case Icon::Trophy:
      f.moveTo({7.5f, 4.5f}).lineTo({16.5f, 4.5f}).lineTo({16.5f, 9});
      f.cubicTo({16.5f, 11.8f}, {14.5f, 13.5f}, {12, 13.5f});
      f.cubicTo({9.5f, 13.5f}, {7.5f, 11.8f}, {7.5f, 9});
      f.close();
      polyline(k, {{7.5f, 6}, {4, 6}, {4, 7.5f}}, false);
      // Continues from {4, 7.5}, the last point of the open polyline above; another contour
      // started in between would detach the handle.
      k.quadTo({4, 10.5f}, {7.6f, 11});
      polyline(k, {{16.5f, 6}, {20, 6}, {20, 7.5f}}, false);
      k.quadTo({20, 10.5f}, {16.4f, 11});
      segment(k, {12, 13.5f}, {12, 18});
      segment(k, {8, 19.8f}, {16, 19.8f});
      break;
    case Icon::Share:
      f.addCircle({17.5f, 5.8f}, 1.6f);
      f.addCircle({6.5f, 12}, 1.6f);
      f.addCircle({17.5f, 18.2f}, 1.6f);
      segment(k, {6.5f, 12}, {17.5f, 5.8f});
      segment(k, {6.5f, 12}, {17.5f, 18.2f});
      break;
    case Icon::Plus:
      segment(k, {12, 5}, {12, 19});
      segment(k, {5, 12}, {19, 12});
      break;
    case Icon::Vibration:
      k.addRoundRect({8, 4, 8, 16}, 2);
      polyline(k, {{5, 8}, {3, 10}, {5, 12}, {3, 14}, {5, 16}}, false);
      polyline(k, {{19, 8}, {21, 10}, {19, 12}, {21, 14}, {19, 16}}, false);
      break;
  }
  return s;
}

// The static is initialised on the first call, once even if several threads arrive together, and
// the reference stays valid until exit.
const std::array<IconParts, kIconCount>& parts() {
  static const std::array<IconParts, kIconCount> all = [] {
    std::array<IconParts, kIconCount> a;
    for (int i = 0; i < kIconCount; ++i) a[size_t(i)] = build(Icon(i));
    return a;
  }();
  return all;
}

// Indexed by the enum's value, so the order must be the enum's. An entry missing at the end would
// be a null pointer, which iconFromName cannot compare with.
constexpr std::array<const char*, kIconCount> kNames = {
    "pause", "play", "home", "gear", "star", "crown", "coin", "sound_on", "sound_off", "music_on",
    "music_off", "close", "back", "check", "replay", "bomb", "hand", "lock", "globe", "heart",
    "info", "trophy", "share", "plus", "vibration"};

}  // namespace

// A box of 100 x 60 gives side 60, an origin shifted by {20, 0} and a scale of 2.5. The stroke
// width stays in grid units, where 2 of 24 is the 1/12 of the icon's size.
void drawIcon(DrawApi& api, Icon icon, const Rect& box, Color color, float weight) {
  int i = int(icon);
  if (i < 0 || i >= kIconCount || box.empty()) return;
  float side = std::min(box.w, box.h);
  Vec2 origin{box.x + (box.w - side) / 2, box.y + (box.h - side) / 2};
  Affine xf = Affine::translate(origin) * Affine::scale(side / kGrid, side / kGrid);
  const IconParts& p = parts()[size_t(i)];
  float w = kStroke * weight;
  if (!p.fill.empty()) {
    api.fillPath(p.fill, xf, color, w);
  }
  if (!p.stroke.empty()) api.strokePath(p.stroke, xf, w, color);
}

// The result points to a string literal, so it needs no freeing and does not expire.
const char* iconName(Icon icon) {
  int i = int(icon);
  return i >= 0 && i < kIconCount ? kNames[size_t(i)] : "";
}

// An exact, case-sensitive match; out is left untouched when no name fits.
bool iconFromName(std::string_view name, Icon& out) {
  for (int i = 0; i < kIconCount; ++i)
    if (name == kNames[size_t(i)]) {
      out = Icon(i);
      return true;
    }
  return false;
}

}  // namespace nf
