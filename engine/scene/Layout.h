// Rect layout and coordinate conversions. Canvas space is y-up in canvas units with the origin
// at the bottom-left of the screen; screen space is pixels, y down, origin top-left; world space
// is the 2D game camera's: 10 units from the bottom to the top of the screen, origin at the
// centre, y up.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace nf {
class World;

namespace layout {

constexpr float kCameraWorldHeight = 10.f;

// Size of the node's rect in its own units.
Vec2 rectSize(const Node& n);
// The node's rect in its own local coordinates (origin at its pivot).
Rect localRect(const Node& n);
// Where the node's pivot sits in its parent's local coordinates (Unity's localPosition).
Vec2 localPosition(const Node& n);
void setLocalPosition(Node& n, Vec2 p);
// Transform from the node's local coordinates to canvas space.
Affine localToCanvas(const Node& n);
Affine canvasToScreen(const World& w);
Affine localToScreen(const Node& n);
// localToScreen for many nodes of a tree that does not change meanwhile (one pass of a phase):
// each ancestor's place is composed once and shared by the nodes below it (the squares of one
// block, the cells of one board). The results are localToScreen's to the bit: the same
// operations in the same order. Make one per pass; it holds no tree state after the pass.
class TransformMemo {
 public:
  Affine localToScreen(const Node& n);

 private:
  struct Frame {
    const Node* node = nullptr;
    Affine toCanvas;
    Vec2 size, origin;  // the node's rect size and the corner of its local rect
  };
  const Frame& frameOf(const Node& n);
  static constexpr size_t kSlots = 64;
  Frame slots_[kSlots];
};
// Axis-aligned bounds of the node's rect on screen, in pixels.
Rect screenRect(const Node& n);
// Does a screen point fall inside the node's (possibly rotated or scaled) rect?
bool containsScreenPoint(const Node& n, Vec2 screenPoint);

// Game camera.
Vec2 worldToScreen(const World& w, Vec3 world);
Vec3 screenToWorld(const World& w, Vec2 screen, float depth = 0);
// The world position of the node's pivot, and moving the node so its pivot lands there.
Vec3 worldPosition(const Node& n);
void setWorldPosition(Node& n, Vec3 world);
// Screen pixels per world unit.
float pixelsPerWorldUnit(const World& w);

}  // namespace layout
}  // namespace nf
