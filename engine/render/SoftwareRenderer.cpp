// The software renderer. Shapes are described by signed distance functions plus per-row spans:
// the span that is surely inside is filled in one run, only the anti-aliased rim is evaluated
// per pixel. Paths go through an accumulation rasterizer (signed area per cell, summed per row).
#include "engine/render/SoftwareRenderer.h"

#include "engine/render/PixelOps.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nf {

namespace {

constexpr float kPi = 3.14159265358979f;

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// The two hot loops, four pixels at a time where SSE2 exists; both give exactly the scalar result.
// Source-over of the constant premultiplied colour c scaled by per-pixel coverage; returns how
// many pixels were touched.
uint64_t blendCoverageRun(uint32_t* row, int n, const float* cov, uint32_t c) {
  uint64_t written = 0;
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), k128 = _mm_set1_epi16(128), k255 = _mm_set1_epi16(255);
  const __m128i c16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(c)), zero);  // r g b a r g b a
  // Rounded division by 255 without a divide, right for any product of two bytes. For 255 * 128 =
  // 32640: adding 128 gives 32768, adding its upper byte 128 gives 32896, and the shift leaves
  // 128. The largest product, 65025, still fits 16 unsigned bits on the way.
  auto div255 = [&](__m128i v) {
    v = _mm_add_epi16(v, k128);
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
  };
  const __m128 scale = _mm_set1_ps(255.f), half = _mm_set1_ps(0.5f);
  for (; x + 4 <= n; x += 4) {
    __m128i a32 = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(cov + x), scale), half));
    int live = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(a32, _mm_set1_epi32(0))));
    // Four pixels without coverage are left unread and unwritten, which makes the empty parts of a
    // row cheap.
    if (live == 0) continue;
    written += uint64_t((0x4332322132212110ull >> (live * 4)) & 15);  // bits set in a nibble
    // Spreads each pixel's coverage over the four 16-bit lanes of its channels: a0 a1 a2 a3
    // becomes a0 four times and a1 four times in `aLo`, and a2 and a3 likewise in `aHi`.
    __m128i a16 = _mm_packs_epi32(a32, a32);
    __m128i pairs = _mm_unpacklo_epi16(a16, a16);
    __m128i aLo = _mm_unpacklo_epi32(pairs, pairs), aHi = _mm_unpackhi_epi32(pairs, pairs);
    __m128i sLo = div255(_mm_mullo_epi16(c16, aLo)), sHi = div255(_mm_mullo_epi16(c16, aHi));
    // The shuffles copy lane 3, the alpha of each scaled source pixel, into all its lanes, giving
    // 255 - alpha for every channel. A pixel with zero coverage gets source 0 and factor 255, so
    // it is stored back unchanged although its group is written.
    __m128i invLo = _mm_sub_epi16(k255, _mm_shufflehi_epi16(_mm_shufflelo_epi16(sLo, 0xFF), 0xFF));
    __m128i invHi = _mm_sub_epi16(k255, _mm_shufflehi_epi16(_mm_shufflelo_epi16(sHi, 0xFF), 0xFF));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    __m128i dLo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), invLo));
    __m128i dHi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), invHi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                     _mm_packus_epi16(_mm_add_epi16(sLo, dLo), _mm_add_epi16(sHi, dHi)));
  }
#endif
  // Takes the last one to three pixels, or the whole run where SSE2 is absent. Coverage is rounded
  // to 0..255 (0.5 becomes 128), and a pixel that rounds to 0 is neither blended nor counted, as
  // in the loop above.
  for (; x < n; ++x) {
    uint32_t a = uint32_t(cov[x] * 255.f + 0.5f);
    if (a == 0) continue;
    row[x] = over(a >= 255 ? c : scalePixel(c, a), row[x]);
    ++written;
  }
  return written;
}

uint32_t premul(Color c, float opacity) {
  return premultipliedPixel({c.r, c.g, c.b, c.a * opacity});
}

// Float to pixel index, safe for NaN and far-away coordinates (shapes thrown off screen).
int toPixel(float v) {
  // Written as a negated comparison so that NaN fails it and takes this return. Both limits fit an
  // int with room to spare, so a glyph offset added later does not overflow. The cast below drops
  // fractions, hence callers floor or ceil first.
  if (!(v > -1e8f)) return -100000000;
  if (!(v < 1e8f)) return 100000000;
  return int(v);
}
PixelRect outerPixels(const Rect& r) {
  // Rounds outwards, so every pixel the rectangle touches is included: x from 2.3 to 5.1 gives
  // columns 2 to 5, written as [2, 6).
  return {toPixel(std::floor(r.x)), toPixel(std::floor(r.y)), toPixel(std::ceil(r.right())), toPixel(std::ceil(r.bottom()))};
}
// Pixels whose centers lie inside `r`.
PixelRect centerPixels(const Rect& r) {
  // Both edges round by the same rule, so two rectangles that share an edge never share a pixel or
  // leave one out between them. From 2.6 to 5.4 the result is [3, 5): the centres 3.5 and 4.5 are
  // inside, 2.5 and 5.5 are not.
  return {toPixel(std::ceil(r.x - 0.5f)), toPixel(std::ceil(r.y - 0.5f)), toPixel(std::ceil(r.right() - 0.5f)),
          toPixel(std::ceil(r.bottom() - 0.5f))};
}

// ---- paints: where the colour of a pixel comes from --------------------------------------------

struct SolidPaint {
  uint32_t c;
  // What the row loops ask of a paint: rowConstant returns true and the premultiplied colour when
  // one colour serves the whole row, which opens the fast constant runs. Otherwise at(x, y) is
  // asked for each pixel.
  bool rowConstant(int, uint32_t& out) const {
    out = c;
    return true;
  }
  uint32_t at(int, int) const { return c; }
};

struct GradientPaint {
  float ox, oy, gx, gy;  // t = (p - o) . g
  float c0[4], c1[4];    // premultiplied, 0..255
  bool vertical;
  uint32_t color(float t) const {
    // Pixels before p0 or past p1 take the end colours. The mix is done on premultiplied channels,
    // so a transparent end does not tint the colours between.
    t = clamp01(t);
    auto ch = [&](int k) { return uint32_t(c0[k] + (c1[k] - c0[k]) * t + 0.5f); };
    return packPixel(ch(0), ch(1), ch(2), ch(3));
  }
  bool rowConstant(int y, uint32_t& out) const {
    if (!vertical) return false;
    // With a vertical axis the x term of at() is practically zero, so one colour does for the row.
    // From (0, 10) to (0, 30), gy is 20 / 400 = 0.05 and row 19 has t = (19.5 - 10) * 0.05 =
    // 0.475.
    out = color((float(y) + 0.5f - oy) * gy);
    return true;
  }
  uint32_t at(int x, int y) const { return color((float(x) + 0.5f - ox) * gx + (float(y) + 0.5f - oy) * gy); }

  GradientPaint(const LinearGradient& g, float opacity) {
    Vec2 d = g.p1 - g.p0;
    float l2 = d.x * d.x + d.y * d.y;
    // Keeps the division below finite when both ends coincide; the steps gx and gy are then 0, t
    // is 0 everywhere and the shape is filled with c0.
    if (l2 < 1e-8f) l2 = 1e-8f;
    ox = g.p0.x;
    oy = g.p0.y;
    gx = d.x / l2;
    gy = d.y / l2;
    vertical = std::fabs(d.x) < 1e-6f;
    auto fill = [opacity](float* o, Color c) {
      float a = clamp01(c.a * opacity);
      o[0] = clamp01(c.r) * a * 255.f;
      o[1] = clamp01(c.g) * a * 255.f;
      o[2] = clamp01(c.b) * a * 255.f;
      o[3] = a * 255.f;
    };
    fill(c0, g.c0);
    fill(c1, g.c1);
  }
};

