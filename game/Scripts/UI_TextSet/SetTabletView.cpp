// The tablet rule and the per-screen match of the UI root.
#include "game/Scripts/UI_TextSet/SetTabletView.h"

#include <cmath>
#include <limits>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "game/Controllers/StackManager.h"
#include "game/Templates/UiRoot.h"

namespace ninefold {

using Quorvane::Controllers::StackManager;

// Decides from pixel size and density whether the screen is a tablet's, and on a tablet adjusts
// the UI root's match as screens open and close. OnEnable tests the device and connects to the
// StackManager's event only on a tablet; Start and OnDisable rely on the flag it sets.
float diagonalInches(nf::Vec2 px, float dpi) {
  if (dpi <= 0) return std::numeric_limits<float>::infinity();
  return std::sqrt((px.x / dpi) * (px.x / dpi) + (px.y / dpi) * (px.y / dpi));
}

bool isTabletScreen(nf::Vec2 px, float dpi) {
  const float longSide = std::max(px.x, px.y), shortSide = std::min(px.x, px.y);
  // Dividing by a zero (or negative) side would be meaningless: such a screen is no tablet.
  if (shortSide < 1) return false;
  // 1536 x 2048 at 264 dpi is about 9.7 inches and passes. An unknown density gives infinity,
  // which also passes and leaves the choice to the aspect.
  if (!(diagonalInches(px, dpi) > 6.5f)) return false;
  // Whole-number division: 2000 x 1001 gives 1 and passes, 2000 x 1000 gives 2 and fails.
  return static_cast<long>(longSide) / static_cast<long>(shortSide) < 2;
}

float tabletMatchFor(const std::string& screen, bool doUpdateScale) {
  float m = ((screen == "GamePlay" || screen == "PauseDialog") && doUpdateScale) ? 0.f : 1.f;
  if (screen == "LevelCompleteDialog" && doUpdateScale) m = 0.25f;
  return m;
}

// With neither a device nor a world the arguments keep their values; IsTablet starts them at 0,
// which counts as no tablet.
void SetTabletView::deviceScreen(nf::Vec2& px, float& dpi) const {
  if (nf::Device* d = nf::Services::current().device) {
    px = d->screenSizePx();
    dpi = d->dpi();
  } else if (nf::World* w = world()) {
    px = w->screen().size;
    dpi = w->screen().dpi;
  }
}

bool SetTabletView::IsTablet() const {
  nf::Vec2 px{0, 0};
  float dpi = 0;
  deviceScreen(px, dpi);
  return isTabletScreen(px, dpi);
}

void SetTabletView::OnEnable() {
  if (!IsTablet()) return;
  isTablet = true;
  screens_ = StackManager::OnScreenStatusChangedEvent.connect(
      [this](bool spawn, const std::string& name) { HandleOnScreenStatusChangedEvent(spawn, name); });
}

void SetTabletView::OnDisable() {
  if (isTablet) screens_.disconnect();
}

void SetTabletView::Start() {
  if (isTablet) setMatch(1);
}

void SetTabletView::HandleOnScreenStatusChangedEvent(bool isSpawn, const std::string& screenName) {
  localIsSpawn = isSpawn;
  localScreenName = screenName;
  if (screenName.empty()) return;
  if (isSpawn) {
    curruntScreen = screenName;
  } else if (StackManager::hasInstance()) {
    // On a close the event names the screen that left, so the match must follow the new top. With
    // an empty stack the previous name stays.
    if (nf::Node* top = StackManager::Instance()->PeekScreen()) curruntScreen = top->name();
  }
  setMatch(tabletMatchFor(curruntScreen, DoUpdateScale));
  localScreenName.clear();
}

void SetTabletView::setMatch(float m) {
  // Recorded before the checks, so appliedMatch() reports the requested factor even without a
  // scaler or world.
  applied_ = m;
  auto* scaler = node()->getComponent<UiCanvasScaler>();
  nf::World* w = world();
  if (!scaler || !w) return;
  scaler->scaler.matchWidthOrHeight = m;
  scaler->scaler.reapply(*w);
}

}  // namespace ninefold
