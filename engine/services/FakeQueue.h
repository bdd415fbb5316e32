// The answer queue every fake service holds: answers wait until the test releases them.
#pragma once
#include <cstddef>
#include <memory>

#include "engine/services/CallbackQueue.h"

namespace nf {

class FakeQueue {
 public:
  // Releases the oldest waiting answer; false when none was waiting.
  bool deliver() { return queue_->runOne(); }
  // Releases the answers that were waiting when called (answers they cause wait).
  size_t deliverAll() { return queue_->drain(); }
  size_t pending() const { return queue_->pending(); }

 protected:
  // Shared with the handles a fake gives out, so they stay safe if they outlive it.
  std::shared_ptr<CallbackQueue> queue_ = std::make_shared<CallbackQueue>();
};

}  // namespace nf