struct ImagePaint {
  const Bitmap* img;
  // Image coordinates of a pixel center: u = ux * x + uy, v = vy * y + vo (axis-aligned mapping).
  float ux, uo, vy, vo;
  int sx0, sy0, sx1, sy1;  // sampled region, inclusive bounds in texels
  uint32_t tint;           // premultiplied tint * opacity
  bool plainTint;
  bool rowConstant(int, uint32_t&) const { return false; }
  uint32_t at(int x, int y) const {
    // A texel's centre lies half a unit from its corner, hence the final - 0.5: u then counts from
    // centre to centre and its floor names the left neighbour. At scale 1 with a whole offset u is
    // whole, the weights are 0 and the texel comes back unchanged.
    float u = ux * (float(x) + 0.5f) + uo - 0.5f, v = vy * (float(y) + 0.5f) + vo - 0.5f;
    float fu = std::floor(u), fv = std::floor(v);
    int iu = int(fu), iv = int(fv);
    uint32_t wx = uint32_t((u - fu) * 256.f), wy = uint32_t((v - fv) * 256.f);
    // Neighbours are clamped to the sampled region, not to the bitmap, so a picture cut from a
    // larger sheet does not pick up colour from the one next to it.
    int u0 = std::clamp(iu, sx0, sx1), u1 = std::clamp(iu + 1, sx0, sx1);
    int v0 = std::clamp(iv, sy0, sy1), v1 = std::clamp(iv + 1, sy0, sy1);
    const uint32_t* r0 = img->row(v0);
    const uint32_t* r1 = img->row(v1);
    uint32_t a = r0[u0], b = r0[u1], c = r1[u0], d = r1[u1];
    auto mix = [](uint32_t p, uint32_t q, uint32_t w) {  // p + (q - p) * w / 256 in both lane sets
      // Two channels are mixed in one 32-bit word, each with eight spare bits above it. The
      // weights sum to 256, so a lane reaches at most 255 * 256 = 65280 and never carries into its
      // neighbour.
      uint32_t prb = p & 0x00FF00FFu, pag = (p >> 8) & 0x00FF00FFu;
      uint32_t qrb = q & 0x00FF00FFu, qag = (q >> 8) & 0x00FF00FFu;
      uint32_t rb = ((prb * (256 - w) + qrb * w) >> 8) & 0x00FF00FFu;
      uint32_t ag = ((pag * (256 - w) + qag * w) >> 8) & 0x00FF00FFu;
      return rb | (ag << 8);
    };
    uint32_t p = mix(mix(a, b, wx), mix(c, d, wx), wy);
    if (plainTint) return p;
    // Component-wise product with the tint (both premultiplied).
    uint32_t r = (pixelR(p) * pixelR(tint) + 127) / 255, g = (pixelG(p) * pixelG(tint) + 127) / 255;
    uint32_t bl = (pixelB(p) * pixelB(tint) + 127) / 255, al = (pixelA(p) * pixelA(tint) + 127) / 255;
    return packPixel(r, g, bl, al);
  }
};

// ---- shapes: signed distance (negative inside) and conservative row spans ----------------------

// A rounded rectangle: a core rectangle grown by `r`.
struct RoundRectShape {
  float cx, cy, hw, hh, r;
  RoundRectShape(const Rect& rect, float radius) {
    cx = rect.x + rect.w / 2;
    cy = rect.y + rect.h / 2;
    hw = std::max(rect.w / 2, 0.f);
    hh = std::max(rect.h / 2, 0.f);
    // The radius is held to half the shorter side, so the core's half sizes hw - r and hh - r
    // cannot become negative. A 40 by 20 rectangle with radius 50 gets r = 10 and becomes a
    // capsule.
    r = std::clamp(radius, 0.f, std::min(hw, hh));
  }
  float sd(float px, float py) const {
    // `qx` and `qy` are the distances past the core's edges, negative within it. With half sizes
    // 10, r = 4 and a point 9 right and 9 below the centre, both are 3, and sqrt(18) - 4 = 0.24
    // puts it just outside the rounded corner.
    float qx = std::fabs(px - cx) - (hw - r), qy = std::fabs(py - cy) - (hh - r);
    float mx = std::max(qx, 0.f), my = std::max(qy, 0.f);
    // The root is needed only beyond a corner of the core; beside a straight edge one of the two
    // terms is 0 and the sum is already the distance.
    float outside = (mx > 0 && my > 0) ? std::sqrt(mx * mx + my * my) : mx + my;
    return outside + std::min(std::max(qx, qy), 0.f) - r;
  }
  // Exact span of {sd <= t} on the row through py.
  bool span(float py, float t, float& xa, float& xb) const {
    // The points with sd <= t form a rounded rectangle again, with half sizes and radius all
    // changed by t, and the radius stops at 0. One calculation thus serves both inner() with a
    // negative t and outer() with a positive one.
    float H = hh + t, W = hw + t, R = std::max(r + t, 0.f);
    if (W < 0) return false;
    float dy = std::fabs(py - cy);
    if (dy > H) return false;
    float ex = W;
    // The row passes through the corner arcs. With hw 20, hh 10, r 5, t 0 and dy 8, H - R is 5, ey
    // is 3 and the half span is 15 + sqrt(25 - 9) = 19.
    if (dy > H - R) {
      float ey = dy - (H - R);
      ex = (W - R) + std::sqrt(std::max(R * R - ey * ey, 0.f));
    }
    xa = cx - ex;
    xb = cx + ex;
    return true;
  }
  bool inner(float py, float m, float& a, float& b) const { return span(py, -m, a, b); }
  bool outer(float py, float m, float& a, float& b) const { return span(py, m, a, b); }
  RoundRectShape inset(float w) const {
    RoundRectShape s = *this;
    s.hw = std::max(hw - w, 0.f);
    s.hh = std::max(hh - w, 0.f);
    // The radius shrinks by the same amount as the sides, which keeps a stroke equally wide around
    // the corners. Once the width exceeds the radius, the inner corners are sharp.
    s.r = std::min(std::max(r - w, 0.f), std::min(s.hw, s.hh));
    return s;
  }
  bool emptyShape() const { return hw <= 0 || hh <= 0; }
};

// A convex polygon (the core) grown by `r`; up to 16 edges with outward unit normals.
struct ConvexShape {
  static constexpr int kMax = 16;
  int n = 0;
  float cx = 0, cy = 0;
  float nx[kMax], ny[kMax], h[kMax];  // core half-planes: nx*qx + ny*qy <= h (q relative to center)
  float vx[kMax], vy[kMax];           // core vertices
  float r = 0;
  float miter = 1;  // cos of half the exterior angle: how far a rounded corner stays inside
  bool capsuleCore = false;
  bool degenerate = false;

  float sd(float px, float py) const {
    float qx = px - cx, qy = py - cy;
    float m = -1e30f;
    for (int i = 0; i < n; ++i) m = std::max(m, nx[i] * qx + ny[i] * qy - h[i]);
    // Inside the core the largest of the negative half-plane distances belongs to the nearest
    // edge. Outside it that value would be too small beyond a corner, so the loop below takes the
    // distance to the nearest point of the outline instead.
    if (m <= 0) return m - r;
    float best = 1e30f;
    for (int i = 0; i < n; ++i) {
      int j = i + 1 == n ? 0 : i + 1;
      float ex = vx[j] - vx[i], ey = vy[j] - vy[i];
      float wx = qx - vx[i], wy = qy - vy[i];
      float l2 = ex * ex + ey * ey;
      // Projects the point onto the edge and keeps the result between its ends. An edge of zero
      // length, as a capsule has at each end, counts as a single point and avoids a division by 0.
      float t = l2 > 0 ? clamp01((wx * ex + wy * ey) / l2) : 0;
      float dx = wx - ex * t, dy = wy - ey * t;
      best = std::min(best, dx * dx + dy * dy);
    }
    return std::sqrt(best) - r;
  }
  bool halfplaneSpan(float py, float s, float& xa, float& xb, float sOdd = -1e30f) const {
    float qy = py - cy, lo = -1e30f, hi = 1e30f;
    if (sOdd == -1e30f) sOdd = s;
    // Each half-plane bounds the row on one side: a normal pointing right gives an upper limit,
    // one pointing left a lower limit. An edge parallel to the row bounds no column but can rule
    // out the row. `s` moves even edges outwards and `sOdd` the odd ones; by default both move
    // alike.
    for (int i = 0; i < n; ++i) {
      float rhs = h[i] + ((i & 1) ? sOdd : s) - ny[i] * qy;
      if (nx[i] > 1e-6f) hi = std::min(hi, rhs / nx[i]);
      else if (nx[i] < -1e-6f) lo = std::max(lo, rhs / nx[i]);
      else if (rhs < 0) return false;
    }
    if (lo > hi) return false;
    xa = cx + lo;
    xb = cx + hi;
    return true;
  }
  // Inside: the core grown by (r - m) holds the half-planes pushed out by (r - m) * miter.
  bool inner(float py, float m, float& a, float& b) const {
    // Planes pushed out by d meet at distance d / miter from a core corner, so d = g * miter keeps
    // that meeting point within the rounding g. For a square, miter is 0.707: with g = 4 the
    // planes move 2.83 and meet exactly 4 from the corner. A g of 0 or less lies within the core,
    // where the planes are exact without the factor.
    float g = r - m;
    // For a capsule only the long sides, the odd edges, move out, giving the rectangle between the
    // two caps. A line one pixel wide has r = 0.5 and g = 0: no pixel of it is surely full, and
    // all go through the distance.
    if (capsuleCore) return g > 0 && halfplaneSpan(py, 0, a, b, g);
    return halfplaneSpan(py, g > 0 ? g * miter : g, a, b);
  }
  // Pushed-out planes enclose the rounded shape but stick out past its corners. That is allowed
  // for an outer span: the extra pixels are evaluated and get coverage 0.
  bool outer(float py, float m, float& a, float& b) const { return halfplaneSpan(py, r + m, a, b); }
  bool emptyShape() const { return degenerate; }

