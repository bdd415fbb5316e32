// Keeps a pressable node's touch area at least a given size in dp on every screen, whatever its
// drawn size: a transparent child centred on the node takes the presses (they reach the node's
// handlers through its parents) while the node's own graphics stay as drawn.
#pragma once
#include "engine/scene/Component.h"

namespace nf {

class TouchArea : public Cloneable<TouchArea, Component> {
 public:
  static constexpr const char* kChildName = "TouchArea";
  TouchArea() = default;
  explicit TouchArea(float dp) : minDp(dp) {}
  // The convention for anything a finger presses.
  float minDp = 48;

  // Sizes the child for the node's current size on screen (each frame: transitions scale it).
  void Update() override { fit(); }
  void OnEnable() override { fit(); }
  void fit();
};

}  // namespace nf
