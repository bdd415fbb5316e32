// Opening and closing transitions of screens: the dimming background fades and the panel
// ("MainContent" or "SafeArea/MainContent") scales in and out.
#pragma once
#include "engine/scene/Node.h"

namespace ninefold {

class WindowTransition {
 public:
  static void OnWindowSpawned(nf::Node* screen);
  // True when the transition takes over removing the screen (ours never do: the stack removes it).
  static bool OnWindowDespawned(nf::Node* screen);
};

}  // namespace ninefold
