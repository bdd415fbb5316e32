// Delayed calls by name, keyed by (owner, name): schedule queues one more call, cancel removes
// every pending call of that name, isPending asks whether any is due. A call whose owner is gone
// is dropped silently. Calls run on game time, earliest first, ties in scheduling order.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"

namespace nf {

class Scheduler {
 public:
  using Fn = std::function<void()>;

  void schedule(Handle<Tracked> owner, const std::string& name, Fn fn, double now, double delay);
  // First call after firstDelay, then every interval seconds until cancelled.
  void scheduleRepeating(Handle<Tracked> owner, const std::string& name, Fn fn, double now,
                         double firstDelay, double interval);
  void cancel(Handle<Tracked> owner, const std::string& name);
  void cancelAll(Handle<Tracked> owner);
  bool isPending(Handle<Tracked> owner, const std::string& name) const;

  // Runs every call due at game time `now`, including calls that become due because of calls
  // made during this run.
  void runDue(double now);
  size_t pendingCount() const;
  // Game time of the earliest pending call (infinity when none): a shell may sleep until then.
  double nextDueTime();

 private:
  struct Key {
    uint32_t slot, generation;
    std::string name;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<std::string>()(k.name) ^ (static_cast<size_t>(k.slot) * 0x9E3779B1u) ^ k.generation;
    }
  };
  struct KeyState {
    uint64_t epoch = 0;  // bumped by cancel: entries of older epochs are dead
    int pending = 0;
  };
  using StatePtr = std::shared_ptr<KeyState>;
  struct Entry {
    double due;
    uint64_t seq;
    double interval;  // < 0: once
    uint64_t epoch;
    Handle<Tracked> owner;
    Key key;
    StatePtr state;  // entries keep their own state: a key erased and made again is a new state
    Fn fn;
  };
  // The heap orders small items that carry their sort key, so sifting neither moves whole
  // entries nor follows pointers.
  struct Queued {
    double due;
    uint64_t seq;
    std::unique_ptr<Entry> entry;
  };
  struct Later {
    bool operator()(const Queued& a, const Queued& b) const {
      return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
  };
  void push(Entry e);
  std::unordered_map<Key, StatePtr, KeyHash> keys_;
  std::vector<Queued> heap_;
  uint64_t nextSeq_ = 0;
  size_t live_ = 0;
};

}  // namespace nf
