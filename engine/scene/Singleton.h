// Two ways a component type keeps one live instance.
//  - SingleInstance<T>: the class-wide `Instance` is set when a T wakes; a second live T removes
//    its own node (the game's controllers).
//  - Singleton<T>: `Instance()` returns the registered T, else finds one in the world, else
//    creates a hidden holder node with a new T. With duplicateCheck, a second T created while
//    one is registered destroys its own node (types with their own creation handler skip it).
#pragma once
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace nf {

template <class T>
T* findComponentInWorld(World& w) {
  for (Node* r : {&w.root(), &w.persistentRoot()})
    if (T* t = r->getComponentInChildren<T>(true)) return t;
  return nullptr;
}

template <class T>
class SingleInstance : public Component {
 public:
  static T* Instance() { return instance_.get(); }
  static Handle<T>& instanceHandle() { return instance_; }

 protected:
  // Returns false when this is a duplicate that has removed itself.
  bool claimInstance() {
    T* live = instance_.get();
    if (live && live != this && live->node() && !live->node()->destroyPending()) {
      node()->destroy();
      return false;
    }
    instance_ = Handle<T>(static_cast<T*>(this));
    return true;
  }
  void Awake() override { claimInstance(); }

 private:
  static inline Handle<T> instance_;
};

template <class T, bool duplicateCheck = true>
class Singleton : public Component {
 public:
  static T* Instance() {
    if (T* t = registered_.get(); t && !t->node()->destroyPending()) return t;
    World* w = World::current();
    if (!w) return nullptr;
    if (T* found = findComponentInWorld<T>(*w); found && !found->node()->destroyPending()) {
      registered_ = Handle<T>(found);
      return found;
    }
    Node* holder = w->persistentRoot().createChild(std::string("[Singleton] ") + typeid(T).name());
    holder->setTag("HideInHierarchy");
    T* created = holder->addComponent<T>();
    registered_ = Handle<T>(created);
    return created;
  }
  static bool hasInstance() { return static_cast<bool>(registered_.get()); }

 protected:
  void Awake() override {
    if constexpr (duplicateCheck) {
      T* live = registered_.get();
      if (live && live != this && !live->node()->destroyPending()) {
        node()->destroy();
        return;
      }
    }
    if (!registered_.get()) registered_ = Handle<T>(static_cast<T*>(this));
  }

 private:
  static inline Handle<T> registered_;
};

}  // namespace nf
