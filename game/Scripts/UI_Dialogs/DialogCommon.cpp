// The dialogs' shared press and close helpers.
#include "game/Scripts/UI_Dialogs/DialogCommon.h"

#include "game/Controllers/Constants.h"
#include "game/Controllers/InputController.h"
#include "game/Controllers/StackManager.h"
#include "game/Controllers/UIAudioController.h"

namespace ninefold::dialogs {

using Quorvane::Controllers::Constants;
using Quorvane::Controllers::InputController;
using Quorvane::Controllers::StackManager;
using Quorvane::Controllers::UIAudioController;

// Filters and times button presses for the dialogs and wraps the stack manager's calls. The short
// guardedPress does the gate, lock and sound; the longer one runs it first and schedules the
// action only when the press was accepted, so a second tap during the lock starts nothing.
bool guardedPress(nf::Node* button) {
  if (!InputController::canInput()) return false;
  if (InputController* ic = InputController::Instance()) ic->DisableInputForDelay(kGuardedLock);
  if (UIAudioController* a = UIAudioController::Instance()) a->OnButtonTap(button, true);
  return true;
}

bool guardedPress(nf::Component& owner, nf::Node* button, const std::string& action, float delay) {
  if (!guardedPress(button)) return false;
  // Any negative delay selects MethodInvokeDelay, while 0 is passed on as it is. The action is
  // looked up by name, so the owner registers it beforehand, as the dialogs do in Awake.
  owner.invoke(action, delay < 0 ? Constants::MethodInvokeDelay : delay);
  return true;
}

void closeTop() {
  if (StackManager* s = StackManager::Instance()) s->OnBackButtonPressed(true);
}

nf::Node* openScreen(const std::string& name) {
  StackManager* s = StackManager::Instance();
  return s ? s->SpawnUIScreen(name, false, 0, true, true) : nullptr;
}

void show(nf::Node* n, bool on) {
  if (n) n->setActive(on);
}

}  // namespace ninefold::dialogs