  // Regular polygon of circumradius R whose outline (rounded by cr) keeps the flat sides in place.
  static ConvexShape regular(Vec2 c, float R, int sides, float rotDeg, float cr, float insetBy) {
    ConvexShape s;
    s.n = std::clamp(sides, 3, kMax);
    s.cx = c.x;
    s.cy = c.y;
    // The rounding is taken out of the core and added back by `r`, so the flat sides stay at the
    // apothem. With R = 10, four sides and cr = 2, the apothem is 7.07 and the core's 5.07.
    // `insetBy` moves the sides inwards, and the corner radius shrinks with them.
    float apothem = R * std::cos(kPi / float(s.n)) - insetBy;
    cr = std::max(cr - insetBy, 0.f);
    cr = std::min(cr, std::max(apothem, 0.f));
    float coreA = apothem - cr;
    // An inset that reaches the centre leaves nothing. emptyShape() then reports it, and
    // strokeShape draws the stroke without a hole.
    if (apothem <= 0) s.degenerate = true;
    float coreR = coreA / std::cos(kPi / float(s.n));
    for (int i = 0; i < s.n; ++i) {
      float a = (rotDeg + 360.f * float(i) / float(s.n)) * kPi / 180.f;
      float an = a + kPi / float(s.n);  // edge i runs from vertex i to i + 1; its normal is halfway
      s.vx[i] = coreR * std::cos(a);
      s.vy[i] = coreR * std::sin(a);
      s.nx[i] = std::cos(an);
      s.ny[i] = std::sin(an);
      s.h[i] = coreA;
    }
    s.r = cr;
    s.miter = std::cos(kPi / float(s.n));
    return s;
  }
  // A segment with round caps: the core is the segment itself (a two-sided polygon).
  static ConvexShape capsule(Vec2 p0, Vec2 p1, float halfWidth) {
    ConvexShape s;
    s.cx = (p0.x + p1.x) / 2;
    s.cy = (p0.y + p1.y) / 2;
    float dx = p1.x - p0.x, dy = p1.y - p0.y, l = std::sqrt(dx * dx + dy * dy);
    // Ends that coincide have no direction, so the x axis stands in for it and the capsule becomes
    // a disc of radius halfWidth.
    float ux = l > 1e-6f ? dx / l : 1, uy = l > 1e-6f ? dy / l : 0;
    float hl = l / 2;
    s.n = 4;
    float nxs[4] = {ux, -uy, -ux, uy}, nys[4] = {uy, ux, -uy, -ux};
    for (int i = 0; i < 4; ++i) {
      // Edges 0 and 2 face along the segment at half its length, edges 1 and 3 face across it at
      // distance 0. inner() relies on this even and odd order.
      s.nx[i] = nxs[i];
      s.ny[i] = nys[i];
      s.h[i] = (i % 2 == 0) ? hl : 0;
    }
    // Core vertices of the degenerate rectangle, in order around it.
    s.vx[0] = ux * hl; s.vy[0] = uy * hl;
    s.vx[1] = ux * hl; s.vy[1] = uy * hl;
    s.vx[2] = -ux * hl; s.vy[2] = -uy * hl;
    s.vx[3] = -ux * hl; s.vy[3] = -uy * hl;
    s.r = halfWidth;
    s.capsuleCore = true;
    s.degenerate = halfWidth <= 0;
    return s;
  }
};

// Pixel columns [x0, x1] whose centers lie in [a, b].
inline void spanPixels(float a, float b, int& x0, int& x1) {
  // Both bounds are inclusive, unlike PixelRect. From 2.3 to 5.6 gives 2 to 5; from 2.6 to 3.4 no
  // centre fits and the result is 3 to 2. Callers read x1 < x0 as an empty span.
  x0 = int(std::ceil(a - 0.5f));
  x1 = int(std::floor(b - 0.5f));
}

// Unit-area coverage of a pixel from its center's signed distance.
inline float coverage(float d) { return clamp01(0.5f - d); }

// Coverage profiles for the rounded-rectangle walk: distance -> coverage, one and four at a time.
struct EdgeProfile {  // anti-aliased edge: a one-pixel ramp
  float operator()(float d) const { return clamp01(0.5f - d); }
#if defined(__SSE2__)
  __m128 operator()(__m128 d) const {
    return _mm_min_ps(_mm_max_ps(_mm_sub_ps(_mm_set1_ps(0.5f), d), _mm_setzero_ps()), _mm_set1_ps(1.f));
  }
#endif
};

// The shadow's falloff: a smootherstep across [-reach, reach] around the edge, close to a
// Gaussian-blurred edge and cheap enough to evaluate for every rim pixel.
struct ShadowEdgeProfile {
  static constexpr float kReach = 1.25f;  // in blur radii on each side of the edge
  float reach, inv2;
  // Needs a blur above 0; fillRoundRectShadow sends small ones to the plain fill. Blur 8 gives a
  // reach of 10 pixels each way: coverage is 1 at distance -10, 0.5 on the edge itself and 0 at
  // 10.
  explicit ShadowEdgeProfile(float blur) : reach(kReach * blur), inv2(1.f / (2 * kReach * blur)) {}
  float operator()(float d) const {
    float t = clamp01((d + reach) * inv2);
    return 1.f - t * t * t * (t * (t * 6.f - 15.f) + 10.f);
  }
#if defined(__SSE2__)
  __m128 operator()(__m128 d) const {
    __m128 t = _mm_mul_ps(_mm_add_ps(d, _mm_set1_ps(reach)), _mm_set1_ps(inv2));
    t = _mm_min_ps(_mm_max_ps(t, _mm_setzero_ps()), _mm_set1_ps(1.f));
    __m128 p = _mm_add_ps(_mm_mul_ps(t, _mm_sub_ps(_mm_mul_ps(t, _mm_set1_ps(6.f)), _mm_set1_ps(15.f))), _mm_set1_ps(10.f));
    return _mm_sub_ps(_mm_set1_ps(1.f), _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(t, t), t), p));
  }
#endif
};

// Coverage of the pixels [x0, x0 + n) of the row through py.
template <class Profile>
void roundRectRun(const RoundRectShape& s, const Profile& profile, float py, int x0, int n, float* out) {
  int i = 0;
#if defined(__SSE2__)
  // The vertical distance is the same for the whole run, so it is worked out once and only the x
  // part varies between the lanes.
  const float qy = std::fabs(py - s.cy) - (s.hh - s.r);
  const __m128 vqy = _mm_set1_ps(qy), my = _mm_set1_ps(std::max(qy, 0.f));
  const __m128 zero = _mm_setzero_ps(), cx = _mm_set1_ps(s.cx), core = _mm_set1_ps(s.hw - s.r), r = _mm_set1_ps(s.r);
  const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
  __m128 px = _mm_add_ps(_mm_set1_ps(float(x0) + 0.5f), _mm_set_ps(3, 2, 1, 0));
  for (; i + 4 <= n; i += 4) {
    __m128 qx = _mm_sub_ps(_mm_and_ps(_mm_sub_ps(px, cx), absMask), core);
    __m128 mx = _mm_max_ps(qx, zero);
    __m128 outside = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(mx, mx), _mm_mul_ps(my, my)));
    __m128 d = _mm_sub_ps(_mm_add_ps(outside, _mm_min_ps(_mm_max_ps(qx, vqy), zero)), r);
    _mm_storeu_ps(out + i, profile(d));
    px = _mm_add_ps(px, _mm_set1_ps(4.f));
  }
#endif
  for (; i < n; ++i) out[i] = profile(s.sd(float(x0 + i) + 0.5f, py));
}

}  // namespace

PixelRect PixelRect::intersect(const PixelRect& o) const {
  PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  // An intersection without pixels comes back with zero size at its corner, so width and height
  // are never negative and intersecting it further keeps it empty.
  if (r.empty()) return {r.x0, r.y0, r.x0, r.y0};
  return r;
}

SoftwareRenderer::SoftwareRenderer(Framebuffer& target, const FontLibrary* fonts) : fb_(&target), fonts_(fonts) {
  setTarget(target);
}

void SoftwareRenderer::setTarget(Framebuffer& target) { setTarget(target, 0, 0); }

void SoftwareRenderer::setTarget(Framebuffer& target, int originX, int originY) {
  fb_ = &target;
  originX_ = originX;
  originY_ = originY;
  // A new target starts a new frame: clips, masks and opacity pushed before are dropped, and the
  // row buffers are sized for its width.
  beginFrame();
}

