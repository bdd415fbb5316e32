// Timing of the stand-in services: an answer is due after some seconds of real time and is then
// handed to the app's answer queue, so it runs between two frames and never inside the call
// that asked for it.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/services/CallbackQueue.h"

namespace nf {

class World;

class ServiceLoop {
 public:
  using Fn = std::function<void()>;
  ServiceLoop(World& world, CallbackQueue& answers);
  ~ServiceLoop();
  ServiceLoop(const ServiceLoop&) = delete;
  ServiceLoop& operator=(const ServiceLoop&) = delete;

  // Runs fn from the answer queue once `delay` seconds of real time have passed; with no delay
  // at the next drain. Returns an id for cancel().
  uint64_t after(double delay, Fn fn);
  void post(Fn fn) { after(0, std::move(fn)); }
  void cancel(uint64_t id);
  // Moves the due answers to the queue, oldest due first (the world does this every frame).
  void tick();

  double now() const;
  size_t pendingTimers() const { return timers_.size(); }
  World& world() { return *world_; }
  CallbackQueue& answers() { return *answers_; }

 private:
  struct Timer {
    double due;
    uint64_t id;
    Fn fn;
  };
  World* world_;
  CallbackQueue* answers_;
  std::vector<Timer> timers_;
  uint64_t nextId_ = 1;
  int system_ = 0;
  // Owner of the no-op delayed calls that tell a sleeping shell when the next answer is due.
  Tracked wakeOwner_;
};

}  // namespace nf
