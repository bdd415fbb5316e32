// The UI root and its canvas scaler.
#include "game/Templates/UiRoot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace ninefold {

// Width over height decides: 1080 x 2400 gives 0.45, below 0.5625, so 0 (width); 1536 x 2048 gives
// 0.75, so 1 (height). An exact 9:16 screen, or one without a positive size, gets 0.
float uiCanvasMatchFor(nf::Vec2 s) {
  if (s.x <= 0 || s.y <= 0) return 0;
  const float reference = 1080.f / 1920.f;
  return s.x / s.y > reference ? 1.f : 0.f;
}

void UiCanvasScaler::OnEnable() {
  nf::Handle<UiCanvasScaler> self(this);
  if (nf::World* w = world())
    conn_ = w->screenChanged.connect([self] {
      if (UiCanvasScaler* s = self.get()) s->refresh();
    });
  refresh();
}

void UiCanvasScaler::refresh() {
  nf::World* w = world();
  // reapply() below raises screenChanged, which leads back here while applying_ is set; returning
  // at this point stops the recursion.
  if (!w || applying_) return;
  scaler.matchWidthOrHeight = uiCanvasMatchFor(w->screen().size);
  const float scale = scaler.scaleFor(w->screen().size);
  // Setting the screen raises screenChanged again: only write when the scale really moves.
  if (std::fabs(scale - w->screen().canvasScale) <= 1e-6f * std::max(1.f, scale)) return;
  applying_ = true;
  scaler.reapply(*w);
  applying_ = false;
}

nf::Node* buildUiRoot(nf::World& world) {
  if (nf::Node* existing = world.root().findChild(kUiCanvasName)) return existing;
  nf::Node* canvas = world.root().createChild(kUiCanvasName);
  canvas->stretchToParent();
  auto* s = canvas->addComponent<UiCanvasScaler>();
  s->scaler.referenceResolution = {1080, 1920};
  // Runs after the reference is set, so that the scale is worked out from 1080 x 1920.
  s->refresh();
  return canvas;
}

}  // namespace ninefold