void SoftwareRenderer::beginFrame() {
  PixelRect t = targetBounds();
  beginFrame(Rect{float(t.x0), float(t.y0), float(t.x1 - t.x0), float(t.y1 - t.y0)});
}

void SoftwareRenderer::beginFrame(const Rect& dirty) {
  frameClip_ = outerPixels(dirty).intersect(targetBounds());
  clip_ = frameClip_;
  // Emptying the stacks keeps a push left open in the last frame from clipping or fading this one.
  clipStack_.clear();
  masks_.clear();
  maskClipStack_.clear();
  opacityStack_.clear();
  opacity_ = 1;
  pixelsWritten_ = 0;
  rowCov_.assign(size_t(std::max(fb_->width, 1)) + 4, 0.f);
  maskRow_.assign(size_t(std::max(fb_->width, 1)) + 4, 0.f);
  // Keeps a row's left and right rims back to back, apart from rowCov_, so that they survive from
  // one row to the next.
  rimCov_.assign(2 * size_t(std::max(fb_->width, 1)) + 8, 0.f);
}

// ---- row blending ------------------------------------------------------------------------------

void SoftwareRenderer::applyMasks(int y, int x0, int x1, float* cov) {
  float py = float(y) + 0.5f;
  for (const Mask& m : masks_) {
    RoundRectShape s(m.r, m.radius);
    float a, b;
    bool any = s.outer(py, 0.5f, a, b);
    int ox0 = 0, ox1 = -1;
    // The spans sort the pixels so that the distance is evaluated only on the mask's rim: inside
    // the inner span coverage is 1, outside the outer one 0. The starting bounds 0 and -1 stand
    // for an empty span.
    if (any) spanPixels(a, b, ox0, ox1);
    int ix0 = 0, ix1 = -1;
    if (s.inner(py, 0.5f, a, b)) spanPixels(a, b, ix0, ix1);
    for (int x = x0; x < x1; ++x) {
      float c;
      if (x >= ix0 && x <= ix1) c = 1;
      else if (!any || x < ox0 || x > ox1) c = 0;
      else c = coverage(s.sd(float(x) + 0.5f, py));
      if (m.inverted) c = 1 - c;
      // Coverages multiply, so nested masks narrow each other and their order does not matter: two
      // rims of 0.5 over one pixel leave 0.25.
      cov[x - x0] *= c;
    }
  }
}

template <class Paint>
void SoftwareRenderer::blendRow(int y, int x0, int x1, const float* covIn, const Paint& paint) {
  if (x1 <= x0) return;
  const float* cov = covIn;
  if (!masks_.empty()) {
    // Masks are applied to a copy because the caller may use its coverage again: the cached rim of
    // a rounded rectangle serves many rows, while a mask can differ on each of them.
    float* m = maskRow_.data();
    std::memcpy(m, covIn, sizeof(float) * size_t(x1 - x0));
    applyMasks(y, x0, x1, m);
    cov = m;
  }
  uint32_t* run = targetRow(y) + (x0 - originX_);
  uint32_t c;
  uint64_t written = 0;
  if (paint.rowConstant(y, c)) {
    written = blendCoverageRun(run, x1 - x0, cov, c);
  } else {
    for (int x = x0; x < x1; ++x) {
      uint32_t a = uint32_t(cov[x - x0] * 255.f + 0.5f);
      if (a == 0) continue;
      uint32_t s = paint.at(x, y);
      run[x - x0] = over(a >= 255 ? s : scalePixel(s, a), run[x - x0]);
      ++written;
    }
  }
  pixelsWritten_ += written;
  if (written) noteWritten(y, y + 1, x0, x1);
}

template <class Paint>
void SoftwareRenderer::blendSolidSpan(int y, int x0, int x1, const Paint& paint) {
  if (x1 <= x0) return;
  if (!masks_.empty()) {
    // Under a mask a full span needs coverage per pixel, so it goes through blendRow with ones.
    // This overwrites rowCov_: a caller that keeps its rim there has to blend it before this call
    // and compute the next one after it.
    float* ones = rowCov_.data();
    std::fill(ones, ones + (x1 - x0), 1.f);
    blendRow(y, x0, x1, ones, paint);
    return;
  }
  uint32_t* run = targetRow(y) + (x0 - originX_);
  uint32_t c;
  if (paint.rowConstant(y, c)) {
    uint32_t inv = 255 - (c >> 24);
    // An opaque colour replaces what is there, so the pixels below need not be read. A
    // premultiplied colour of 0 would change nothing and is not blended.
    if (inv == 0) {
      fillPixels(run, size_t(x1 - x0), c);
    } else if (c != 0) {
      blendConstantOver(run, size_t(x1 - x0), c);
    }
  } else {
    for (int x = x0; x < x1; ++x) run[x - x0] = over(paint.at(x, y), run[x - x0]);
  }
  pixelsWritten_ += uint64_t(x1 - x0);
  noteWritten(y, y + 1, x0, x1);
}

// ---- shape drivers -----------------------------------------------------------------------------

