// Screen transitions; the animated versions come with the animation helpers.
#include "game/Scripts/Anim/WindowTransition.h"

namespace ninefold {

void WindowTransition::OnWindowSpawned(nf::Node*) {}
bool WindowTransition::OnWindowDespawned(nf::Node*) { return false; }

}  // namespace ninefold
