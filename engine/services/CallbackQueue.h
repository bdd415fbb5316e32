// Answers of outside services wait here until the main loop drains them, so a completion
// never runs inside the call that asked for it and always lands between two frames.
#pragma once
#include <cstddef>
#include <deque>
#include <functional>

namespace nf {

class CallbackQueue {
 public:
  void post(std::function<void()> fn) { items_.push_back(std::move(fn)); }
  // Runs the oldest waiting answer; false when there was none.
  bool runOne();
  // Runs the answers that were waiting when the call began, oldest first; answers posted by
  // them wait for the next drain. Returns how many ran.
  size_t drain();
  size_t pending() const { return items_.size(); }
  void clear() { items_.clear(); }

 private:
  std::deque<std::function<void()>> items_;
};

}  // namespace nf