namespace {

// Fills a shape: per row, the inner span in one run and the rims pixel by pixel.
template <class Shape, class Paint>
void fillShape(SoftwareRenderer& R, float* cov, const Shape& s, PixelRect box, const Paint& paint) {
  if (s.emptyShape() || box.empty()) return;
  for (int y = box.y0; y < box.y1; ++y) {
    float py = float(y) + 0.5f, a, b;
    if (!s.outer(py, 0.5f, a, b)) continue;
    int ox0, ox1;
    spanPixels(a, b, ox0, ox1);
    ox0 = std::max(ox0, box.x0);
    ox1 = std::min(ox1, box.x1 - 1);
    if (ox1 < ox0) continue;
    int ix0 = ox1 + 1, ix1 = ox1;  // empty inner span by default: everything is rim
    if (s.inner(py, 0.5f, a, b)) {
      spanPixels(a, b, ix0, ix1);
      // The clamps keep the three pieces next to each other without gap or overlap, as a pixel
      // blended twice would show in a translucent shape. With outer 10 to 20 and inner 13 to 17
      // the pieces are 10-12, 13-17 and 18-20; without an inner span the left rim takes all of 10
      // to 20.
      ix0 = std::clamp(ix0, ox0, ox1 + 1);
      ix1 = std::clamp(ix1, ix0 - 1, ox1);
    }
    // Left rim, inner run, right rim.
    for (int x = ox0; x < ix0; ++x) cov[x - ox0] = coverage(s.sd(float(x) + 0.5f, py));
    R.blendRow(y, ox0, ix0, cov, paint);
    R.blendSolidSpan(y, ix0, ix1 + 1, paint);
    // Computed only now because blendSolidSpan may have written ones over `cov`, the same row
    // buffer.
    for (int x = ix1 + 1; x <= ox1; ++x) cov[x - ix1 - 1] = coverage(s.sd(float(x) + 0.5f, py));
    R.blendRow(y, ix1 + 1, ox1 + 1, cov, paint);
  }
}

// Rounded rectangles get a faster walk than fillShape: rows between the corners share one rim
// (the distance there depends on x alone), and rows above or below the core have a constant
// coverage between the corners. Only the corner squares are evaluated pixel by pixel.
// `profile` maps a signed distance to coverage; `m` is how far from the edge it reaches.
template <class Paint>
void constantSpan(SoftwareRenderer& R, float* cov, int y, int x0, int x1, float c, const Paint& paint) {
  // At 0.002 the coverage is 0.51 of 255, about half a step; anything lower rounds to 0 and would
  // draw nothing.
  if (x1 <= x0 || c <= 0.002f) return;
  if constexpr (std::is_same_v<Paint, SolidPaint>) {
    // Constant coverage on a solid colour is just a weaker solid colour, so it is scaled once and
    // takes the fast span.
    uint32_t a = uint32_t(c * 255.f + 0.5f);
    R.blendSolidSpan(y, x0, x1, SolidPaint{a >= 255 ? paint.c : scalePixel(paint.c, a)});
  } else {
    std::fill(cov, cov + (x1 - x0), c);
    R.blendRow(y, x0, x1, cov, paint);
  }
}

template <class Profile, class Paint>
void fillRoundRectFast(SoftwareRenderer& R, float* cov, float* rim, const RoundRectShape& s, float m,
                       PixelRect box, const Profile& profile, const Paint& paint,
                       const RoundRectShape* skip = nullptr) {
  if (s.emptyShape() || box.empty()) return;
  // Columns whose centers lie over the core's straight part (|px - cx| <= hw - r).
  int mx0, mx1;
  spanPixels(s.cx - (s.hw - s.r), s.cx + (s.hw - s.r), mx0, mx1);
  int rimKey[4] = {1, 0, 0, 0};  // spans the cached rim was computed for
  bool rimValid = false;
  int sx0 = 1, sx1 = 0;  // pixels of this row left alone (under an opaque shape drawn later)
  // Runs with the skipped columns cut out; `c` is the coverage of the run's first pixel.
  auto coverRun = [&](int y, int x0, int x1, const float* c) {
    R.blendRow(y, x0, std::min(x1, sx0), c, paint);
    // Continues after the skipped columns, and the coverage pointer moves along with it. For a run
    // [10, 20) with 13 to 16 skipped, the pieces are [10, 13) and [17, 20), the second reading
    // from c + 7.
    int r0 = std::max(x0, sx1 + 1);
    if (r0 < x1) R.blendRow(y, r0, x1, c + (r0 - x0), paint);
  };
  auto solidRun = [&](int y, int x0, int x1) {
    R.blendSolidSpan(y, x0, std::min(x1, sx0), paint);
    R.blendSolidSpan(y, std::max(x0, sx1 + 1), x1, paint);
  };
  auto constantRun = [&](int y, int x0, int x1, float c) {
    constantSpan(R, cov, y, x0, std::min(x1, sx0), c, paint);
    constantSpan(R, cov, y, std::max(x0, sx1 + 1), x1, c, paint);
  };
  for (int y = box.y0; y < box.y1; ++y) {
    float py = float(y) + 0.5f, a, b;
    if (!s.outer(py, m, a, b)) continue;
    int ox0, ox1;
    spanPixels(a, b, ox0, ox1);
    ox0 = std::max(ox0, box.x0);
    ox1 = std::min(ox1, box.x1 - 1);
    if (ox1 < ox0) continue;
    int ix0 = ox1 + 1, ix1 = ox1;
    if (s.inner(py, m, a, b)) {
      spanPixels(a, b, ix0, ix1);
      ix0 = std::clamp(ix0, ox0, ox1 + 1);
      ix1 = std::clamp(ix1, ix0 - 1, ox1);
    }
    sx0 = 1;
    sx1 = 0;
    // Only pixels the covering shape fills completely are skipped. Its soft rim lets the
    // background through, so the shadow has to be there.
    if (skip && skip->inner(py, 0.5f, a, b)) spanPixels(a, b, sx0, sx1);
    // With these values the first piece of each run is the whole run and the second starts at
    // INT32_MAX and is empty. `sx1` is one lower so that sx1 + 1 does not overflow.
    if (sx1 < sx0) sx0 = INT32_MAX, sx1 = INT32_MAX - 1;  // nothing skipped on this row
    float qy = std::fabs(py - s.cy) - (s.hh - s.r);
    // Being between the corners is not enough when the profile reaches further in than the radius:
    // the top or bottom edge then still weakens the row. With r = 6 and a reach of 10, only rows
    // with qy <= -4 are free of it.
    if (qy <= std::min(0.f, s.r - m)) {
      // Between the corners: the rim is the same on every such row.
      int key[4] = {ox0, ix0, ix1, ox1};
      // The same four bounds mean the same coverage, so the rims are computed once for all such
      // rows and again only when the bounds change.
      if (!rimValid || !std::equal(key, key + 4, rimKey)) {
        roundRectRun(s, profile, py, ox0, ix0 - ox0, rim);
        roundRectRun(s, profile, py, ix1 + 1, ox1 - ix1, rim + (ix0 - ox0));
        std::copy(key, key + 4, rimKey);
        rimValid = true;
      }
      coverRun(y, ox0, ix0, rim);
      solidRun(y, ix0, ix1 + 1);
      coverRun(y, ix1 + 1, ox1 + 1, rim + (ix0 - ox0));
    } else if (qy > 0 && mx0 <= mx1) {
      // Above or below the core: corners per pixel, a constant coverage between them.
      int c0 = std::min(std::max(mx0, ox0), ox1 + 1), c1 = std::min(mx1, ox1);
      roundRectRun(s, profile, py, ox0, c0 - ox0, cov);
      coverRun(y, ox0, c0, cov);
      // Over the core's straight part the x distance adds nothing, which leaves qy - r as the
      // distance for every pixel between the corners.
      constantRun(y, c0, c1 + 1, profile(qy - s.r));
      int r0 = std::max(c1 + 1, ox0);
      roundRectRun(s, profile, py, r0, ox1 + 1 - r0, cov);
      coverRun(y, r0, ox1 + 1, cov);
    } else {
      // The general walk takes the remaining rows: those within the profile's reach of the top or
      // bottom edge, and those past the core when no straight columns lie between the corners.
      roundRectRun(s, profile, py, ox0, ix0 - ox0, cov);
      coverRun(y, ox0, ix0, cov);
      solidRun(y, ix0, ix1 + 1);
      roundRectRun(s, profile, py, ix1 + 1, ox1 - ix1, cov);
      coverRun(y, ix1 + 1, ox1 + 1, cov);
    }
  }
}

// Strokes: coverage of the outer shape minus coverage of the inner one.
template <class Shape, class Paint>
void strokeShape(SoftwareRenderer& R, float* cov, const Shape& outerS, const Shape& innerS, PixelRect box,
                 const Paint& paint) {
  if (outerS.emptyShape() || box.empty()) return;
  // When the width uses up the whole shape there is no inner shape to subtract, and the stroke is
  // a plain fill of the outer one.
  bool hole = !innerS.emptyShape();
  for (int y = box.y0; y < box.y1; ++y) {
    float py = float(y) + 0.5f, a, b;
    if (!outerS.outer(py, 0.5f, a, b)) continue;
    int ox0, ox1;
    spanPixels(a, b, ox0, ox1);
    ox0 = std::max(ox0, box.x0);
    ox1 = std::min(ox1, box.x1 - 1);
    if (ox1 < ox0) continue;
    // Three inclusive spans, empty at first: `ix` is fully inside the outer shape, `jx` touches
    // the inner one and `kx` is fully inside the inner one, where the stroke has no coverage.
    int ix0 = 1, ix1 = 0, jx0 = 1, jx1 = 0, kx0 = 1, kx1 = 0;
    if (outerS.inner(py, 0.5f, a, b)) spanPixels(a, b, ix0, ix1);
    if (hole && innerS.outer(py, 0.5f, a, b)) spanPixels(a, b, jx0, jx1);
    if (hole && innerS.inner(py, 0.5f, a, b)) spanPixels(a, b, kx0, kx1);
    auto run = [&](int x0, int x1) {  // inclusive
      if (x1 < x0) return;
      for (int x = x0; x <= x1; ++x) {
        bool inOuter = x >= ix0 && x <= ix1;
        bool touchesInner = hole && x >= jx0 && x <= jx1;
        float c;
        if (inOuter && !touchesInner) c = 1;
        else {
          float px = float(x) + 0.5f;
          c = coverage(outerS.sd(px, py));
          // Subtracting leaves what the inner shape does not cover: where the outer coverage is 1
          // and the inner 0.3, the stroke gets 0.7. The floor at 0 guards against rounding.
          if (touchesInner) c = std::max(0.f, c - coverage(innerS.sd(px, py)));
        }
        cov[x - x0] = c;
      }
      R.blendRow(y, x0, x1 + 1, cov, paint);
    };
    // The hole is left out of the walk, so a thin stroke around a large shape costs only its two
    // sides. Rows that miss the hole are walked whole.
    if (kx1 >= kx0) {
      run(ox0, std::min(ox1, kx0 - 1));
      run(std::max(ox0, kx1 + 1), ox1);
    } else {
      run(ox0, ox1);
    }
  }
}

}  // namespace

// ---- DrawApi -----------------------------------------------------------------------------------

PixelRect SoftwareRenderer::drawable() {
  // A target resized since beginFrame must never be written out of bounds.
  if (rowCov_.size() < size_t(fb_->width) + 4) {
    rowCov_.assign(size_t(fb_->width) + 4, 0.f);
    maskRow_.assign(size_t(fb_->width) + 4, 0.f);
    rimCov_.assign(2 * size_t(fb_->width) + 8, 0.f);
  }
  return clip_.intersect(targetBounds());
}

void SoftwareRenderer::clear(Color c) {
  PixelRect box = drawable();
  if (box.empty()) return;
  uint32_t p = premultipliedPixel(c);
  // Replaces the pixels inside the clip, alpha included; masks and the opacity stack have no
  // effect on it.
  for (int y = box.y0; y < box.y1; ++y) fillPixels(targetRow(y) + (box.x0 - originX_), size_t(box.x1 - box.x0), p);
  pixelsWritten_ += uint64_t(box.x1 - box.x0) * uint64_t(box.y1 - box.y0);
  noteWritten(box.y0, box.y1, box.x0, box.x1);
}

