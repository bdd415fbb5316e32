// Folds the platform's focus and pause callbacks into one event that fires exactly once when the
// app goes to the background and once when it comes back.
#pragma once
#include "engine/core/Signal.h"
#include "game/Controllers/Singleton.h"

namespace Quorvane::Controllers {

class PauseResumeHandler : public Singleton<PauseResumeHandler> {
 public:
  static inline nf::Signal<bool> OnAppPauseResumeHandle;  // true: to the background

  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool isPaused) { isPaused ? paused() : resumed(); }
  void CallFromPause(bool IsPaused) {
    if (OnAppPauseResumeHandle.subscriberCount() > 0) OnAppPauseResumeHandle.raise(IsPaused);
  }
  bool isPauseCalled = false;

 private:
  void paused();
  void resumed();
  nf::ScopedConnection worldPause_;
};

}  // namespace Quorvane::Controllers
