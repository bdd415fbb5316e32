// Pause/resume folding: whichever platform callback arrives first reports the change.
#include "game/Controllers/PauseResumeHandler.h"

#include "engine/scene/World.h"

namespace Quorvane::Controllers {

void PauseResumeHandler::OnEnable() {
  worldPause_ = world()->appPaused.connect([this](bool p) { OnApplicationPause(p); });
}

void PauseResumeHandler::OnDisable() { worldPause_.disconnect(); }

void PauseResumeHandler::paused() {
  if (isPauseCalled) return;
  isPauseCalled = true;
  CallFromPause(true);
}

void PauseResumeHandler::resumed() {
  if (!isPauseCalled) return;
  isPauseCalled = false;
  CallFromPause(false);
}

}  // namespace Quorvane::Controllers
