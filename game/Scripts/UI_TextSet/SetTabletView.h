// The tablet layout of the UI root: decides once, when it becomes active, whether the device is
// a tablet (a diagonal above 6.5 inches and an aspect below 2:1), and on a tablet sets the UI
// root's width/height match for the screen on top: 1 by default, 0 for the game screen and the
// pause dialog and 0.25 for the level-complete dialog while `DoUpdateScale` is set.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace ninefold {

// sqrt((w / dpi)^2 + (h / dpi)^2); 0 dots per inch gives infinity.
float diagonalInches(nf::Vec2 screenPx, float dpi);
// The rule above. A screen with a side of 0 pixels is no tablet (there is no aspect to test).
bool isTabletScreen(nf::Vec2 screenPx, float dpi);
// The match factor on a tablet with `screenName` on top.
float tabletMatchFor(const std::string& screenName, bool doUpdateScale);

class SetTabletView : public nf::Component {
 public:
  bool isTablet = false;
  bool DoUpdateScale = true;
  std::string localScreenName;
  bool localIsSpawn = true;
  std::string curruntScreen;

  // The device's screen (the device service, else the world's screen).
  bool IsTablet() const;
  void HandleOnScreenStatusChangedEvent(bool isSpawn, const std::string& screenName);
  // The match factor this component last set (-1 before it set one).
  float appliedMatch() const { return applied_; }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void deviceScreen(nf::Vec2& px, float& dpi) const;
  void setMatch(float m);
  nf::ScopedConnection screens_;
  float applied_ = -1;
};

}  // namespace ninefold
