// The walk shared by the scene renderer, the pointer router and the button finder: every graphic
// of the active node trees in drawing order (sibling order; SortOrder layers after the tree, by
// order), with its screen transform, the clip of the masks above it, the alpha of its groups and
// whether the pointer may hit it. Layout is computed once per node on the way down.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"

namespace nf {

struct UiItem {
  Graphic* graphic = nullptr;
  Node* node = nullptr;
  GraphicContext ctx;     // transform, local rect, group alpha
  Rect screenRect;        // axis-aligned screen bounds of the node's rect
  bool clipped = false;   // a mask above it clips it to `clip`
  Rect clip;              // intersection of the masks' screen rects
  bool rounded = false;   // the innermost clipping mask is a rounded rect
  Rect roundRect;         // its screen rect
  float roundRadius = 0;  // its corner radius in pixels
  bool raycastable = false;  // raycast target, receiver on, groups block raycasts
  int layer = 0;             // 0 for the tree, then one per SortOrder layer in drawing order
  int layerOrder = 0;        // the SortOrder's order (0 for the tree)
};

// Every graphic under the world's scene root, then under its persistent root.
void collectUi(World& world, std::vector<UiItem>& out);
// Only the raycastable items of collectUi(world), in the same order, without their screen bounds
// and pixel scale: raycastItems over them finds the same item, for less work.
void collectRaycastTargets(World& world, std::vector<UiItem>& out);
// Every graphic under one node (with its real position on screen).
void collectUi(Node& under, std::vector<UiItem>& out);

// Is the screen point inside the item's (possibly rotated) rect and inside its clips?
bool itemContains(const UiItem& item, Vec2 screenPoint);
// Topmost raycastable item under the point, or null.
const UiItem* raycastItems(const std::vector<UiItem>& items, Vec2 screenPoint);

// Node-local transforms computed from the rect transform alone (what Layout.h computes, without
// walking up to the root for every node).
struct NodeFrame {
  Affine toScreen;
  Vec2 size;
  Rect localRect;
};
NodeFrame rootFrame(const World& w, const Node& root);
NodeFrame childFrame(const NodeFrame& parent, const Node& child);
// Frame of any node, walking up once.
NodeFrame frameOf(const Node& n);

}  // namespace nf