void SoftwareRenderer::fillRoundRect(const Rect& r, float radius, Color c) {
  if (c.a * opacity_ <= 0 || r.empty()) return;
  fillRoundRectFast(*this, rowCov_.data(), rimCov_.data(), RoundRectShape(r, radius), 0.5f,
                    outerPixels(r).intersect(drawable()), EdgeProfile{}, SolidPaint{premul(c, opacity_)});
}

void SoftwareRenderer::strokeRoundRect(const Rect& r, float radius, float width, Color c) {
  if (c.a * opacity_ <= 0 || r.empty() || width <= 0) return;
  RoundRectShape o(r, radius);
  // The second shape is the first shrunk by the full width, so the stroke lies inside `r` and its
  // box needs no margin.
  strokeShape(*this, rowCov_.data(), o, o.inset(width), outerPixels(r).intersect(drawable()),
              SolidPaint{premul(c, opacity_)});
}

void SoftwareRenderer::fillRoundRectLinear(const Rect& r, float radius, const LinearGradient& g) {
  if (r.empty() || opacity_ <= 0) return;
  fillRoundRectFast(*this, rowCov_.data(), rimCov_.data(), RoundRectShape(r, radius), 0.5f,
                    outerPixels(r).intersect(drawable()), EdgeProfile{}, GradientPaint(g, opacity_));
}

void SoftwareRenderer::fillRoundRectShadow(const Rect& r, float radius, float blur, Color c, const Rect& covered,
                                           float coveredRadius) {
  if (c.a * opacity_ <= 0 || r.empty()) return;
  // With almost no blur the falloff is no wider than an ordinary soft edge, and this keeps the
  // profile from dividing by 0.
  if (blur <= 0.5f) {
    fillRoundRect(r, radius, c);
    return;
  }
  RoundRectShape skipShape(covered, coveredRadius);
  RoundRectShape s(r, radius);
  ShadowEdgeProfile profile(blur);
  float reach = profile.reach;
  // The falloff extends outside the rectangle by its reach, so the box grows by that much on each
  // side.
  Rect outer{r.x - reach, r.y - reach, r.w + 2 * reach, r.h + 2 * reach};
  PixelRect box = outerPixels(outer).intersect(drawable());
  fillRoundRectFast(*this, rowCov_.data(), rimCov_.data(), s, reach, box, profile, SolidPaint{premul(c, opacity_)},
                    covered.empty() ? nullptr : &skipShape);
}

void SoftwareRenderer::fillPolygon(Vec2 center, float radius, int sides, float rotationDeg, Color c,
                                   float cornerRadius) {
  if (c.a * opacity_ <= 0 || radius <= 0 || sides < 3) return;
  // The shape's arrays hold 16 edges; with more sides the polygon is drawn as a circle, and its
  // rotation no longer matters.
  if (sides > ConvexShape::kMax) {
    fillCircle(center, radius, c);
    return;
  }
  ConvexShape s = ConvexShape::regular(center, radius, sides, rotationDeg, cornerRadius, 0);
  Rect bounds{center.x - radius - 1, center.y - radius - 1, 2 * radius + 2, 2 * radius + 2};
  fillShape(*this, rowCov_.data(), s, outerPixels(bounds).intersect(drawable()), SolidPaint{premul(c, opacity_)});
}

void SoftwareRenderer::strokePolygon(Vec2 center, float radius, int sides, float rotationDeg, float width, Color c,
                                     float cornerRadius) {
  if (c.a * opacity_ <= 0 || radius <= 0 || sides < 3 || width <= 0) return;
  if (sides > ConvexShape::kMax) {
    strokeCircle(center, radius, width, c);
    return;
  }
  ConvexShape o = ConvexShape::regular(center, radius, sides, rotationDeg, cornerRadius, 0);
  // The inner outline is the same polygon with its sides moved in by the width, so the stroke
  // grows inwards and is equally wide along every side.
  ConvexShape i = ConvexShape::regular(center, radius, sides, rotationDeg, cornerRadius, width);
  Rect bounds{center.x - radius - 1, center.y - radius - 1, 2 * radius + 2, 2 * radius + 2};
  strokeShape(*this, rowCov_.data(), o, i, outerPixels(bounds).intersect(drawable()), SolidPaint{premul(c, opacity_)});
}

void SoftwareRenderer::line(Vec2 p0, Vec2 p1, float width, Color c) {
  if (c.a * opacity_ <= 0 || width <= 0) return;
  float hw = width / 2;
  ConvexShape s = ConvexShape::capsule(p0, p1, hw);
  Rect bounds{std::min(p0.x, p1.x) - hw - 1, std::min(p0.y, p1.y) - hw - 1, std::fabs(p1.x - p0.x) + width + 2,
              std::fabs(p1.y - p0.y) + width + 2};
  fillShape(*this, rowCov_.data(), s, outerPixels(bounds).intersect(drawable()), SolidPaint{premul(c, opacity_)});
}

// ---- paths -------------------------------------------------------------------------------------

void SoftwareRenderer::rasterizeContours(const std::vector<std::vector<Vec2>>& contours, Color c) {
  if (c.a * opacity_ <= 0) return;
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const auto& poly : contours)
    for (Vec2 p : poly) {
      if (!std::isfinite(p.x + p.y)) continue;
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
  // Without a single finite point the bounds are still reversed and there is nothing to draw.
  if (minX > maxX) return;
  PixelRect box = outerPixels({minX, minY, maxX - minX, maxY - minY}).intersect(drawable());
  if (box.empty()) return;
  // Two extra cells per row: x is clamped to W inclusive, so an edge there writes to cell W and
  // the one after it. The sum below stops before them.
  int W = box.x1 - box.x0, H = box.y1 - box.y0, stride = W + 2;
  accum_.assign(size_t(stride) * size_t(H), 0.f);
  float* acc = accum_.data();
  float fx0 = float(box.x0), fy0 = float(box.y0), fW = float(W), fH = float(H);

  // Signed area of one edge spread over the cells it crosses (x already inside [0, W]).
  auto cellLine = [&](float ax, float ay, float bx, float by) {
    if (ay == by) return;
    // Edges are walked downwards; `dir` remembers the original direction, so that the two sides of
    // a closed outline cancel to the right of it.
    float dir = 1;
    if (ay > by) {
      std::swap(ax, bx);
      std::swap(ay, by);
      dir = -1;
    }
    if (by <= 0 || ay >= fH) return;
    float dxdy = (bx - ax) / (by - ay);
    float x = ax;
    // Cuts off the part above the box and moves x along the edge to row 0. No cells are kept for
    // it, as rows do not influence one another.
    if (ay < 0) {
      x -= ay * dxdy;
      ay = 0;
    }
    by = std::min(by, fH);
    int yEnd = int(std::ceil(by));
    for (int y = int(ay); y < yEnd; ++y) {
      float* line = acc + size_t(y) * size_t(stride);
      float dy = std::min(float(y + 1), by) - std::max(float(y), ay);
      float xnext = x + dxdy * dy;
      float d = dy * dir;
      float x0 = std::min(x, xnext), x1 = std::max(x, xnext);
      x0 = std::clamp(x0, 0.f, fW);
      x1 = std::clamp(x1, 0.f, fW);
      float x0floor = std::floor(x0);
      int x0i = int(x0floor);
      float x1ceil = std::ceil(x1);
      int x1i = int(x1ceil);
      if (x1i <= x0i + 1) {
        // The edge stays in one column during this row. One running straight down at x = 3.25 adds
        // 0.75 to cell 3 and 0.25 to cell 4; summed from the left, pixel 3 is covered 0.75 and all
        // after it 1.
        float xmf = 0.5f * (x0 + x1) - x0floor;
        line[x0i] += d - d * xmf;
        line[x0i + 1] += d * xmf;
      } else {
        // The edge crosses several columns, and `s` is the share of its height that falls in each.
        // Going from x = 0 to 3 within one row, the cells get 1/6, 1/3, 1/3 and 1/6, which sum to
        // coverages of 1/6, 1/2, 5/6 and 1. The shares always add up to `d`.
        float s = 1.f / (x1 - x0);
        float x0f = x0 - x0floor;
        float a0 = 0.5f * s * (1 - x0f) * (1 - x0f);
        float x1f = x1 - x1ceil + 1;
        float am = 0.5f * s * x1f * x1f;
        line[x0i] += d * a0;
        if (x1i == x0i + 2) {
          line[x0i + 1] += d * (1 - a0 - am);
        } else {
          float a1 = s * (1.5f - x0f);
          line[x0i + 1] += d * (a1 - a0);
          for (int xi = x0i + 2; xi < x1i - 1; ++xi) line[xi] += d * s;
          float a2 = a1 + float(x1i - x0i - 3) * s;
          line[x1i - 1] += d * (1 - a2 - am);
        }
        line[x1i] += d * am;
      }
      x = xnext;
    }
  };
  // Edges left of the box act as if on its left side, edges right of it vanish at its right side:
  // split each edge where it crosses x = 0 or x = W and clamp the outside pieces onto the border.
  auto edge = [&](Vec2 a, Vec2 b) {
    if (!std::isfinite(a.x + a.y + b.x + b.y)) return;
    float ax = a.x - fx0, ay = a.y - fy0, bx = b.x - fx0, by = b.y - fy0;
    float ts[4] = {0, 1, 1, 1};
    int n = 1;
    if (ax != bx) {
      for (float bound : {0.f, fW}) {
        float t = (bound - ax) / (bx - ax);
        // Keeps the crossings strictly inside the edge. For W = 10 and an edge from x = -5 to 15
        // they are 0.25 and 0.75, giving a piece along x = 0, the slanted middle and a piece along
        // x = 10.
        if (t > 0 && t < 1) ts[n++] = t;
      }
    }
    // An edge running from right to left meets W before 0, so its two crossings are swapped into
    // order along the edge.
    if (n == 3 && ts[1] > ts[2]) std::swap(ts[1], ts[2]);
    ts[n] = 1;
    for (int k = 0; k < n; ++k) {
      float t0 = ts[k], t1 = ts[k + 1];
      float px0 = ax + (bx - ax) * t0, py0 = ay + (by - ay) * t0;
      float px1 = ax + (bx - ax) * t1, py1 = ay + (by - ay) * t1;
      cellLine(std::clamp(px0, 0.f, fW), py0, std::clamp(px1, 0.f, fW), py1);
    }
  };
  for (const auto& poly : contours) {
    size_t n = poly.size();
    if (n < 2) continue;
    // The last point is joined to the first in every contour, because the running sum only returns
    // to 0 for closed outlines.
    for (size_t i = 0; i < n; ++i) edge(poly[i], poly[i + 1 == n ? 0 : i + 1]);
  }
  SolidPaint paint{premul(c, opacity_)};
  float* cov = rowCov_.data();
  for (int y = 0; y < H; ++y) {
    float* line = acc + size_t(y) * size_t(stride);
    float sum = 0;
    int first = -1, last = -1;
    for (int x = 0; x < W; ++x) {
      sum += line[x];
      // The absolute value makes either winding direction fill. Overlapping pieces that wind alike
      // sum to 2 and are cut to 1, while a contour winding against the one around it sums to 0 and
      // makes a hole.
      float v = std::min(std::fabs(sum), 1.f);
      cov[x] = v;
      if (v > 0.002f) {
        if (first < 0) first = x;
        last = x;
      }
    }
    // Blends only from the first to the last covered pixel, with the coverage pointer moved to
    // match, so the empty margins of a row cost nothing more.
    if (first >= 0) blendRow(box.y0 + y, box.x0 + first, box.x0 + last + 1, cov + first, paint);
  }
}

