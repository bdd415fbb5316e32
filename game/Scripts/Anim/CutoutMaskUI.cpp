// The cut-out overlay: the image is drawn through an inverted mask of the hole's rect.
#include "game/Scripts/Anim/CutoutMaskUI.h"

#include "engine/render/DrawApi.h"
#include "engine/scene/Layout.h"

namespace ninefold {

// Finds the hole's screen rect and scaled corner radius once for both hashing and drawing, so the
// two agree on whether there is a window and where.
bool CutoutMaskUI::holeOnScreen(nf::Rect& rect, float& radius) const {
  nf::Node* h = hole.get();
  if (!h || !h->activeInHierarchy()) return false;
  rect = nf::layout::screenRect(*h);
  float r = holeRadius;
  if (r < 0) {
    auto* img = h->getComponent<nf::Image>();
    r = img && img->sprite.shape == nf::SpriteShape::RoundedRect ? img->sprite.cornerRadius : 0;
  }
  const nf::Rect local = nf::layout::localRect(*h);
  // Scale from the hole's units to pixels, by width: 100 units shown 200 pixels wide turn radius
  // 12 into 24. Zero width falls back to 1, avoiding a division by zero.
  const float k = local.w > 0 ? rect.w / local.w : 1;
  radius = r * k;
  return true;
}

uint64_t CutoutMaskUI::contentHash() const {
  nf::HashBuilder b;
  b.i(static_cast<int64_t>(nf::Image::contentHash()));
  nf::Rect r;
  float radius = 0;
  if (holeOnScreen(r, radius)) b.f(r.x).f(r.y).f(r.w).f(r.h).f(radius);
  return b.h;
}

void CutoutMaskUI::draw(nf::DrawApi& api, const nf::GraphicContext& ctx) const {
  nf::Rect r;
  float radius = 0;
  if (!holeOnScreen(r, radius)) {
    nf::Image::draw(api, ctx);
    return;
  }
  api.pushRoundRectMask(r, radius, true);
  nf::Image::draw(api, ctx);
  api.popMask();
}

}  // namespace ninefold
