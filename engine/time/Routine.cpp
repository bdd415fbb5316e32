// Stepping of routines: each is resumed when its wait is over; finished and stopped ones are
// destroyed once no routine is in the middle of running.
#include "engine/time/Routine.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/core/Log.h"

namespace nf {
namespace {
// Runs coroutines cooperatively against one clock. start takes over the coroutine handle and
// resumes it at once; at a co_await on a Wait the awaiter stores a WaitState in the promise,
// measured on the clock that resume has put in gCurrentClock. tick and tickEndOfFrame later read
// that state and resume what is due. Finishing, being stopped or losing the owner only sets dead;
// sweep destroys the coroutine when depth_ is back to 0, so a routine may stop itself or others
// while it runs.
const Clock* gCurrentClock = nullptr;
Clock& fallbackClock() {
  static Clock c;
  return c;
}
}  // namespace

const Clock& detail::currentRoutineClock() { return gCurrentClock ? *gCurrentClock : fallbackClock(); }

void Routine::promise_type::unhandled_exception() {
  // The exception is logged and goes no further, so resume still restores depth_ and the clock.
  // The coroutine then reaches its final suspend and counts as done.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("routine failed: ") + e.what());
  } catch (...) {
    Log::error("routine failed");
  }
}

RoutineRunner::~RoutineRunner() {
  for (auto& e : entries_)
    if (e->h) e->h.destroy();
}

RoutineId RoutineRunner::start(Handle<Tracked> owner, Routine routine) {
  Routine::HandleType h = routine.release();
  if (!h) return {};
  // Entries sit behind unique_ptr, so e stays valid when the routine starts others and entries_
  // grows.
  entries_.push_back(std::make_unique<Entry>(Entry{nextId_++, owner, h}));
  Entry& e = *entries_.back();
  RoutineId id{e.id};
  resume(e);
  return id;
}

void RoutineRunner::resume(Entry& e) {
  const Clock* saved = gCurrentClock;
  gCurrentClock = &clock_;
  e.running = true;
  ++depth_;
  // Cleared first, so a routine that suspends without a Wait is left with kind None, which is due
  // at the next tick.
  e.h.promise().wait = {};
  e.h.resume();
  --depth_;
  e.running = false;
  gCurrentClock = saved;
  if (e.h.done()) e.dead = true;
}

void RoutineRunner::stop(RoutineId id) {
  for (auto& e : entries_)
    if (e->id == id.value) e->dead = true;
}

void RoutineRunner::stopAll(Handle<Tracked> owner) {
  for (auto& e : entries_)
    if (e->owner == owner) e->dead = true;
}

bool RoutineRunner::isRunning(RoutineId id) const {
  for (auto& e : entries_)
    if (e->id == id.value) return !e->dead;
  return false;
}

size_t RoutineRunner::runningCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->dead; }));
}

bool RoutineRunner::due(const Entry& e) const {
  const WaitState& w = e.h.promise().wait;
  switch (w.kind) {
    case WaitKind::None: return true;
    case WaitKind::Seconds: return clock_.time() >= w.until - 1e-9;
    case WaitKind::RealSeconds: return clock_.realTime() >= w.until - 1e-9;
    // A wait made in frame 7 stores 7 and is over in frame 8, never within the same frame.
    case WaitKind::NextFrame: return static_cast<double>(clock_.frameCount()) > w.until;
    case WaitKind::EndOfFrame: return false;
    case WaitKind::Until:
    case WaitKind::UntilStored: return !w.pred || w.pred();
  }
  return false;
}

double RoutineRunner::secondsUntilDue() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& e : entries_) {
    if (e->dead) continue;
    const WaitState& w = e->h.promise().wait;
    switch (w.kind) {
      case WaitKind::Seconds: soonest = std::min(soonest, w.until - clock_.time()); break;
      case WaitKind::RealSeconds: soonest = std::min(soonest, w.until - clock_.realTime()); break;
      case WaitKind::UntilStored: break;
      default: return 0;
    }
  }
  return std::max(0.0, soonest);
}

void RoutineRunner::tick() {
  size_t n = entries_.size();  // routines started during this tick wait for the next one
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead || e.running) continue;
    // Checked before due, so a condition is not called once its owner is gone.
    if (!e.owner) {
      e.dead = true;
      continue;
    }
    if (due(e)) resume(e);
  }
  sweep();
}

void RoutineRunner::tickEndOfFrame() {
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead || e.running) continue;
    if (!e.owner) {
      e.dead = true;
      continue;
    }
    if (e.h.promise().wait.kind == WaitKind::EndOfFrame) resume(e);
  }
  sweep();
}

void RoutineRunner::sweep() {
  if (depth_ > 0) return;
  for (auto& e : entries_)
    if (e->dead && e->h) {
      e->h.destroy();
      e->h = {};
    }
  std::erase_if(entries_, [](auto& e) { return e->dead; });
}

}  // namespace nf
