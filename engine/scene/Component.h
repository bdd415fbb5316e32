// Behaviour attached to a node, with the lifecycle Awake (created in an active tree) -> OnEnable
// -> Start (before the first Update) -> Update -> OnDisable -> OnDestroy, delayed calls by name
// and routines. Delayed calls survive deactivation and die with the component; routines stop when
// the component becomes inactive.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Handle.h"
#include "engine/time/Routine.h"

namespace nf {

class Node;
class World;

class Component : public Tracked {
 public:
  Component() = default;
  // A copy (for clones) keeps the enabled flag only: it has its own lifecycle, and it registers
  // its delayed-call names again in its own Awake.
  Component(const Component& o) : Tracked(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  Node* node() const { return node_; }
  World* world() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // Lifecycle, called by the world.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The default does nothing and tells the world so: a component that does not override Update
  // is called once and then left out of the frame's Update pass.
  virtual void Update();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Delayed calls by name: names are registered once with the callable they run.
  void registerCall(const std::string& name, std::function<void()> fn);
  void invoke(const std::string& name, double delay);
  void invokeRepeating(const std::string& name, double firstDelay, double interval);
  void cancelInvoke(const std::string& name);
  void cancelAllInvokes();
  bool isInvoking(const std::string& name) const;

  // Routines owned by this component (stopped when it becomes inactive).
  RoutineId startRoutine(Routine r);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();
  bool isRoutineRunning(RoutineId id) const;

  // Cloning for Node::clone: components that can be copied return a fresh copy.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }

 private:
  friend class Node;
  friend class World;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool destroyed_ = false;
  bool updates_ = true;  // cleared by the default Update
  std::unordered_map<std::string, std::function<void()>> calls_;
};

// Copyable components get clone() for free by deriving from Cloneable<Self, Base>.
template <class Self, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
};

}  // namespace nf
