// The pointer receiver of a screen: while it is switched off, nothing under its node receives
// pointer input (its graphics are not hit; the pointer falls through to what lies below).
#pragma once
#include "engine/scene/Component.h"

namespace nf {

class PointerReceiver : public Cloneable<PointerReceiver, Component> {
 public:
  // Switching the component off is switching the receiver off.
  void setReceiving(bool on) { setEnabled(on); }
  bool receiving() const { return enabled(); }
};

}  // namespace nf
