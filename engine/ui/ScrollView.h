// A scrolling viewport: the content node moves with the pointer along the allowed axes, keeps
// gliding with inertia after release, springs back when pulled past an edge, and exposes a
// normalized position (0..1 per axis; y 1 = top) that code can set or tween.
#pragma once
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace nf {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollView : public Cloneable<ScrollView, Component>,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public PointerDownHandler {
 public:
  Handle<Node> content;   // the moving child; its rect is the scrollable area
  Handle<Node> viewport;  // the visible window; this node when null
  bool horizontal = false;
  bool vertical = true;
  ScrollMovement movement = ScrollMovement::Elastic;
  float elasticity = 0.1f;       // seconds the spring takes to pull back, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the speed kept after one second
  Signal<Vec2> valueChanged;

  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setVerticalNormalizedPosition(float y);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void setHorizontalNormalizedPosition(float x);
  Vec2 velocity() const { return velocity_; }  // canvas units per second
  bool dragging() const { return dragging_; }
  void stopMovement() { velocity_ = {}; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void Update() override;

 private:
  Node* viewNode() const;
  // How far the content sits outside its allowed range (canvas units), per axis.
  Vec2 overshoot(Vec2 contentPos) const;
  Vec2 screenToViewLocal(Vec2 screen) const;
  bool dragging_ = false;
  Vec2 velocity_;
  Vec2 pointerStartLocal_, contentStartPos_;
  Vec2 lastContentPos_;
  Vec2 prevPos_;
};

}  // namespace nf
