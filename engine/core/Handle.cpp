// The process-wide slot table behind Handle<T>.
#include "engine/core/Handle.h"

namespace nf {
namespace {
// The generation outlives the object, so a reused slot can tell its new occupant from the earlier
// ones.
struct Slot {
  Tracked* object = nullptr;
  uint32_t generation = 0;
};
struct Registry {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  std::size_t live = 0;
  uint64_t destroyed = 0;
};
// Built on first use, so a Tracked object constructed during static initialization finds it ready.
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

Tracked::Tracked() {
  Registry& r = registry();
  if (!r.freeSlots.empty()) {
    slot_ = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back({});
  }
  Slot& s = r.slots[slot_];
  // A new slot hands out generation 1; destruction moves it to 2 and the next occupant gets 3.
  // After a wrap 0 is skipped, because a Handle with generation 0 is null.
  s.generation += 1;
  if (s.generation == 0) s.generation = 1;
  s.object = this;
  generation_ = s.generation;
  ++r.live;
}

Tracked::~Tracked() {
  Registry& r = registry();
  Slot& s = r.slots[slot_];
  s.object = nullptr;
  s.generation += 1;  // every outstanding handle goes stale at once
  if (s.generation == 0) s.generation = 1;
  r.freeSlots.push_back(slot_);
  --r.live;
  ++r.destroyed;
}

Tracked* Tracked::resolve(uint32_t slot, uint32_t generation) {
  Registry& r = registry();
  if (slot >= r.slots.size()) return nullptr;
  const Slot& s = r.slots[slot];
  // The slot may be free or taken by another object; a handle to the earlier one fails the
  // comparison.
  return s.generation == generation ? s.object : nullptr;
}

std::size_t Tracked::liveCount() { return registry().live; }
uint64_t Tracked::destroyedCount() { return registry().destroyed; }

}  // namespace nf
