// Anchored-rect layout, computed on demand from the root down.
#include "engine/scene/Layout.h"

#include <algorithm>
#include <cstdint>

#include "engine/scene/World.h"

namespace nf::layout {
namespace {
// Derives each node's rect and transform from its ancestors on demand; only a TransformMemo keeps
// results between calls. Sizes and anchor points follow from the parent's rect, localToCanvas
// composes them into one transform, and canvasToScreen turns that into pixels. The climb ends at
// the canvas size, which is the screen divided by its scale, or a fixed size for a tree without a
// world. The anchor and size formulas are written out again in localToCanvas and the memo, so a
// change to one must be made in all.
Vec2 canvasSize(const World* w) {
  if (!w) return {1080, 1920};
  const auto& s = w->screen();
  float k = s.canvasScale > 0 ? s.canvasScale : 1;
  return {s.size.x / k, s.size.y / k};
}

// Calls rectSize on the parent, which calls back here, so one query climbs to the top of the tree.
Vec2 parentSize(const Node& n) {
  if (const Node* p = n.parent()) return rectSize(*p);
  return canvasSize(n.world());
}
// The parent's corner as seen from its pivot: a 200 x 100 parent with a centred pivot gives {-100,
// -50}.
Vec2 parentOrigin(const Node& n) {
  if (const Node* p = n.parent()) {
    Rect r = localRect(*p);
    return {r.x, r.y};
  }
  return {0, 0};
}
// With anchors at one point the pivot drops out. With a stretch from 0 to 1 it picks the place
// inside the span: pivot 0.5 in a 200 wide parent starting at -100 gives 0.
Vec2 anchorReference(const Node& n) {
  Vec2 ps = parentSize(n), po = parentOrigin(n);
  return {po.x + ps.x * lerp(n.anchorMin.x, n.anchorMax.x, n.pivot.x),
          po.y + ps.y * lerp(n.anchorMin.y, n.anchorMax.y, n.pivot.y)};
}
// Applied to a point from right to left: scale, then rotation, then the move, so the pivot stays
// fixed while the node turns or grows.
Affine localToParent(const Node& n) {
  Vec2 p = localPosition(n);
  Affine t = Affine::translate(p);
  if (n.rotationZ != 0) t = t * Affine::rotate(n.rotationZ);
  return t * Affine::scale(n.localScale.x, n.localScale.y);
}
// The same, given the parent's rect size and the origin of its local rect.
Affine localToParent(const Node& m, Vec2 ps, Vec2 po) {
  Vec2 pos{po.x + ps.x * lerp(m.anchorMin.x, m.anchorMax.x, m.pivot.x) + m.anchoredPosition.x,
           po.y + ps.y * lerp(m.anchorMin.y, m.anchorMax.y, m.pivot.y) + m.anchoredPosition.y};
  Affine local = Affine::translate(pos);
  if (m.rotationZ != 0) local = local * Affine::rotate(m.rotationZ);
  return local * Affine::scale(m.localScale.x, m.localScale.y);
}
}  // namespace

// Anchors 0 to 1 with a sizeDelta of -20 in a 200 wide parent give 180. The world root ignores its
// own fields and fills the canvas.
Vec2 rectSize(const Node& n) {
  if (n.isWorldRoot()) return canvasSize(n.world());
  Vec2 ps = parentSize(n);
  return {(n.anchorMax.x - n.anchorMin.x) * ps.x + n.sizeDelta.x, (n.anchorMax.y - n.anchorMin.y) * ps.y + n.sizeDelta.y};
}

Rect localRect(const Node& n) {
  Vec2 s = rectSize(n);
  return {-n.pivot.x * s.x, -n.pivot.y * s.y, s.x, s.y};
}

Vec2 localPosition(const Node& n) {
  if (n.isWorldRoot()) return {0, 0};
  return anchorReference(n) + n.anchoredPosition;
}

// The inverse of localPosition: only anchoredPosition changes, so anchors and size keep their
// values.
void setLocalPosition(Node& n, Vec2 p) {
  if (n.isWorldRoot()) return;
  n.anchoredPosition = p - anchorReference(n);
  n.layoutDirty = true;
}

Affine localToCanvas(const Node& n) {
  if (n.isWorldRoot()) return {};
  // The chain up to the root, then places from the top down: a node's place depends on its
  // parent's size, which depends on the grandparent's..., so each size is computed once here
  // instead of once per descendant (the same arithmetic as the recursive definition).
  constexpr int kMaxDepth = 64;
  const Node* chain[kMaxDepth];
  int depth = 0;
  for (const Node* m = &n; m && !m->isWorldRoot(); m = m->parent()) {
    if (depth == kMaxDepth) {  // deeper than any screen: the plain recursion
      Affine local = localToParent(n);
      if (const Node* p = n.parent()) return localToCanvas(*p) * local;
      return local;
    }
    chain[depth++] = m;
  }
  // depth is at least 1 here, since the world root has already returned.
  const Node* top = chain[depth - 1];
  const Node* above = top->parent();
  Vec2 ps = parentSize(*top), po = parentOrigin(*top);
  Affine t;
  for (int i = depth - 1; i >= 0; --i) {
    const Node& m = *chain[i];
    const Affine local = localToParent(m, ps, po);
    // A detached top node starts from its own transform; under a world root, t is still the
    // identity, which is the root's own transform.
    t = (i == depth - 1 && !above) ? local : t * local;
    // ps becomes this node's size, ready for the child in the next round. po is worked out from
    // the new ps, so these two lines cannot be swapped.
    ps = {(m.anchorMax.x - m.anchorMin.x) * ps.x + m.sizeDelta.x, (m.anchorMax.y - m.anchorMin.y) * ps.y + m.sizeDelta.y};
    po = {-m.pivot.x * ps.x, -m.pivot.y * ps.y};
  }
  return t;
}

Affine canvasToScreen(const World& w) {
  const auto& s = w.screen();
  float k = s.canvasScale > 0 ? s.canvasScale : 1;
  // Flips y: canvas 0 lands on the bottom edge. At scale 2 and a height of 1920, canvas {100, 100}
  // becomes {200, 1720}.
  return {k, 0, 0, -k, 0, s.size.y};
}

// Without a world there is no screen, so the result stays in canvas units.
Affine localToScreen(const Node& n) {
  if (!n.world()) return localToCanvas(n);
  return canvasToScreen(*n.world()) * localToCanvas(n);
}

const TransformMemo::Frame& TransformMemo::frameOf(const Node& n) {
  // Nodes whose addresses share a slot simply replace each other, which costs a recomputation and
  // not a wrong result.
  Frame& slot = slots_[(reinterpret_cast<uintptr_t>(&n) >> 4) % kSlots];
  if (slot.node == &n) return slot;
  Frame f;
  f.node = &n;
  const Node* p = n.parent();
  if (!p || p->isWorldRoot()) {
    f.toCanvas = localToCanvas(n);
    f.size = rectSize(n);
  } else {
    // localToCanvas(n) is localToCanvas(parent) composed with n's place in the parent's rect,
    // and n's size follows from the parent's as rectSize has it.
    const Frame up = frameOf(*p);
    f.toCanvas = up.toCanvas * localToParent(n, up.size, up.origin);
    f.size = {(n.anchorMax.x - n.anchorMin.x) * up.size.x + n.sizeDelta.x,
              (n.anchorMax.y - n.anchorMin.y) * up.size.y + n.sizeDelta.y};
  }
  f.origin = {-n.pivot.x * f.size.x, -n.pivot.y * f.size.y};
  // Stored after the recursion, because an ancestor may have used this same slot. The returned
  // reference is good only until another node takes the slot, which is why the parent's frame is
  // copied above.
  slot = f;
  return slot;
}

Affine TransformMemo::localToScreen(const Node& n) {
  if (!n.world() || n.isWorldRoot()) return layout::localToScreen(n);
  return canvasToScreen(*n.world()) * frameOf(n).toCanvas;
}

Rect screenRect(const Node& n) {
  Affine t = localToScreen(n);
  Rect r = localRect(n);
  // All four corners are needed: the y flip swaps top and bottom, and a rotation can make any
  // corner the extreme one.
  Vec2 c[4] = {t.apply({r.x, r.y}), t.apply({r.right(), r.y}), t.apply({r.x, r.bottom()}), t.apply({r.right(), r.bottom()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool containsScreenPoint(const Node& n, Vec2 screenPoint) {
  // The point is taken into the node's own coordinates, where the rect is upright even if the node
  // is rotated. Points on the edges count as inside.
  Vec2 local = localToScreen(n).inverse().apply(screenPoint);
  Rect r = localRect(n);
  return local.x >= r.x && local.x <= r.right() && local.y >= r.y && local.y <= r.bottom();
}

float pixelsPerWorldUnit(const World& w) { return w.screen().size.y / kCameraWorldHeight; }

// On a 1080 x 1920 screen a unit is 192 pixels, so world {1, 2} lands on {732, 576}.
Vec2 worldToScreen(const World& w, Vec3 world) {
  float k = pixelsPerWorldUnit(w);
  return {w.screen().size.x / 2 + world.x * k, w.screen().size.y / 2 - world.y * k};
}

Vec3 screenToWorld(const World& w, Vec2 screen, float depth) {
  float k = pixelsPerWorldUnit(w);
  return {(screen.x - w.screen().size.x / 2) / k, (w.screen().size.y / 2 - screen.y) / k, depth};
}

Vec3 worldPosition(const Node& n) {
  Affine t = localToScreen(n);
  if (!n.world()) return {t.tx, t.ty, n.positionZ};
  Vec3 w = screenToWorld(*n.world(), {t.tx, t.ty});
  w.z = n.positionZ;
  return w;
}

void setWorldPosition(Node& n, Vec3 world) {
  if (!n.world() || !n.parent()) return;
  Vec2 screen = worldToScreen(*n.world(), world);
  // The parent's transform is used because setLocalPosition expects the parent's coordinates.
  Affine parentToScreen = localToScreen(*n.parent());
  setLocalPosition(n, parentToScreen.inverse().apply(screen));
  n.positionZ = world.z;
}

}  // namespace nf::layout