namespace {

// Appends a closed polygon winding with `sign` (all pieces of a stroke wind the same way, so the
// non-zero accumulation unites them).
void addPiece(std::vector<std::vector<Vec2>>& out, std::vector<Vec2> pts, float sign = 1) {
  float area = 0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  // `area` is twice the signed area; only its sign is used, and reversing the points turns the
  // winding without changing the shape.
  if (area * sign < 0) std::reverse(pts.begin(), pts.end());
  out.push_back(std::move(pts));
}

void addDisc(std::vector<std::vector<Vec2>>& out, Vec2 c, float r, float sign) {
  // Chooses enough corners for the chords to stay within 0.15 pixels of the circle: radius 10
  // gives pi / acos(0.985) = 18.1, so 19. The floor of 0.2 on the radius prevents a division by 0,
  // and the count stays between 8 and 96.
  int n = std::clamp(int(std::ceil(kPi / std::acos(std::max(1.f - 0.15f / std::max(r, 0.2f), -1.f)))), 8, 96);
  std::vector<Vec2> pts(static_cast<size_t>(n) + 0);
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * float(i) / float(n);
    pts[size_t(i)] = {c.x + r * std::cos(a), c.y + r * std::sin(a)};
  }
  addPiece(out, std::move(pts), sign);
}

// Stroke outline of flattened contours as pieces that all wind with `sign`.
void strokePieces(const std::vector<Path::Contour>& contours, float hw, float sign,
                  std::vector<std::vector<Vec2>>& pieces) {
  auto piece = [&](std::vector<Vec2> pts) { addPiece(pieces, std::move(pts), sign); };
  for (const auto& ct : contours) {
    const auto& pts = ct.points;
    size_t n = pts.size();
    if (n == 0) continue;
    // A contour of one point has no direction and is drawn as a round dot.
    if (n == 1) {
      addDisc(pieces, pts[0], hw, sign);
      continue;
    }
    size_t segs = ct.closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
      Vec2 a = pts[i], b = pts[(i + 1) % n];
      Vec2 d = b - a;
      float l = std::sqrt(d.x * d.x + d.y * d.y);
      // Repeated points give no direction, and dividing by their distance would spoil the normal;
      // the joins below skip them for the same reason.
      if (l < 1e-5f) continue;
      Vec2 nrm{-d.y / l * hw, d.x / l * hw};
      // Each segment becomes its own rectangle, half the width to either side. The rectangles
      // leave gaps on the outside of every bend, which the joins fill.
      piece({a + nrm, b + nrm, b - nrm, a - nrm});
    }
    // Joins: a round one where the path turns, a wedge where it bends a little (curve samples).
    for (size_t i = 0; i < n; ++i) {
      bool endpoint = !ct.closed && (i == 0 || i == n - 1);
      if (endpoint) {
        addDisc(pieces, pts[i], hw, sign);
        continue;
      }
      Vec2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
      Vec2 d0 = cur - prev, d1 = next - cur;
      float l0 = std::sqrt(d0.x * d0.x + d0.y * d0.y), l1 = std::sqrt(d1.x * d1.x + d1.y * d1.y);
      if (l0 < 1e-5f || l1 < 1e-5f) continue;
      float cosTurn = (d0.x * d1.x + d0.y * d1.y) / (l0 * l1);
      // A cosine of 0.96 is a turn of about 16 degrees. Gentler bends get two triangles, far fewer
      // edges than a disc on every sample of a curve.
      if (cosTurn < 0.96f) {
        addDisc(pieces, cur, hw, sign);
      } else {
        Vec2 n0{-d0.y / l0 * hw, d0.x / l0 * hw}, n1{-d1.y / l1 * hw, d1.x / l1 * hw};
        // One wedge for each side of the path: which side has the gap depends on the direction of
        // the turn, and the other wedge only overlaps pieces already there.
        piece({cur, cur + n0, cur + n1});
        piece({cur, cur - n1, cur - n0});
      }
    }
  }
}

float signedArea(const std::vector<Vec2>& pts) {
  float area = 0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  // The sign tells the winding: (0, 0), (1, 0), (1, 1), (0, 1) gives 1, and the same square in
  // reverse gives -1.
  return area / 2;
}

}  // namespace

void SoftwareRenderer::fillPath(const Path& p, const Affine& xf, Color c, float outline) {
  if (c.a * opacity_ <= 0) return;
  std::vector<Path::Contour> flat = p.flatten(xf);
  std::vector<std::vector<Vec2>> contours;
  float biggest = 0, sign = 1;
  for (auto& ct : flat) {
    float a = signedArea(ct.points);
    if (std::fabs(a) > biggest) {
      biggest = std::fabs(a);
      sign = a < 0 ? -1.f : 1.f;
    }
    // Copied, not moved, because the outline below still needs the points in `flat`.
    contours.push_back(ct.points);
  }
  // The outline pieces wind like the largest contour so that they add to the fill, not cancel it.
  float hw = outline * std::sqrt(std::fabs(xf.a * xf.d - xf.b * xf.c)) / 2;
  // Fill and outline go into one accumulation, so a translucent colour is blended once where they
  // overlap.
  if (hw > 0) strokePieces(flat, hw, sign, contours);
  rasterizeContours(contours, c);
}

void SoftwareRenderer::strokePath(const Path& p, const Affine& xf, float width, Color c) {
  if (c.a * opacity_ <= 0) return;
  // The root of the determinant is the transform's mean scale: width 3 under a uniform scale of 2
  // has determinant 4 and gives a half width of 3. Unequal scales still yield a stroke of one even
  // width.
  float hw = width * std::sqrt(std::fabs(xf.a * xf.d - xf.b * xf.c)) / 2;
  if (hw <= 0) return;
  std::vector<std::vector<Vec2>> pieces;
  strokePieces(p.flatten(xf), hw, 1, pieces);
  rasterizeContours(pieces, c);
}


// ---- images ------------------------------------------------------------------------------------

