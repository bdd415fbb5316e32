// What every dialog of the game shares: the guarded press (input gate, 0.5 s lock, tap sound
// with the press animation, action after MethodInvokeDelay), closing the top screen through the
// stack, and the short-hands for the services the dialogs reach.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace ninefold::dialogs {

inline constexpr float kGuardedLock = 0.5f;

// The guarded press: false (ignored) while input is locked; otherwise locks input for 0.5 s and
// plays the tap sound, animating `button` when given. The caller then schedules its action.
bool guardedPress(nf::Node* button);
// guardedPress + the named delayed call on `owner` after `delay` (MethodInvokeDelay by default).
bool guardedPress(nf::Component& owner, nf::Node* button, const std::string& action, float delay = -1);

// `StackManager::OnBackButtonPressed(true)`: the screen's own close.
void closeTop();
// `StackManager::SpawnUIScreen(name, false, 0, true, true)`.
nf::Node* openScreen(const std::string& name);

// Shows or hides the node; null does nothing.
void show(nf::Node* n, bool on);

}  // namespace ninefold::dialogs
