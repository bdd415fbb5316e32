// The minimum touch area of a pressable node.
#include "engine/ui/TouchArea.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

namespace nf {

void TouchArea::fit() {
  Node* n = node();
  World* w = world();
  if (!n || !w) return;
  Node* area = n->findChild(kChildName);
  if (!area) {
    area = n->createChild(kChildName);
    area->setAsFirstSibling();
    area->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    area->addComponent<Image>(Color{0, 0, 0, 0})->raycastTarget = true;
  }
  const Vec2 own = layout::rectSize(*n);
  const Affine toScreen = layout::localToScreen(*n);
  const float sx = toScreen.scaleX(), sy = toScreen.scaleY();
  // A node scaled to (nearly) nothing, as at the start of a scale-in, keeps its own size: the
  // area follows once it shows.
  if (sx < 1e-3f || sy < 1e-3f) return;
  const float minPx = minDp * (w->screen().dpi > 0 ? w->screen().dpi : 160) / 160.f;
  const Vec2 want{std::max(own.x, minPx / sx), std::max(own.y, minPx / sy)};
  // Written only when it moves, so an idle screen stays idle.
  if (std::fabs(area->sizeDelta.x - want.x) > 0.25f || std::fabs(area->sizeDelta.y - want.y) > 0.25f) {
    area->sizeDelta = want;
    area->anchoredPosition = {0, 0};
  }
}

}  // namespace nf
