// Turns the shells' raw pointer events into pointer down, drag begin, drag, drag end, up and click
// on the components of the topmost node under the pointer. The first finger drives; further
// fingers are ignored; a cancel (or the pointer leaving the window) ends a drag cleanly.
#pragma once
#include <deque>
#include <vector>

#include "engine/input/BackKey.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiTree.h"
#include "engine/scene/World.h"

namespace nf {

enum class PointerAction { Down, Move, Up, Cancel };

struct RawPointerEvent {
  int id = 0;  // 0 is the mouse; touch fingers carry their own ids
  PointerAction action = PointerAction::Move;
  Vec2 position;  // screen pixels, y down
};

class PointerRouter {
 public:
  // Registers the input phase (delivery, back key latch) and the end-of-frame clear.
  explicit PointerRouter(World& world);
  ~PointerRouter();
  PointerRouter(const PointerRouter&) = delete;
  PointerRouter& operator=(const PointerRouter&) = delete;

  // Queued; delivered in the next frame's input phase, in arrival order.
  void push(const RawPointerEvent& e) { queue_.push_back(e); }
  void down(Vec2 p, int id = 0) { push({id, PointerAction::Down, p}); }
  void move(Vec2 p, int id = 0) { push({id, PointerAction::Move, p}); }
  void up(Vec2 p, int id = 0) { push({id, PointerAction::Up, p}); }
  void cancel(int id = 0) { push({id, PointerAction::Cancel, lastPosition_}); }

  // Movement (pixels) before a press becomes a drag; follows the screen's dpi.
  float dragThreshold() const;
  bool pointerDown() const { return active_; }
  bool dragging() const { return active_ && data_.dragging; }
  int activePointer() const { return active_ ? data_.pointerId : -1; }

  // Topmost raycast target under a screen point, as the router sees it (null when none).
  Node* raycast(Vec2 screenPoint) const;

  // Delivers queued events now (the input phase does this each frame).
  void processQueue();

 private:
  void handle(const RawPointerEvent& e);
  void release(Vec2 p, bool cancelled);
  World& world_;
  int inputSystem_ = 0, endSystem_ = 0;
  std::deque<RawPointerEvent> queue_;
  bool active_ = false;
  PointerEventData data_;
  Handle<Node> pressHit_, press_, drag_, hit_;
  Vec2 lastPosition_;
  mutable std::vector<UiItem> items_;  // the walk raycasts use, while it is current
  mutable bool itemsValid_ = false;
  mutable long itemsFrame_ = 0;
  mutable uint64_t itemsStamp_ = 0;
};

}  // namespace nf
