// Binary heap of delayed calls; cancel is lazy through a per-key epoch.
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <limits>

namespace nf {

// Holds calls until their game time comes, in a heap ordered by due time and then by sequence
// number. A call shares a KeyState with the others of its owner and name; cancel raises the epoch
// in it and forgets the key, so the queued entries no longer match and are dropped when they reach
// the top. live_ and the pending counts cover the calls that still match and have to change
// together. runDue pops an entry, checks epoch and owner, then runs it.
void Scheduler::push(Entry e) {
  double due = e.due;
  uint64_t seq = e.seq;
  heap_.push_back(Queued{due, seq, std::make_unique<Entry>(std::move(e))});
  std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void Scheduler::schedule(Handle<Tracked> owner, const std::string& name, Fn fn, double now, double delay) {
  scheduleRepeating(owner, name, std::move(fn), now, delay, -1);
}

void Scheduler::scheduleRepeating(Handle<Tracked> owner, const std::string& name, Fn fn, double now,
                                  double firstDelay, double interval) {
  Key key{owner.slot(), owner.generation(), name};
  StatePtr& state = keys_[key];
  if (!state) state = std::make_shared<KeyState>();
  state->pending += 1;
  ++live_;
  // A negative delay counts as 0. An interval of 0 or more repeats, which is why schedule passes
  // -1.
  push(Entry{now + std::max(0.0, firstDelay), nextSeq_++, interval, state->epoch, owner, std::move(key), state,
             std::move(fn)});
}

void Scheduler::cancel(Handle<Tracked> owner, const std::string& name) {
  auto it = keys_.find(Key{owner.slot(), owner.generation(), name});
  if (it == keys_.end()) return;
  live_ -= it->second->pending;
  it->second->epoch += 1;
  keys_.erase(it);
}

void Scheduler::cancelAll(Handle<Tracked> owner) {
  for (auto it = keys_.begin(); it != keys_.end();) {
    if (it->first.slot == owner.slot() && it->first.generation == owner.generation()) {
      live_ -= it->second->pending;
      it->second->epoch += 1;
      it = keys_.erase(it);
    } else {
      ++it;
    }
  }
}

bool Scheduler::isPending(Handle<Tracked> owner, const std::string& name) const {
  if (!owner) return false;
  auto it = keys_.find(Key{owner.slot(), owner.generation(), name});
  return it != keys_.end() && it->second->pending > 0;
}

size_t Scheduler::pendingCount() const { return live_; }

double Scheduler::nextDueTime() {
  // Cancelled calls stay in the heap until they surface; drop those on top first.
  while (!heap_.empty() && heap_.front().entry->state->epoch != heap_.front().entry->epoch) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    heap_.pop_back();
  }
  return heap_.empty() ? std::numeric_limits<double>::infinity() : heap_.front().due;
}

void Scheduler::runDue(double now) {
  while (!heap_.empty() && heap_.front().due <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    std::unique_ptr<Entry> owned = std::move(heap_.back().entry);
    heap_.pop_back();
    Entry& e = *owned;
    if (e.state->epoch != e.epoch) continue;  // cancelled
    bool repeating = e.interval >= 0;
    if (!e.owner || !repeating) {
      // Counted off before the call, so inside it isPending no longer sees this one and the
      // callable may schedule itself again.
      e.state->pending -= 1;
      --live_;
      if (e.state->pending == 0) {
        auto it = keys_.find(e.key);
        if (it != keys_.end() && it->second == e.state) keys_.erase(it);
      }
      if (!e.owner) continue;  // owner destroyed: the call dies with it
      e.fn();
      continue;
    }
    // Queued again before running, so the callable can cancel its own next run. The step adds to
    // due, not to now: due 1.0, interval 0.5 and now 2.2 give runs for 1.0, 1.5 and 2.0. The 1e-6
    // floor keeps an interval of 0 moving forward.
    Fn fn = e.fn;
    push(Entry{e.due + std::max(e.interval, 1e-6), nextSeq_++, e.interval, e.epoch, e.owner, e.key, e.state,
               std::move(e.fn)});
    fn();
  }
}

}  // namespace nf
