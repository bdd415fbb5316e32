// Timed input lock and the back key.
#include "game/Controllers/InputController.h"

#include "engine/input/BackKey.h"
#include "game/Controllers/StackManager.h"

namespace Quorvane::Controllers {

void InputController::DisableInputForDelay(float delay) {
  stopRoutine(release_);
  _canInput = false;
  release_ = startRoutine(EnableInputAfterDelay(delay));
}

nf::Routine InputController::EnableInputAfterDelay(float delay) {
  // Real time: the lock is not slowed or stopped by the game's time scale.
  double releaseAt = world()->clock().realTime() + delay;
  while (world()->clock().realTime() < releaseAt - 1e-9) co_await nf::Wait::nextFrame();
  _canInput = true;
}

void InputController::Update() {
  if (!nf::BackKey::wentDown() || !_canInput) return;
  StackManager* stack = StackManager::Instance();
  if (!stack) return;
  nf::Node* top = stack->PeekScreen();
  if (!top) return;
  if (top->name() == "MainMenu") {
    stack->SpawnUIScreen("QuitGamePopup", false, 0, true, true);
    return;
  }
  if (top->name() != "PrivacyPolicyAsk" && OnBackButtonPressedEvent.subscriberCount() > 0)
    OnBackButtonPressedEvent.raise(false);
}

void InputController::OnDestroy() {
  // The release routine dies with the instance; never leave the game locked for good.
  _canInput = true;
}

}  // namespace Quorvane::Controllers