void SoftwareRenderer::drawImageRegion(const Bitmap& img, const Rect& srcIn, const Rect& dst, Color tint,
                                       const ImageFill& fill) {
  if (img.empty() || dst.empty() || tint.a * opacity_ <= 0) return;
  Rect src = srcIn.empty() ? Rect{0, 0, float(img.width), float(img.height)} : srcIn;
  float amount = clamp01(fill.amount);
  // A fill mode with amount 0 shows nothing; without a mode the amount is ignored.
  if (fill.mode != FillMode::None && amount <= 0) return;
  ImagePaint paint;
  paint.img = &img;
  // Maps the edges of `dst` onto the edges of `src`. For src 0 to 64 shown at x = 100 with width
  // 128, ux is 0.5 and uo is -50, so column edge 100 maps to 0 and 228 to 64.
  paint.ux = src.w / dst.w;
  paint.uo = src.x - dst.x * paint.ux;
  paint.vy = src.h / dst.h;
  paint.vo = src.y - dst.y * paint.vy;
  paint.sx0 = std::clamp(int(std::floor(src.x)), 0, img.width - 1);
  paint.sy0 = std::clamp(int(std::floor(src.y)), 0, img.height - 1);
  // Partly used texels are included and the last index never falls below the first, so sampling
  // always has at least one texel.
  paint.sx1 = std::clamp(int(std::ceil(src.right())) - 1, paint.sx0, img.width - 1);
  paint.sy1 = std::clamp(int(std::ceil(src.bottom())) - 1, paint.sy0, img.height - 1);
  paint.tint = premul(tint, opacity_);
  // Opaque white leaves every texel as it is, so the product with the tint can be skipped.
  paint.plainTint = paint.tint == 0xFFFFFFFFu;

  // The shown part of dst for linear fills; radial fills cut a wedge per pixel below.
  Rect shown = dst;
  if (fill.mode == FillMode::Horizontal) {
    // Only the visible rectangle shrinks. The mapping was set up from the whole `dst`, so a
    // partial fill uncovers the picture instead of squeezing it.
    shown.w = dst.w * amount;
    if (fill.origin == 1) shown.x = dst.right() - shown.w;
  } else if (fill.mode == FillMode::Vertical) {
    shown.h = dst.h * amount;
    // Origin 0 fills upwards: at height 100 and amount 0.3 the bottom 30 units show. Any other
    // origin keeps the top edge.
    if (fill.origin == 0) shown.y = dst.bottom() - shown.h;
  }
  PixelRect box = outerPixels(shown).intersect(drawable());
  if (box.empty()) return;
  // A full turn is drawn without the wedge test, which would leave a soft seam at the start angle.
  bool radial = fill.mode == FillMode::Radial && amount < 1;
  // Radial: angle measured from the origin direction, clockwise on screen when `clockwise`.
  float startAngle = std::array<float, 4>{90.f, 180.f, 270.f, 0.f}[size_t(std::clamp(fill.origin, 0, 3))] * kPi / 180.f;
  float sweep = amount * 2 * kPi;
  Vec2 ctr = dst.center();
  float* cov = rowCov_.data();
  for (int y = box.y0; y < box.y1; ++y) {
    float py = float(y) + 0.5f;
    // The share of the pixel's height inside the shown part, which softens fractional edges: with
    // the top at 10.25, row 10 gets 0.75. The columns do the same below, and the two shares
    // multiply.
    float cy = clamp01(std::min(py + 0.5f, shown.bottom()) - std::max(py - 0.5f, shown.y));
    if (cy <= 0) continue;
    for (int x = box.x0; x < box.x1; ++x) {
      float px = float(x) + 0.5f;
      float c = cy * clamp01(std::min(px + 0.5f, shown.right()) - std::max(px - 0.5f, shown.x));
      if (radial && c > 0) {
        float dx = px - ctr.x, dy = py - ctr.y;
        float ang = std::atan2(dy, dx) - startAngle;  // screen angle grows clockwise (y down)
        if (!fill.clockwise) ang = -ang;
        // Brings the angle into one turn counted from the start, so that it can be compared with
        // `sweep` directly.
        ang = std::fmod(ang, 2 * kPi);
        if (ang < 0) ang += 2 * kPi;
        float r = std::sqrt(dx * dx + dy * dy);
        // Distance (in pixels, along the arc) to the nearer wedge edge, signed inside positive.
        float inside = std::min(ang, sweep - ang);
        // Past the sweep the nearer edge may be its end or, going on round, its start. For a
        // quarter sweep and a pixel at 91 degrees and radius 10, the distance is -0.17 pixels and
        // the coverage is scaled by about 0.33.
        float outside = ang > sweep ? std::min(ang - sweep, 2 * kPi - ang) : 0;
        float dist = outside > 0 ? -outside * r : inside * r;
        c *= clamp01(dist + 0.5f);
      }
      cov[x - box.x0] = c;
    }
    blendRow(y, box.x0, box.x1, cov, paint);
  }
}

// ---- text --------------------------------------------------------------------------------------

void SoftwareRenderer::drawText(std::string_view utf8, Vec2 baseline, const TextStyle& style) {
  // The size test is written so that NaN is refused along with 0 and negative sizes.
  if (!fonts_ || utf8.empty() || !(style.size > 0) || style.color.a * opacity_ <= 0) return;
  if (!std::isfinite(baseline.x + baseline.y)) return;
  fonts_->layoutLine(utf8, style.face, style.size, glyphs_);
  SolidPaint paint{premul(style.color, opacity_)};
  // The baseline snaps to a whole row, 20.5 going to 21, so all glyphs of a line share the same
  // vertical position.
  int by = toPixel(std::floor(baseline.y + 0.5f));
  PixelRect area = drawable();
  float* cov = rowCov_.data();
  for (const PlacedGlyph& g : glyphs_) {
    if (g.font < 0) continue;
    float pen = baseline.x + g.x;
    float ip = std::floor(pen);
    // Horizontally the pen keeps a quarter-pixel position: 10.6 gives column 10 and step 2. The
    // limit of 3 holds if rounding pushes the product up to 4.
    int sub = std::min(3, int((pen - ip) * 4.f));
    const GlyphBitmap& bm = fonts_->glyphBitmap(g.font, g.glyph, style.size, sub);
    if (bm.width == 0) continue;
    int gx = toPixel(ip) + bm.left, gy = by + bm.top;
    PixelRect r = PixelRect{gx, gy, gx + bm.width, gy + bm.height}.intersect(area);
    if (r.empty()) continue;
    for (int y = r.y0; y < r.y1; ++y) {
      // Starts at the first visible byte: rows and columns of the glyph cut off above and to the
      // left by the clip are stepped over.
      const uint8_t* src = bm.alpha.data() + size_t(y - gy) * size_t(bm.width) + size_t(r.x0 - gx);
      for (int x = 0; x < r.x1 - r.x0; ++x) cov[x] = float(src[x]) * (1.f / 255.f);
      blendRow(y, r.x0, r.x1, cov, paint);
    }
    // Called after each glyph that had pixels inside the clip area. Neighbouring glyphs may
    // overlap, and each is a blend of its own, so the hook has to come between them and not once
    // per text.
    if (afterGlyph_) afterGlyph_();
  }
}

// ---- state stacks ------------------------------------------------------------------------------

void SoftwareRenderer::pushClip(const Rect& r) {
  // Saves the whole clip, as an intersection cannot be undone from its result.
  clipStack_.push_back(clip_);
  clip_ = clip_.intersect(centerPixels(r));
}

void SoftwareRenderer::popClip() {
  if (clipStack_.empty()) return;
  clip_ = clipStack_.back();
  clipStack_.pop_back();
}

void SoftwareRenderer::pushRoundRectMask(const Rect& r, float radius, bool inverted) {
  masks_.push_back({r, radius, inverted});
  // Grows in step with masks_, so popMask needs to test only one of them for being empty.
  maskClipStack_.push_back(clip_);
  // Nothing outside a normal mask can show, so its box narrows the clip and saves work. An
  // inverted mask shows precisely the outside and must leave the clip alone.
  if (!inverted) clip_ = clip_.intersect(outerPixels(r));
}

void SoftwareRenderer::popMask() {
  if (masks_.empty()) return;
  masks_.pop_back();
  // Restores the clip from when the mask was pushed, so clips and masks have to be popped in the
  // reverse order of their pushes. A clip pushed before the mask and popped inside it would come
  // back into force here.
  clip_ = maskClipStack_.back();
  maskClipStack_.pop_back();
}

void SoftwareRenderer::pushOpacity(float alpha) {
  // The old product is saved instead of being divided back out, which is exact and also works
  // after an alpha of 0.
  opacityStack_.push_back(opacity_);
  opacity_ *= clamp01(alpha);
}

void SoftwareRenderer::popOpacity() {
  if (opacityStack_.empty()) return;
  opacity_ = opacityStack_.back();
  opacityStack_.pop_back();
}

}  // namespace nf
