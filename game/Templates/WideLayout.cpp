// The wide arrangement of a screen in a short window: the scale, the room above the banner, and
// moving the named parts between their portrait and wide places.
#include "game/Templates/WideLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/services/AdService.h"
#include "game/Rules/GameScreenPlan.h"

namespace ninefold::ui {

namespace {


struct WindowUnits {
  nf::Vec2 canvas;          // the window in canvas units
  float unitsPerDp = 1;     // canvas units a dp
  float bannerUnits = 0;    // the banner's strip in canvas units
};

// Converts pixels to canvas units by dividing by the canvas scale. With canvasScale 0.5 and 320
// dpi, a dp is 2 px or 4 units, so a 50 dp banner takes 200 units. A scale that isn't positive
// counts as 1, and such a dpi as 160.
WindowUnits windowUnits(const nf::World& w) {
  const nf::World::Screen& s = w.screen();
  const float k = s.canvasScale > 0 ? s.canvasScale : 1;
  const float pxPerDp = s.dpi > 0 ? s.dpi / 160.f : 1.f;
  WindowUnits u;
  u.canvas = s.size * (1 / k);
  u.unitsPerDp = pxPerDp / k;
  const int bannerDp =
      nf::anchoredBannerHeightDp(static_cast<int>(s.size.x / pxPerDp), static_cast<int>(s.size.y / pxPerDp));
  u.bannerUnits = static_cast<float>(bannerDp) * u.unitsPerDp;
  return u;
}

}  // namespace

// A result of 1 means portrait to arrange(); anything above it means wide. The enlargement is
// capped by what lets kWideRoom fit above the banner: 1.5 wanted with a fit of 1.3 gives 1.3, and
// a fit of 0.9 gives 1.
float wideLayoutScale(const nf::World& w) {
  const WindowUnits u = windowUnits(w);
  const float larger = rules::shortWindowEnlargement(u.unitsPerDp);
  if (u.canvas.x <= u.canvas.y || larger <= 1) return 1;
  const float fit = std::min(u.canvas.x / kWideRoom.x, (u.canvas.y - u.bannerUnits) / kWideRoom.y);
  return std::max(1.f, std::min(larger, fit));
}

void WideLayout::setPanel(nf::Node* panel, nf::Vec2 wideSize) {
  Place& p = entry(panel);
  p.wide = {0, 0};
  p.wideSize = wideSize;
  p.sized = true;
  p.centredAboveBanner = true;
}

// Moves the nodes as one block, keeping their spacing. Two nodes 100 high at y 300 and 100 span 50
// to 350, middle 200; with centre y 0 they go to 100 and -100. It reads the current positions, so
// call it while the nodes stand in their portrait places. Null nodes are skipped.
void WideLayout::column(std::initializer_list<nf::Node*> nodes, nf::Vec2 centre) {
  // The block's bounds in the portrait layout.
  float lo = 1e9f, hi = -1e9f, left = 1e9f, right = -1e9f;
  for (nf::Node* n : nodes) {
    if (!n) continue;
    lo = std::min(lo, n->anchoredPosition.y - n->sizeDelta.y * 0.5f);
    hi = std::max(hi, n->anchoredPosition.y + n->sizeDelta.y * 0.5f);
    left = std::min(left, n->anchoredPosition.x - n->sizeDelta.x * 0.5f);
    right = std::max(right, n->anchoredPosition.x + n->sizeDelta.x * 0.5f);
  }
  const nf::Vec2 middle{(left + right) * 0.5f, (lo + hi) * 0.5f};
  for (nf::Node* n : nodes) {
    if (!n) continue;
    Place& p = entry(n);
    p.wide = n->anchoredPosition - middle + centre;
    // Only direct children of the screen root get the banner lift.
    p.centredAboveBanner = n->parent() == node();
  }
}

void WideLayout::place(nf::Node* n, nf::Vec2 pos) {
  Place& p = entry(n);
  p.wide = pos;
  p.centredAboveBanner = n->parent() == node();
}

void WideLayout::place(nf::Node* n, nf::Vec2 pos, nf::Vec2 size) {
  place(n, pos);
  Place& p = entry(n);
  p.wideSize = size;
  p.sized = true;
}

// One entry per node: placing a node again overwrites its earlier wide place.
WideLayout::Place& WideLayout::entry(nf::Node* n) {
  for (Place& p : places_)
    if (p.node.get() == n) return p;
  places_.push_back({});
  places_.back().node = nf::Handle<nf::Node>(n);
  return places_.back();
}

void WideLayout::OnEnable() {
  nf::Handle<WideLayout> self(this);
  if (nf::World* w = world())
    conn_ = w->screenChanged.connect([self] {
      if (WideLayout* l = self.get()) l->arrange();
    });
  arrange();
}

// The stack sets a screen's scale when it builds or shows it; the arrangement is kept.
void WideLayout::Update() {
  nf::Node* root = node();
  // arrange() stores the scale it writes, so this stays quiet until something else changes the
  // root's scale.
  if (root && std::fabs(root->localScale.x - scale_) > 1e-4f) arrange();
}

void WideLayout::arrange() {
  nf::World* w = world();
  nf::Node* root = node();
  if (!w || !root) return;
  const float scale = wideLayoutScale(*w);
  const bool wide = scale > 1;
  const WindowUnits u = windowUnits(*w);
  // Saved only on the change from portrait to wide. On later wide passes the nodes already hold
  // wide values, which would overwrite the portrait ones.
  if (wide && !wide_)
    for (Place& p : places_)
      if (nf::Node* n = p.node.get()) {
        p.portrait = n->anchoredPosition;
        p.portraitSize = n->sizeDelta;
      }
  // Also true for the one pass that leaves wide, which puts the portrait places back.
  if (wide || wide_) {
    // Centred in the room above the banner: half the banner's strip up from the window's middle.
    lift_ = wide ? u.bannerUnits * 0.5f / scale : 0;
    room_ = wide ? nf::Vec2{u.canvas.x / scale, (u.canvas.y - u.bannerUnits) / scale} : nf::Vec2{};
    for (Place& p : places_) {
      nf::Node* n = p.node.get();
      if (!n) continue;
      const nf::Node* parent = n->parent();
      // lift_ is in the root's units, and a scaled parent would multiply it. A lift of 80 under a
      // parent of scale 2 is written as 40.
      const float parentScale = parent && parent != root && parent->localScale.y > 0 ? parent->localScale.y : 1;
      n->anchoredPosition = wide ? p.wide + nf::Vec2{0, p.centredAboveBanner ? lift_ / parentScale : 0} : p.portrait;
      if (p.sized) n->sizeDelta = wide ? p.wideSize : p.portraitSize;
      n->layoutDirty = true;
    }
  }
  scale_ = scale;
  root->localScale = {scale, scale, 1};
  root->layoutDirty = true;
  const bool changed = wide != wide_;
  // Set before the callback, so an arrange() started from onArranged sees no change and doesn't
  // call it again.
  wide_ = wide;
  if (changed && onArranged) onArranged(wide);
}

WideLayout& wideLayout(nf::Node* screenRoot) {
  if (auto* l = screenRoot->getComponent<WideLayout>()) return *l;
  return *screenRoot->addComponent<WideLayout>();
}

}  // namespace ninefold::ui
