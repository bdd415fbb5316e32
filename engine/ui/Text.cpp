// Text layout (wrap, best fit, alignment) in the node's units, drawn at the screen's scale.
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawApi.h"

namespace nf {
namespace {
// Every Text shares these two. The library is borrowed, not owned, so it has to outlive every
// measuring and drawing call.
const FontLibrary* gFonts = nullptr;
float gMinimumPixels = 0;

FontFace faceOf(FontStyle s) { return s == FontStyle::Bold ? FontFace::Bold : FontFace::Regular; }

// All four corners are transformed because under a rotation any of them can become the outermost
// one; two opposite corners would give too small a box.
Rect aabb(const Affine& t, const Rect& r) {
  Vec2 c[4] = {t.apply({r.x, r.y}), t.apply({r.right(), r.y}), t.apply({r.x, r.bottom()}), t.apply({r.right(), r.bottom()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Breaks at newlines only and keeps empty pieces: "a\n" gives "a" and an empty line, which still
// takes up height.
std::vector<TextLine> splitLines(const FontLibrary& f, const std::string& s, FontFace face, float size) {
  std::vector<TextLine> out;
  size_t start = 0;
  while (true) {
    size_t nl = s.find('\n', start);
    std::string part = s.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    out.push_back({part, f.advance(part, face, size)});
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}
}  // namespace

void Text::setFonts(const FontLibrary* fonts) { gFonts = fonts; }
const FontLibrary* Text::fonts() { return gFonts; }
void Text::setMinimumPixelSize(float pixels) { gMinimumPixels = std::max(0.f, pixels); }
float Text::minimumPixelSize() { return gMinimumPixels; }

float Text::pixelScaleOf(const Node& n) { return layout::localToScreen(n).scaleY(); }

const Text::Layout& Text::layoutFor(Vec2 box, float pixelScale) const {
  // Best fit never goes below the readable floor on screen (nor above the authored maximum).
  float floorSize = minSize;
  // Turns the pixel floor into node units: 12 pixels at a scale of 2 is 6 units. A scale near zero
  // is skipped, as the quotient would blow up.
  if (gMinimumPixels > 0 && pixelScale > 1e-6f) floorSize = std::max(floorSize, gMinimumPixels / pixelScale);
  // A quarter unit of steps, so that the draw and the inspection paths share one cached layout.
  floorSize = std::min(std::ceil(floorSize * 4) / 4, maxSize);
  // The key has to cover whatever shapes the lines, or a stale layout is returned. Alignment is
  // left out because place() applies it afterwards. The pixel scale counts only through floorSize:
  // 12.05 and 12.2 both round up to 12.25 and share an entry.
  HashBuilder h;
  h.s(text).i(int(font)).f(fontSize).i(wrap).i(bestFit).f(floorSize).f(maxSize).f(lineSpacing).v(box);
  h.i(static_cast<int64_t>(reinterpret_cast<uintptr_t>(gFonts)));
  if (layout_.key == h.h && layout_.valid) return layout_;
  Layout L;
  L.key = h.h;
  L.valid = true;
  L.size = fontSize;
  if (gFonts && !text.empty()) {
    FontFace face = faceOf(font);
    if (bestFit) L.size = gFonts->fitSize(text, face, maxSize, floorSize, box, wrap, lineSpacing);
    // The width is kept at 1 or more, so a collapsed node never asks for a zero or negative wrap
    // width.
    L.lines = wrap ? gFonts->wrap(text, face, L.size, std::max(1.f, box.x)) : splitLines(*gFonts, text, face, L.size);
    L.metrics = gFonts->lineMetrics(face, L.size);
    L.height = gFonts->textHeight(int(L.lines.size()), face, L.size, lineSpacing);
  }
  // One layout is kept per Text, so a call with other inputs overwrites what earlier returned
  // references point to. Without fonts or text, a layout with no lines is cached at the authored
  // size.
  layout_ = std::move(L);
  return layout_;
}

float Text::resolvedFontSize() const {
  if (!node()) return fontSize;
  Vec2 box = layout::rectSize(*node());
  return layoutFor(box, pixelScaleOf(*node())).size;
}

std::vector<std::string> Text::resolvedLines() const {
  std::vector<std::string> out;
  if (!node()) return out;
  for (auto& l : layoutFor(layout::rectSize(*node()), pixelScaleOf(*node())).lines) out.push_back(l.text);
  return out;
}

// Covers what layoutFor() leaves out of its key, such as colours, alignment and shadow, since
// these change pixels without changing lines.
uint64_t Text::contentHash() const {
  HashBuilder h;
  h.c(effectiveColor()).s(text).i(int(font)).f(fontSize).i(int(alignH)).i(int(alignV)).i(wrap).i(bestFit);
  h.f(minSize).f(maxSize).f(lineSpacing).c(shadowColor).v(shadowOffset);
  h.i(static_cast<int64_t>(reinterpret_cast<uintptr_t>(gFonts)));
  return h.h;
}

// Local (node units, y up) placement of each line's baseline start.
void Text::place(const Layout& L, const Rect& lr, std::vector<Vec2>& out) const {
  out.clear();
  float lineStep = L.metrics.lineHeight() * lineSpacing;
  float top;
  // With y up, bottom() is the upper edge. For a rect from 0 to 100 and text 40 high, top is 100
  // for Top, 40 for Bottom and 70 for Middle.
  switch (alignV) {
    case VAlign::Top: top = lr.bottom(); break;
    case VAlign::Bottom: top = lr.y + L.height; break;
    default: top = lr.y + lr.h / 2 + L.height / 2; break;
  }
  float baseline = top - L.metrics.ascent;
  for (auto& line : L.lines) {
    float x;
    switch (alignH) {
      case HAlign::Left: x = lr.x; break;
      case HAlign::Right: x = lr.right() - line.width; break;
      // A line wider than the rect spills evenly on both sides: 120 in a rect of 100 starts 10
      // left of its edge.
      default: x = lr.x + (lr.w - line.width) / 2; break;
    }
    out.push_back({x, baseline});
    baseline -= lineStep;
  }
}

// Uses the same layoutFor() and place() as draw(), so the two must change together or glyphs land
// outside the reported bounds. Text can overflow the node's rect, hence the union with each line's
// box.
Rect Text::drawBounds(const GraphicContext& ctx) const {
  Rect r = aabb(ctx.toScreen, ctx.localRect);
  const Layout& L = layoutFor({ctx.localRect.w, ctx.localRect.h}, ctx.pixelScale);
  if (!L.lines.empty()) {
    std::vector<Vec2> pos;
    place(L, ctx.localRect, pos);
    for (size_t i = 0; i < pos.size(); ++i) {
      // Glyphs may overhang the advance box a little on either side.
      float pad = L.size * 0.25f;
      Rect lr{pos[i].x - pad, pos[i].y - L.metrics.descent - pad, L.lines[i].width + 2 * pad,
              L.metrics.ascent + L.metrics.descent + 2 * pad};
      r = r.unite(aabb(ctx.toScreen, lr));
    }
    if (shadowColor.a > 0) {
      float k = ctx.pixelScale;
      // The offset is in node units with y up while screen y runs down, hence the minus: (0, -4)
      // at a scale of 2 moves the shadow 8 pixels down.
      Rect s{r.x + shadowOffset.x * k, r.y - shadowOffset.y * k, r.w, r.h};
      r = r.unite(s);
    }
  }
  return {r.x - 2, r.y - 2, r.w + 4, r.h + 4};
}

void Text::draw(DrawApi& api, const GraphicContext& ctx) const {
  Color c = effectiveColor();
  c.a *= ctx.alpha;
  if (c.a <= 0.001f || text.empty() || !gFonts) return;
  const Layout& L = layoutFor({ctx.localRect.w, ctx.localRect.h}, ctx.pixelScale);
  std::vector<Vec2> pos;
  place(L, ctx.localRect, pos);
  float k = ctx.pixelScale;
  TextStyle st{faceOf(font), L.size * k, c};
  for (size_t i = 0; i < pos.size(); ++i) {
    Vec2 p = ctx.toScreen.apply(pos[i]);
    if (shadowColor.a > 0) {
      TextStyle ss = st;
      ss.color = shadowColor;
      // shadowColor does not pass through effectiveColor(), so the state tint's alpha is applied
      // here by hand.
      ss.color.a *= ctx.alpha * stateTint.a;
      api.drawText(L.lines[i].text, {p.x + shadowOffset.x * k, p.y - shadowOffset.y * k}, ss);
    }
    api.drawText(L.lines[i].text, p, st);
  }
}

}  // namespace nf
