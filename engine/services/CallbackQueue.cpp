// The main-loop answer queue.
#include "engine/services/CallbackQueue.h"

namespace nf {

bool CallbackQueue::runOne() {
  if (items_.empty()) return false;
  // The answer leaves the queue before it runs, so it can post, clear or drain without running
  // twice.
  std::function<void()> fn = std::move(items_.front());
  items_.pop_front();
  if (fn) fn();
  return true;
}

size_t CallbackQueue::drain() {
  size_t n = items_.size();
  for (size_t i = 0; i < n; ++i) runOne();
  return n;
}

}  // namespace nf
