// The stand-ins' answer timing on real time, drained into the app's answer queue.
#include "platform/services/ServiceLoop.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace nf {

ServiceLoop::ServiceLoop(World& world, CallbackQueue& answers) : world_(&world), answers_(&answers) {
  system_ = world_->addSystem(Phase::Timers, [this](World&) { tick(); });
}

ServiceLoop::~ServiceLoop() {
  world_->removeSystem(system_);
  world_->scheduler().cancelAll(Handle<Tracked>(&wakeOwner_));
}

double ServiceLoop::now() const { return world_->clock().realTime(); }

uint64_t ServiceLoop::after(double delay, Fn fn) {
  uint64_t id = nextId_++;
  if (!(delay > 0)) {
    answers_->post(std::move(fn));
    return id;
  }
  timers_.push_back({now() + delay, id, std::move(fn)});
  // The shells sleep while nothing is due; a delayed call at the same moment wakes them. It
  // runs on game time, which is close enough for a wake-up: the answer itself keeps real time.
  world_->scheduler().schedule(Handle<Tracked>(&wakeOwner_), "wake", [] {}, world_->clock().time(), delay);
  return id;
}

void ServiceLoop::cancel(uint64_t id) {
  std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

void ServiceLoop::tick() {
  if (timers_.empty()) return;
  const double t = now() + 1e-9;
  std::vector<Timer> due;
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->due <= t) {
      due.push_back(std::move(*it));
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due < b.due : a.id < b.id;
  });
  for (Timer& d : due) answers_->post(std::move(d.fn));
}

}  // namespace nf
