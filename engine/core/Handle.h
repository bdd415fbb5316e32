// Generational handles: a slot and a generation that resolve to the object while it lives and to
// null once it is gone, so callbacks and timers never touch a destroyed node or component.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nf {

// Objects that can be referred to by handle derive from Tracked; the registry is process-wide.
class Tracked {
 public:
  Tracked();
  // A copy is a new object with its own identity.
  Tracked(const Tracked&) : Tracked() {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked();
  uint32_t trackSlot() const { return slot_; }
  uint32_t trackGeneration() const { return generation_; }

  // Resolves a slot and generation to the live object, or null.
  static Tracked* resolve(uint32_t slot, uint32_t generation);
  static std::size_t liveCount();
  // How many tracked objects have ever been destroyed: while it stands still, no handle has
  // gone stale.
  static uint64_t destroyedCount();

 private:
  uint32_t slot_;
  uint32_t generation_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(const T* object) {  // NOLINT: implicit on purpose, a handle stands for its object
    if (object) {
      slot_ = object->trackSlot();
      generation_ = object->trackGeneration();
    }
  }
  T* get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(Tracked::resolve(slot_, generation_));
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
  bool isNull() const { return generation_ == 0; }
  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  template <class U>
  Handle<U> as() const {
    Handle<U> h;
    h.slot_ = slot_;
    h.generation_ = generation_;
    return h;
  }

 private:
  template <class U>
  friend class Handle;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0 never names an object
};

}  // namespace nf
