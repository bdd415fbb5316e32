// Routines: C++20 coroutines that wait on game seconds, real seconds, the next frame, the end of
// the frame or a condition. `co_await Wait::seconds(0.25);` inside a function returning Routine.
// They are started through a RoutineRunner (components do it with startRoutine) and interleave
// only at their waits, in the order they were started.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"

namespace nf {

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, UntilStored };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;  // resume time for (Real)Seconds, frame number for NextFrame
  std::function<bool()> pred;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using HandleType = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(HandleType h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }
  HandleType release() { return std::exchange(h_, {}); }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  HandleType h_;
};

// Identifies a started routine; stays valid (and reports not running) after it ends.
struct RoutineId {
  uint64_t value = 0;
  bool operator==(const RoutineId&) const = default;
};

// The clock a wait is measured against, set by the runner while a routine runs.
namespace detail {
const Clock& currentRoutineClock();
}

namespace Wait {
struct Awaiter {
  WaitKind kind;
  double amount = 0;
  std::function<bool()> pred;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) {
    const Clock& c = detail::currentRoutineClock();
    WaitState& w = h.promise().wait;
    w.kind = kind;
    w.pred = std::move(pred);
    switch (kind) {
      case WaitKind::Seconds: w.until = c.time() + amount; break;
      case WaitKind::RealSeconds: w.until = c.realTime() + amount; break;
      case WaitKind::NextFrame: w.until = static_cast<double>(c.frameCount()); break;
      default: w.until = 0;
    }
  }
  void await_resume() const noexcept {}
};
inline Awaiter seconds(double s) { return {WaitKind::Seconds, s, {}}; }
inline Awaiter realSeconds(double s) { return {WaitKind::RealSeconds, s, {}}; }
inline Awaiter nextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline Awaiter endOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline Awaiter until(std::function<bool()> pred) { return {WaitKind::Until, 0, std::move(pred)}; }
// A condition over stored values or the node tree, which change only in a frame that something
// else brings (input, a timer, an answer, a store write): checked in every frame as until()
// is, but the wait alone does not keep frames coming, so an app waiting on it can sleep.
inline Awaiter untilStored(std::function<bool()> pred) { return {WaitKind::UntilStored, 0, std::move(pred)}; }
}  // namespace Wait

class RoutineRunner {
 public:
  explicit RoutineRunner(const Clock& clock) : clock_(clock) {}
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine at once up to its first wait. An empty routine returns a null id.
  RoutineId start(Handle<Tracked> owner, Routine routine);
  void stop(RoutineId id);
  void stopAll(Handle<Tracked> owner);
  bool isRunning(RoutineId id) const;
  // Resumes routines waiting on seconds, real seconds, a frame or a condition (frame phase 4).
  void tick();
  // Resumes routines waiting for the end of the frame (frame phase 7).
  void tickEndOfFrame();
  size_t runningCount() const;
  // How long until a waiting routine is due by itself: 0 for one that waits on a frame or on a
  // condition, the time left for one that waits on seconds, and infinity when every routine
  // waits on a stored value (or none runs).
  double secondsUntilDue() const;

 private:
  struct Entry {
    uint64_t id;
    Handle<Tracked> owner;
    Routine::HandleType h;
    bool dead = false;
    bool running = false;
  };
  void resume(Entry& e);
  bool due(const Entry& e) const;
  void sweep();
  const Clock& clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace nf
