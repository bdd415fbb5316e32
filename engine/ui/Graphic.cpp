// Defaults shared by every graphic: the hash of the colour and the rect as bounds.
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace nf {

uint64_t Graphic::contentHash() const { return HashBuilder{}.c(effectiveColor()).h; }

Rect Graphic::drawBounds(const GraphicContext& ctx) const {
  const Affine& t = ctx.toScreen;
  const Rect& r = ctx.localRect;
  Vec2 c[4] = {t.apply({r.x, r.y}), t.apply({r.right(), r.y}), t.apply({r.x, r.bottom()}), t.apply({r.right(), r.bottom()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  return {x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2};
}

}  // namespace nf
