// The UI root: the node "UICanvas" that every screen is created under, stretched over the whole
// screen, with the canvas scaler that maps the 1080 x 1920 reference layout onto the device.
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasScaler.h"

namespace nf {
class Node;
class World;
}  // namespace nf

namespace ninefold {

inline constexpr const char* kUiCanvasName = "UICanvas";

// The width/height match for a screen: a screen narrower than the reference (tall phones)
// follows the width, a wider one (tablets, landscape windows) follows the height, so the whole
// 1080 x 1920 layout is always on screen and only gains room at the long side.
float uiCanvasMatchFor(nf::Vec2 screenSizePx);

// Keeps the world's canvas scale on the scaler's choice whenever the screen changes.
class UiCanvasScaler : public nf::Component {
 public:
  nf::CanvasScaler scaler;  // reference 1080 x 1920
  void OnEnable() override;
  void OnDisable() override { conn_.disconnect(); }
  // Sets the match for the current screen and the world's canvas scale from it.
  void refresh();

 private:
  nf::ScopedConnection conn_;
  bool applying_ = false;
};

// Builds "UICanvas" under the world's scene root (or returns the one already there).
nf::Node* buildUiRoot(nf::World& world);

}  // namespace ninefold
