// Drawing an Image: shadow, the shape (gradient, bevel, ring), outline, and partial fills.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SoftwareRenderer.h"
#include "engine/render/VectorIcons.h"

namespace nf {
namespace {

// Upright box around the transformed rect. All four corners are needed because under rotation any
// of them can be the outermost. Unlike Graphic::drawBounds it adds no margin.
Rect aabb(const Affine& t, const Rect& r) {
  Vec2 c[4] = {t.apply({r.x, r.y}), t.apply({r.right(), r.y}), t.apply({r.x, r.bottom()}), t.apply({r.right(), r.bottom()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  return {x0, y0, x1 - x0, y1 - y0};
}
Color withA(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }
Color lighten(Color c, float t) { return {lerp(c.r, 1, t), lerp(c.g, 1, t), lerp(c.b, 1, t), c.a}; }
Color darken(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool axisAligned(const Affine& t) { return std::fabs(t.b) < 1e-5f && std::fabs(t.c) < 1e-5f; }

// Hexagon inscribed in the rect: pointy top has a vertex straight up (screen rotation -90).
void hexGeometry(const Sprite& s, const Rect& r, float nodeRotationDeg, Vec2& center, float& radius, float& rot) {
  center = r.center();
  // Ratio of a hexagon's half width across the flat sides to its corner radius, about 0.866. The
  // radius is limited by both directions: a pointy hexagon in a 104 x 104 rect gets min(52, 60) =
  // 52.
  const float k = std::sqrt(3.f) / 2;
  if (s.flatTop) {
    radius = std::min(r.w / 2, r.h / 2 / k);
    rot = 0;
  } else {
    radius = std::min(r.h / 2, r.w / 2 / k);
    rot = -90;
  }
  rot -= s.rotation + nodeRotationDeg;  // canvas angles turn counter-clockwise, screen ones clockwise
}

// Angle in degrees, counter-clockwise as on the canvas; the sign of b is turned because screen y
// runs down.
float nodeRotation(const Affine& t) { return std::atan2(-t.b, t.a) * 180.f / 3.14159265f; }

// Largest centred rect of the given width to height ratio. A 200 x 100 rect with ratio 1 becomes
// 100 x 100, moved 50 to the right. A ratio of zero or less leaves the rect alone.
Rect fitAspect(Rect r, float aspect) {
  if (aspect <= 0) return r;
  if (r.w / r.h > aspect) {
    float w = r.h * aspect;
    return {r.x + (r.w - w) / 2, r.y, w, r.h};
  }
  float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

}  // namespace

// The renderer compares this hash to decide what to redraw, so a new field that draw() reads has
// to be added here too, or a change to it leaves the old pixels on screen.
uint64_t Image::contentHash() const {
  HashBuilder h;
  h.c(effectiveColor()).i(int(sprite.shape)).f(sprite.cornerRadius).i(sprite.flatTop).f(sprite.rotation).s(sprite.icon);
  // The bitmap counts by its address: another bitmap changes the hash, while new pixels in the
  // same one do not.
  h.i(static_cast<int64_t>(reinterpret_cast<uintptr_t>(sprite.bitmap.get())));
  h.i(gradient.enabled).c(gradient.top).c(gradient.bottom).i(gradient.horizontal);
  h.i(shadow.enabled).c(shadow.color).v(shadow.offset).f(shadow.blur).f(shadow.spread);
  h.f(bevel).f(borderWidth).f(outlineWidth).c(outlineColor);
  h.i(int(fillMethod)).f(fillAmount).i(fillOrigin).i(fillClockwise).i(preserveAspect);
  return h.h;
}

Rect Image::drawBounds(const GraphicContext& ctx) const {
  Rect r = aabb(ctx.toScreen, ctx.localRect);
  float k = ctx.pixelScale;
  float grow = 1.5f + std::max(0.f, outlineWidth * k / 2);
  r = {r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
  if (shadow.enabled) {
    float g = (shadow.blur + shadow.spread) * k + 2;
    // The offset is in canvas units with y up, so y is subtracted: an offset of -10 moves the
    // shadow 10 * k pixels down. These bounds must cover what draw() paints, including the blur.
    Rect s{r.x + shadow.offset.x * k - g, r.y - shadow.offset.y * k - g, r.w + 2 * g, r.h + 2 * g};
    r = r.unite(s);
  }
  return r;
}

void Image::draw(DrawApi& api, const GraphicContext& ctx) const {
  Color base = effectiveColor();
  base.a *= ctx.alpha;
  if (base.a <= 0.001f) return;
  // An empty fill draws nothing at all, not even the shadow or outline.
  if (fillMethod != FillMethod::None && fillAmount <= 0) return;
  const float k = ctx.pixelScale;
  const bool aligned = axisAligned(ctx.toScreen);
  Rect r = aabb(ctx.toScreen, ctx.localRect);
  if (r.w <= 0.01f || r.h <= 0.01f) return;
  if (preserveAspect && sprite.shape == SpriteShape::Bitmap && sprite.bitmap && sprite.bitmap->height > 0)
    r = fitAspect(r, float(sprite.bitmap->width) / float(sprite.bitmap->height));
  if (preserveAspect && sprite.shape == SpriteShape::Icon) r = fitAspect(r, 1);

  // Radial fills of shapes: paint the shape alone into a scratch bitmap and draw that with the
  // image fill of the renderer.
  if (fillMethod == FillMethod::Radial360 && fillAmount < 1 && sprite.shape != SpriteShape::Bitmap) {
    // The two extra pixels leave a border of one pixel around the shape for its soft edges.
    int w = int(std::ceil(r.w)) + 2, h = int(std::ceil(r.h)) + 2;
    if (w > 4096 || h > 4096) return;
    Bitmap scratch(w, h, 0);
    SoftwareRenderer sr(scratch);
    sr.beginFrame();
    Image copy = *this;
    // Without a fill method the copy takes the plain path below; this is what ends the recursion.
    copy.fillMethod = FillMethod::None;
    copy.shadow.enabled = false;
    GraphicContext c2 = ctx;
    // Moves the top left corner of the shape to pixel (1, 1) of the scratch bitmap, which is why
    // the bitmap is later drawn one pixel up and left of r.
    Affine shift = Affine::translate({1 - r.x + std::floor(0.f), 1 - r.y});
    c2.toScreen = shift * ctx.toScreen;
    // The group alpha is left to the drawImage call. Applied in both places, 0.5 would come out as
    // 0.25.
    c2.alpha = 1;
    copy.stateTint = stateTint;
    copy.draw(sr, c2);
    static const int kOrigin[4] = {0, 3, 2, 1};  // ours: bottom, right, top, left
    ImageFill f{FillMode::Radial, fillAmount, kOrigin[std::clamp(fillOrigin, 0, 3)], fillClockwise};
    api.drawImage(scratch, {r.x - 1, r.y - 1, float(w), float(h)}, Color{1, 1, 1, ctx.alpha}, f);
    return;
  }

  bool clipPushed = false;
  if ((fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) && fillAmount < 1 &&
      sprite.shape != SpriteShape::Bitmap) {
    Rect c = r;
    if (fillMethod == FillMethod::Horizontal) {
      // With a width of 200 and an amount of 0.25 the clip is 50 wide, starting at 0, or at 150
      // for a fill from the right. The shape itself is still laid out at full size.
      c.w = r.w * fillAmount;
      if (fillOrigin == fill_origin::kRight) c.x = r.right() - c.w;
    } else {
      c.h = r.h * fillAmount;
      if (fillOrigin == fill_origin::kBottom) c.y = r.bottom() - c.h;
    }
    // Stays in force for the shadow, shape and outline and is popped at the very end, so an early
    // return added in between would have to pop it too.
    api.pushClip(c);
    clipPushed = true;
  }

  float radius = 0;
  if (sprite.shape == SpriteShape::RoundedRect) radius = sprite.cornerRadius * k;
  if (sprite.shape == SpriteShape::Circle) {
    float d = std::min(r.w, r.h);
    r = {r.center().x - d / 2, r.center().y - d / 2, d, d};
    radius = d / 2;
  }
  // Corners can't be larger than half the shorter side.
  radius = std::min(radius, std::min(r.w, r.h) / 2);
  const bool hex = sprite.shape == SpriteShape::Hexagon;
  const Rect fullRect = r;  // a partial fill shows part of a gradient laid over the whole rect
  const float nodeRot = aligned ? 0 : nodeRotation(ctx.toScreen);

  // Shadow below everything.
  if (shadow.enabled && shadow.color.a > 0) {
    Rect sr = r;
    if (!aligned) {
      // Rotated: the unrotated shape around the same centre is close enough for a soft shadow.
      Vec2 c = ctx.toScreen.apply(ctx.localRect.center());
      float sw = ctx.localRect.w * ctx.toScreen.scaleX(), sh = ctx.localRect.h * ctx.toScreen.scaleY();
      sr = {c.x - sw / 2, c.y - sh / 2, sw, sh};
    }
    float sp = shadow.spread * k;
    sr = {sr.x + shadow.offset.x * k - sp, sr.y - shadow.offset.y * k - sp, sr.w + 2 * sp, sr.h + 2 * sp};
    float srad = hex ? std::min(sr.w, sr.h) * 0.35f : radius + sp;
    api.fillRoundRectShadow(sr, srad, shadow.blur * k, withA(shadow.color, base.a));
  }

  // A ring needs a hole: once the border reaches about half the shorter side, the shape is painted
  // filled. In a shape 56 pixels wide that happens from 27.75 pixels on.
  const bool ring = borderWidth > 0 && borderWidth * k < std::min(r.w, r.h) / 2 - 0.25f;
  Color top = base, bottom = base;
  if (gradient.enabled) {
    top = mul(base, gradient.top);
    bottom = mul(base, gradient.bottom);
  }

  // One shape painter for every sprite kind, in screen pixels.
  auto paint = [&](const Rect& pr, Color c0, Color c1, bool asRing, float ringWidth) {
    // c0 is the upper or left colour, c1 the lower or right one. Rings, icons and bitmaps use c0
    // alone, and hexagons and rotated rects take the mean of both.
    switch (sprite.shape) {
      case SpriteShape::Rect:
      case SpriteShape::RoundedRect:
      case SpriteShape::Circle: {
        float rad = std::min(radius, std::min(pr.w, pr.h) / 2);
        if (!aligned && sprite.shape != SpriteShape::Circle) {
          // Rotated rect: a path in the node's own units.
          Path p;
          Rect lr = ctx.localRect;
          // Sizes arrive in pixels but the path is in local units and toScreen scales it up again,
          // so they are divided by k first.
          float lk = k > 0 ? 1 / k : 1;
          float lrad = rad * lk;
          if (asRing) {
            float w = ringWidth * lk;
            // The stroke is centred on its path, so the path is moved in by half the width to keep
            // the band inside the rect.
            p.addRoundRect({lr.x + w / 2, lr.y + w / 2, lr.w - w, lr.h - w}, std::max(0.f, lrad - w / 2));
            api.strokePath(p, ctx.toScreen, w, c0);
          } else {
            p.addRoundRect(lr, lrad);
            api.fillPath(p, ctx.toScreen, lerp(c0, c1, 0.5f));
          }
          return;
        }
        if (asRing)
          api.strokeRoundRect(pr, rad, ringWidth, c0);
        else if (c0 == c1)
          api.fillRoundRect(pr, rad, c0);
        else if (gradient.horizontal && gradient.enabled)
          api.fillRoundRectLinear(pr, rad, LinearGradient::horizontal(fullRect, c0, c1));
        else
          api.fillRoundRectGradient(pr, rad, c0, c1);
        return;
      }
      case SpriteShape::Hexagon: {
        Vec2 c;
        float R, rot;
        hexGeometry(sprite, pr, nodeRot, c, R, rot);
        float corner = sprite.cornerRadius * k;
        if (asRing)
          api.strokePolygon(c, R, 6, rot, ringWidth, c0, corner);
        else
          api.fillPolygon(c, R, 6, rot, lerp(c0, c1, 0.5f), corner);
        return;
      }
      case SpriteShape::Icon: {
        Icon icon;
        // A name that matches no icon draws nothing.
        if (iconFromName(sprite.icon, icon)) drawIcon(api, icon, pr, c0);
        return;
      }
      case SpriteShape::Bitmap:
        if (sprite.bitmap) {
          ImageFill f;
          if (fillMethod != FillMethod::None && fillAmount < 1) {
            static const int kOrigin[4] = {0, 3, 2, 1};
            f.mode = fillMethod == FillMethod::Horizontal ? FillMode::Horizontal
                     : fillMethod == FillMethod::Vertical ? FillMode::Vertical
                                                          : FillMode::Radial;
            f.amount = fillAmount;
            f.origin = fillMethod == FillMethod::Radial360 ? kOrigin[std::clamp(fillOrigin, 0, 3)] : fillOrigin;
            f.clockwise = fillClockwise;
          }
          api.drawImage(*sprite.bitmap, pr, c0, f);
        }
        return;
    }
  };

  if (ring) {
    paint(r, base, base, true, borderWidth * k);
  } else if (bevel > 0 && sprite.shape != SpriteShape::Icon && sprite.shape != SpriteShape::Bitmap) {
    // Tile finish: a darker lip along the bottom, the face above it with a soft top light, and a
    // thin bright rim on the upper edge.
    float lip = std::max(1.f, r.h * 0.085f * std::min(1.f, bevel * 1.5f));
    Color lipColor = darken(bottom, 0.70f);
    // The lip colour fills the whole shape first and the shorter face then covers all but the
    // bottom strip. A tile 112 pixels high with bevel 1 shows a lip of 112 * 0.085, about 9.5
    // pixels.
    paint(r, lipColor, lipColor, false, 0);
    Rect face{r.x, r.y, r.w, r.h - lip};
    if (hex) {
      // The hexagon's face is also narrowed by a quarter of the lip on each side, so the lip shows
      // along its slanted lower edges.
      face = {r.x + lip * 0.25f, r.y, r.w - lip * 0.5f, r.h - lip};
    }
    paint(face, lighten(top, 0.10f * bevel), bottom, false, 0);
    if (aligned) {
      // The rim is a full ring, cut to the top 45 percent of the face so that only the upper edge
      // shines. The clip is an upright rect, so rotated shapes go without the rim.
      api.pushClip({face.x, face.y, face.w, face.h * 0.45f});
      float rim = std::max(1.5f, face.h * 0.04f);
      Color rimColor = lighten(top, 0.45f * bevel);
      rimColor.a *= 0.85f;
      paint(face, rimColor, rimColor, true, rim);
      api.popClip();
    }
  } else {
    paint(r, top, bottom, false, 0);
  }

  if (outlineWidth > 0 && outlineColor.a > 0) paint(r, withA(outlineColor, ctx.alpha * stateTint.a), withA(outlineColor, ctx.alpha), true, outlineWidth * k);
  if (clipPushed) api.popClip();
}

}  // namespace nf
