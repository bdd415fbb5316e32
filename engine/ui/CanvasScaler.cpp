// Canvas scale from the screen size, and nodes fitted to the safe area.
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace nf {

float CanvasScaler::scaleFor(Vec2 s) const {
  // Log2 of a zero or negative ratio gives no usable number, so an empty screen or reference falls
  // back to a scale of 1.
  if (s.x <= 0 || s.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  float lw = std::log2(s.x / referenceResolution.x), lh = std::log2(s.y / referenceResolution.y);
  // With match 0.5, a 2160 x 1920 screen and the 1080 x 1920 reference, the logs are 1 and 0,
  // their middle is 0.5, and the scale is 2^0.5, about 1.41.
  return std::exp2(lerp(lw, lh, m));
}

void CanvasScaler::apply(World& world, Vec2 sizePx, Rect safeAreaPx, float dpi) const {
  World::Screen s;
  s.size = sizePx;
  s.canvasScale = scaleFor(sizePx);
  s.safeArea = safeAreaPx.empty() ? Rect{0, 0, sizePx.x, sizePx.y} : safeAreaPx;
  s.dpi = dpi > 0 ? dpi : 160;
  world.setScreen(s);
}

void CanvasScaler::reapply(World& world) const {
  World::Screen s = world.screen();
  s.canvasScale = scaleFor(s.size);
  world.setScreen(s);
}

void SafeAreaFitter::OnEnable() {
  Handle<SafeAreaFitter> self(this);
  if (World* w = world())
    conn_ = w->screenChanged.connect([self] {
      if (SafeAreaFitter* f = self.get()) f->fit();
    });
  // Fits at once, since the connection only brings later screen changes.
  fit();
}

void SafeAreaFitter::fit() {
  Node* n = node();
  World* w = world();
  if (!n || !w) return;
  const auto& s = w->screen();
  if (s.size.x <= 0 || s.size.y <= 0) return;
  Rect a = s.safeArea.empty() ? Rect{0, 0, s.size.x, s.size.y} : s.safeArea;
  // Screen y runs down, anchors run up.
  n->anchorMin = {a.x / s.size.x, 1 - a.bottom() / s.size.y};
  n->anchorMax = {a.right() / s.size.x, 1 - a.y / s.size.y};
  // With a zero size delta the rect is exactly the span between the two anchors.
  n->sizeDelta = {0, 0};
  n->anchoredPosition = {0, 0};
  n->layoutDirty = true;
}

}  // namespace nf
