// Component lifecycle switches and the delayed-call and routine conveniences.
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace nf {

Component::~Component() = default;

void Component::Update() { updates_ = false; }

World* Component::world() const { return node_ ? node_->world() : nullptr; }

bool Component::isActiveAndEnabled() const { return enabled_ && node_ && node_->activeInHierarchy() && !destroyed_; }

void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  World* w = world();
  if (!w || !node_->activeInHierarchy()) return;
  if (e)
    w->componentEnabled(this);
  else
    w->componentDisabled(this);
}

void Component::registerCall(const std::string& name, std::function<void()> fn) { calls_[name] = std::move(fn); }

void Component::invokeRepeating(const std::string& name, double firstDelay, double interval) {
  World* w = world() ? world() : World::current();
  auto it = calls_.find(name);
  if (!w || it == calls_.end()) {
    Log::error("invoke of unregistered call " + name);
    return;
  }
  // The call goes through the registered slot, so a component that registers the name again
  // changes what its pending calls do (the map keeps its values in place), and a dead
  // component's calls are dropped by the scheduler before they run. Two words: no allocation.
  Handle<Component> self(this);
  const std::function<void()>* slot = &it->second;
  auto run = [self, slot] {
    if (self.get() && *slot) (*slot)();
  };
  if (interval < 0)
    w->scheduler().schedule(Handle<Tracked>(this), name, run, w->clock().time(), firstDelay);
  else
    w->scheduler().scheduleRepeating(Handle<Tracked>(this), name, run, w->clock().time(), firstDelay, interval);
}

void Component::invoke(const std::string& name, double delay) { invokeRepeating(name, delay, -1); }

void Component::cancelInvoke(const std::string& name) {
  if (World* w = world() ? world() : World::current()) w->scheduler().cancel(Handle<Tracked>(this), name);
}

void Component::cancelAllInvokes() {
  if (World* w = world() ? world() : World::current()) w->scheduler().cancelAll(Handle<Tracked>(this));
}

bool Component::isInvoking(const std::string& name) const {
  World* w = world() ? world() : World::current();
  return w && w->scheduler().isPending(Handle<Tracked>(this), name);
}

RoutineId Component::startRoutine(Routine r) {
  World* w = world();
  if (!w || !isActiveAndEnabled()) {
    Log::warning("a routine was not started: its component is inactive");
    return {};
  }
  return w->routines().start(Handle<Tracked>(this), std::move(r));
}

void Component::stopRoutine(RoutineId id) {
  if (World* w = world()) w->routines().stop(id);
}

void Component::stopAllRoutines() {
  if (World* w = world()) w->routines().stopAll(Handle<Tracked>(this));
}

bool Component::isRoutineRunning(RoutineId id) const {
  World* w = world();
  return w && w->routines().isRunning(id);
}

}  // namespace nf
