// Pointer routing: one driving pointer, press/drag/click targets found up the parent chain of the
// node under the pointer, drags ended cleanly on cancel.
#include "engine/input/PointerRouter.h"

#include <cmath>

#include "engine/ui/UiTree.h"

namespace nf {
namespace {

// The nearest node, from n up, with an active component implementing H.
template <class H>
Node* handlerNode(Node* n) {
  for (; n; n = n->parent()) {
    for (auto& c : n->components())
      if (isKind<H>(*c) && c->isActiveAndEnabled()) return n;
  }
  return nullptr;
}

// Calls every active handler H on the node; components may disappear during the calls.
template <class H, class F>
void dispatch(Node* n, F f) {
  if (!n) return;
  std::vector<Handle<Component>> targets;
  for (auto& c : n->components())
    if (isKind<H>(*c)) targets.emplace_back(c.get());
  for (auto& h : targets)
    if (Component* c = h.get(); c && c->isActiveAndEnabled()) f(*dynamic_cast<H*>(c));
}

}  // namespace

PointerRouter::PointerRouter(World& world) : world_(world) {
  inputSystem_ = world_.addSystem(Phase::Input, [this](World&) {
    BackKey::beginFrame();
    processQueue();
  });
  endSystem_ = world_.addSystem(Phase::EndOfFrame, [](World&) { BackKey::endFrame(); });
}

PointerRouter::~PointerRouter() {
  world_.removeSystem(inputSystem_);
  world_.removeSystem(endSystem_);
}

float PointerRouter::dragThreshold() const {
  // About a fortieth of an inch: 10 px on a 420 dpi phone, never below 3 px.
  float dpi = world_.screen().dpi > 0 ? world_.screen().dpi : 160;
  return std::max(3.f, dpi * 0.025f);
}

Node* PointerRouter::raycast(Vec2 p) const {
  // One walk of the tree serves every event of a frame, until a handler changes the tree
  // (a node made, destroyed, switched on or off, moved in the sibling order).
  const long frame = world_.clock().frameCount();
  if (!itemsValid_ || itemsFrame_ != frame || itemsStamp_ != world_.changeStamp()) {
    collectRaycastTargets(world_, items_);
    itemsValid_ = true;
    itemsFrame_ = frame;
    itemsStamp_ = world_.changeStamp();
  }
  const UiItem* it = raycastItems(items_, p);
  return it ? it->node : nullptr;
}

void PointerRouter::processQueue() {
  while (!queue_.empty()) {
    RawPointerEvent e = queue_.front();
    queue_.pop_front();
    handle(e);
  }
}

void PointerRouter::handle(const RawPointerEvent& e) {
  // Only the first pointer drives; others are ignored until it lifts.
  if (active_ && e.id != data_.pointerId) return;
  if (e.action != PointerAction::Cancel) lastPosition_ = e.position;
  switch (e.action) {
    case PointerAction::Down: {
      if (active_) release(e.position, true);  // a lost up: finish the old press first
      active_ = true;
      data_ = {};
      data_.pointerId = e.id;
      data_.position = data_.pressPosition = e.position;
      Node* hit = raycast(e.position);
      hit_ = pressHit_ = hit;
      Node* press = handlerNode<PointerDownHandler>(hit);
      if (!press) press = handlerNode<PointerClickHandler>(hit);
      press_ = press;
      drag_ = handlerNode<DragHandler>(hit);
      data_.hitNode = hit;
      data_.pressHitNode = hit;
      data_.pressNode = press;
      data_.dragNode = drag_.get();
      dispatch<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(data_); });
      break;
    }
    case PointerAction::Move: {
      if (!active_) return;  // hover is not reported
      data_.delta = e.position - data_.position;
      data_.position = e.position;
      Node* hit = raycast(e.position);
      hit_ = hit;
      data_.hitNode = hit;
      data_.pressHitNode = pressHit_.get();
      data_.pressNode = press_.get();
      data_.dragNode = drag_.get();
      Node* drag = drag_.get();
      if (!data_.dragging && drag) {
        Vec2 d = e.position - data_.pressPosition;
        if (std::sqrt(d.x * d.x + d.y * d.y) >= dragThreshold()) {
          data_.dragging = true;
          dispatch<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(data_); });
          // A press on a button inside a scrolling list becomes the list's drag: the button
          // hears its release now and will not be clicked.
          Node* press = press_.get();
          if (press && press != drag_.get()) {
            dispatch<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
            press_ = {};
            data_.pressNode = nullptr;
          }
        }
      }
      if (data_.dragging)
        if (Node* d = drag_.get()) dispatch<DragHandler>(d, [&](DragHandler& h) { h.OnDrag(data_); });
      break;
    }
    case PointerAction::Up:
      if (!active_) return;
      release(e.position, false);
      break;
    case PointerAction::Cancel:
      if (!active_) return;
      release(data_.position, true);
      break;
  }
}

void PointerRouter::release(Vec2 p, bool cancelled) {
  data_.delta = p - data_.position;
  data_.position = p;
  data_.cancelled = cancelled;
  Node* hit = raycast(p);
  data_.hitNode = hit;
  data_.pressHitNode = pressHit_.get();
  data_.pressNode = press_.get();
  data_.dragNode = drag_.get();
  Handle<Node> press = press_, drag = drag_;
  bool wasDragging = data_.dragging;
  // Order as common UI event systems have it: up, click, end of drag.
  if (Node* n = press.get()) dispatch<PointerUpHandler>(n, [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
  if (!cancelled)
    if (Node* n = press.get(); n && handlerNode<PointerClickHandler>(hit) == n)
      dispatch<PointerClickHandler>(n, [&](PointerClickHandler& h) { h.OnPointerClick(data_); });
  if (wasDragging)
    if (Node* n = drag.get()) dispatch<EndDragHandler>(n, [&](EndDragHandler& h) { h.OnEndDrag(data_); });
  active_ = false;
  data_.dragging = false;
  press_ = drag_ = pressHit_ = hit_ = {};
}

}  // namespace nf
