// Multicast events. A raise calls the subscribers present when it starts; subscribing or
// unsubscribing during a raise takes effect from the next raise, and a subscriber removed
// (or destroyed) during a raise is not called after its removal.
#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace nf {

class ScopedConnection;

class Connection {
 public:
  Connection() = default;
  explicit Connection(std::weak_ptr<bool> alive) : alive_(std::move(alive)) {}
  void disconnect() {
    if (auto a = alive_.lock()) *a = false;
    alive_.reset();
  }
  bool connected() const {
    auto a = alive_.lock();
    return a && *a;
  }

 private:
  std::weak_ptr<bool> alive_;
};

// Disconnects when destroyed or reassigned: a component keeps one per subscription.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : c_(std::move(c)) {}  // NOLINT
  ScopedConnection(ScopedConnection&& o) noexcept : c_(std::move(o.c_)) { o.c_ = {}; }
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      c_.disconnect();
      c_ = std::move(o.c_);
      o.c_ = {};
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { c_.disconnect(); }
  void disconnect() { c_.disconnect(); }
  bool connected() const { return c_.connected(); }

 private:
  Connection c_;
};

template <class... Args>
class Signal {
 public:
  using Fn = std::function<void(Args...)>;

  Connection connect(Fn fn) {
    auto alive = std::make_shared<bool>(true);
    slots_.push_back({alive, std::make_shared<Fn>(std::move(fn))});
    return Connection(alive);
  }

  void raise(Args... args) {
    if (slots_.empty()) return;
    prune();
    // Snapshot: subscribers added during this raise wait for the next one.
    std::vector<Slot> snapshot = slots_;
    for (auto& s : snapshot) {
      if (*s.alive) (*s.fn)(args...);
    }
  }
  void operator()(Args... args) { raise(args...); }

  size_t subscriberCount() const {
    size_t n = 0;
    for (auto& s : slots_) n += *s.alive ? 1 : 0;
    return n;
  }
  void disconnectAll() {
    for (auto& s : slots_) *s.alive = false;
    slots_.clear();
  }

 private:
  struct Slot {
    std::shared_ptr<bool> alive;
    std::shared_ptr<Fn> fn;
  };
  void prune() {
    std::erase_if(slots_, [](const Slot& s) { return !*s.alive; });
  }
  std::vector<Slot> slots_;
};

}  // namespace nf
