// 2D overlap boxes on nodes with enter and exit events. A box has a size in its node's own units,
// centred on the node's pivot (plus an offset), and is measured on screen from the node's
// transform. Boxes that move carry `moving` (a held block's squares); two boxes that both stand
// still never report each other, as two static bodies of a physics engine would not.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace nf {

class OverlapWorld;

// Implemented by components on a box's node; both nodes of a pair are told.
class OverlapHandler {
 public:
  virtual ~OverlapHandler() = default;
  virtual void OnOverlapEnter(Node* other) = 0;
  virtual void OnOverlapExit(Node* other) = 0;
};

class OverlapBox : public Cloneable<OverlapBox, Component> {
 public:
  OverlapBox() = default;
  explicit OverlapBox(Vec2 s, bool isMoving = false) : size(s), moving(isMoving) {}
  OverlapBox(const OverlapBox& o) : Cloneable<OverlapBox, Component>(o), size(o.size), offset(o.offset), moving(o.moving) {}

  Vec2 size{45, 45};  // node units
  Vec2 offset{0, 0};  // from the pivot, node units
  bool moving = false;

  // Switching the box off is switching the component off; a box switched off (or its node
  // deactivated or destroyed) while overlapping reports its exits at once, both sides.
  void setBoxEnabled(bool on) { setEnabled(on); }
  bool boxEnabled() const { return enabled(); }

  // Screen bounds of the box (pixels, y down) as last measured by the overlap phase.
  Rect screenBounds() const { return bounds_; }
  // Screen bounds measured now from the node's transform.
  Rect measure() const;
  // The same, from the node's local-to-screen transform.
  Rect measure(const Affine& toScreen) const;
  // Nodes this box overlaps now.
  std::vector<Node*> overlapping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class OverlapWorld;
  Handle<Component> system_;
  int index_ = -1;
  Rect bounds_;
};

}  // namespace nf
