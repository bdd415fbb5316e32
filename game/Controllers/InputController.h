// The input gate: one app-wide flag saying whether the player may act now, a timed lock on the
// real-time clock that every press and screen change takes, and the per-frame back-key check.
#pragma once
#include "engine/core/Signal.h"
#include "game/Controllers/Singleton.h"

namespace Quorvane::Controllers {

class InputController : public Singleton<InputController> {
 public:
  // Fired by the back key (with false); the stack manager closes the top screen on it.
  static inline nf::Signal<bool> OnBackButtonPressedEvent;

  static bool canInput() { return _canInput; }
  // Each lock replaces the pending one: the last call decides when input returns.
  void DisableInputForDelay(float delay);

  void Update() override;
  void OnDestroy() override;

  // For tests and a new app start: input open, no lock pending.
  static void ResetForTests() { _canInput = true; }

 private:
  nf::Routine EnableInputAfterDelay(float delay);
  static inline bool _canInput = true;
  nf::RoutineId release_;
};

}  // namespace Quorvane::Controllers
