// Clips the node's children to its rect, or to the rounded rect of its own Image when that image
// has a rounded sprite. The mask's own graphic is drawn unless showMaskGraphic is off.
#pragma once
#include "engine/scene/Component.h"

namespace nf {

class Mask : public Cloneable<Mask, Component> {
 public:
  bool showMaskGraphic = true;
  // Corner radius of the clip in node units; below 0 takes the radius of the node's Image.
  float cornerRadius = -1;
};

}  // namespace nf
