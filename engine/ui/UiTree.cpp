// The drawing-order walk: layout on the way down, masks, groups, receivers and SortOrder layers.
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/Layout.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/SortOrder.h"

namespace nf {
namespace {

// Flattens node trees into a list of UiItems in drawing order and hit-tests points against that
// list. walkWorld and the single-node collectUi seed a State with a frame and inherited values,
// and Walker::visit carries it down by value, so a node's changes reach its descendants but not
// its siblings. Subtrees with an overriding SortOrder are parked in `deferred` until flushLayers,
// which has to run after the last visit or they would be missing from the list. raycastItems then
// reads the finished list backwards, so append order is what decides which item is on top.
Rect aabb(const Affine& t, const Rect& r) {
  Vec2 c[4] = {t.apply({r.x, r.y}), t.apply({r.right(), r.y}), t.apply({r.x, r.bottom()}), t.apply({r.right(), r.bottom()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

// What a component is to the walk, found once per component type (dynamic_cast is slow, and
// the walk meets every component of the tree in every frame and for every pointer event).
enum Role : uint8_t { kGraphic = 1, kGroup = 2, kReceiver = 4, kMask = 8, kSortOrder = 16 };

// Looks in the direct-mapped table, then in the map, and runs the casts only for a type seen for
// the first time. The result is a bit set, since one type may match several roles.
uint8_t roleOf(const Component& c) {
  // A small direct-mapped table in front of the map: a screen has a few dozen types.
  struct Slot {
    const std::type_info* type = nullptr;
    uint8_t role = 0;
  };
  static Slot recent[64];
  static std::unordered_map<const std::type_info*, uint8_t> known;
  const std::type_info* type = &typeid(c);
  // Dropping the low four bits, which alignment leaves mostly equal, spreads the types over the
  // slots: address 0x1230 gives 0x123 = 291, and 291 & 63 = 35. Two types may share a slot, so the
  // full pointer is compared before the role is used, and a collision costs just a map lookup.
  Slot& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) & 63];
  if (slot.type == type) return slot.role;
  auto it = known.find(type);
  if (it != known.end()) {
    slot = {type, it->second};
    return it->second;
  }
  uint8_t role = 0;
  if (dynamic_cast<const Graphic*>(&c)) role |= kGraphic;
  if (dynamic_cast<const CanvasGroup*>(&c)) role |= kGroup;
  if (dynamic_cast<const PointerReceiver*>(&c)) role |= kReceiver;
  if (dynamic_cast<const Mask*>(&c)) role |= kMask;
  if (dynamic_cast<const SortOrder*>(&c)) role |= kSortOrder;
  known.emplace(type, role);
  slot = {type, role};
  return role;
}

// The first component of the node with the role, as its type (every role's type derives
// from Component alone, so the static cast is the dynamic one).
template <class T>
T* firstWithRole(const Node& n, uint8_t role) {
  for (auto& c : n.components())
    if (roleOf(*c) & role) return static_cast<T*>(c.get());
  return nullptr;
}

// What a node inherits from above. It is copied for each child and into each Deferred, so a parked
// subtree keeps the frame, alpha and clip of its place in the tree.
struct State {
  NodeFrame frame;
  float alpha = 1;
  bool clipped = false;
  Rect clip;
  bool rounded = false;
  Rect roundRect;
  float roundRadius = 0;
  bool receiving = true;
  bool blocks = true;
};

struct Deferred {
  Node* node;
  State state;
  int order;
  int seq;
};

struct Walker {
  std::vector<UiItem>& out;
  std::vector<Deferred> deferred;
  int seq = 0;
  int layer = 0;
  int layerOrder = 0;
  double time = 0;
  // Only what a raycast can hit, without what drawing needs (screen bounds, pixel scale).
  bool raycastOnly = false;

  void visit(Node& n, State st, bool isLayerRoot) {
    if (!n.activeSelf()) return;
    const auto& comps = n.components();
    // Each component's role, looked up once (most nodes have a handful of components).
    constexpr size_t kKept = 16;
    uint8_t kept[kKept];
    uint8_t roles = 0;
    for (size_t i = 0; i < comps.size(); ++i) {
      const uint8_t r = roleOf(*comps[i]);
      if (i < kKept) kept[i] = r;
      roles |= r;
    }
    // Components past the first sixteen have no kept role and go through roleOf again, which by
    // now finds their type cached.
    auto roleAt = [&](size_t i) { return i < kKept ? kept[i] : roleOf(*comps[i]); };
    // Parks the whole subtree before any of it is emitted. `st` is saved before this node's own
    // groups, receivers and mask are applied, because the later visit applies them; saving it
    // afterwards would count the group alpha twice. With isLayerRoot set this test is skipped,
    // otherwise a parked node would be parked again forever.
    if (!isLayerRoot && (roles & kSortOrder)) {
      if (auto* so = firstWithRole<SortOrder>(n, kSortOrder); so->enabled() && so->overrideSorting) {
        deferred.push_back({&n, st, so->order, seq++});
        return;
      }
    }
    const Graphic* maskHidden = nullptr;
    // Groups and receivers apply to the node itself and below.
    if (roles & (kGroup | kReceiver)) {
      for (size_t i = 0; i < comps.size(); ++i) {
        const uint8_t role = roleAt(i);
        Component* c = comps[i].get();
        if (role & kGroup) {
          auto* g = static_cast<CanvasGroup*>(c);
          if (!g->enabled()) continue;
          // Alphas multiply down the tree: a 0.5 group inside a 0.5 group gives 0.25, while one
          // that ignores its parents restarts at its own 0.5.
          st.alpha = g->ignoreParentGroups ? g->alpha : st.alpha * g->alpha;
          st.blocks = g->ignoreParentGroups ? g->blocksRaycasts : st.blocks && g->blocksRaycasts;
        } else if (role & kReceiver) {
          // Nothing further down sets this back to true, not even a group that ignores its
          // parents.
          if (!c->enabled()) st.receiving = false;
        }
      }
    }
    Mask* mask = (roles & kMask) ? firstWithRole<Mask>(n, kMask) : nullptr;
    if (mask && !mask->enabled()) mask = nullptr;
    // Hides just the first graphic of the node; its other graphics are still emitted, and the mask
    // clips the children either way.
    if (mask && !mask->showMaskGraphic) maskHidden = firstWithRole<Graphic>(n, kGraphic);

    if (roles & kGraphic) {
      for (size_t i = 0; i < comps.size(); ++i) {
        if (!(roleAt(i) & kGraphic)) continue;
        auto* g = static_cast<Graphic*>(comps[i].get());
        if (!g->enabled() || g == maskHidden) continue;
        const bool raycastable = g->raycastTarget && st.receiving && st.blocks;
        if (raycastOnly && !raycastable) continue;
        UiItem it;
        it.graphic = g;
        it.node = &n;
        it.ctx.toScreen = st.frame.toScreen;
        it.ctx.localRect = st.frame.localRect;
        it.ctx.alpha = st.alpha;
        it.ctx.time = time;
        if (!raycastOnly) {
          const Affine& t = st.frame.toScreen;
          // The square root of the determinant is the mean scale and does not change with
          // rotation: scales of 2 and 8 give 4.
          it.ctx.pixelScale = std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
          it.screenRect = aabb(t, st.frame.localRect);
        }
        it.clipped = st.clipped;
        it.clip = st.clip;
        it.rounded = st.rounded;
        it.roundRect = st.roundRect;
        it.roundRadius = st.roundRadius;
        it.raycastable = raycastable;
        it.layer = layer;
        it.layerOrder = layerOrder;
        out.push_back(it);
      }
    }
    // Runs after the node's own graphics were emitted, so a mask clips its descendants and not the
    // node it sits on.
    if (mask) {
      Rect r = aabb(st.frame.toScreen, st.frame.localRect);
      st.clip = st.clipped ? st.clip.intersect(r) : r;
      st.clipped = true;
      float radius = mask->cornerRadius;
      // A negative radius means that the corner comes from the node's Image: the sprite's own
      // radius for a rounded rect, half the shorter side for a circle (80 x 60 gives 30), and
      // square corners otherwise.
      if (radius < 0) {
        radius = 0;
        if (auto* img = n.getComponent<Image>(); img && img->sprite.shape == SpriteShape::RoundedRect) radius = img->sprite.cornerRadius;
        if (auto* img = n.getComponent<Image>(); img && img->sprite.shape == SpriteShape::Circle)
          radius = std::min(st.frame.size.x, st.frame.size.y) / 2;
      }
      float px = radius * std::sqrt(std::fabs(st.frame.toScreen.a * st.frame.toScreen.d));
      if (px > 0.5f) {
        st.rounded = true;
        st.roundRect = r;
        st.roundRadius = px;
      } else {
        st.rounded = false;
      }
    }
    for (size_t i = 0; i < n.childCount(); ++i) {
      Node* ch = n.child(i);
      if (!ch->activeSelf()) continue;  // about half the nodes of a screen: no frame for them
      State cs = st;
      cs.frame = childFrame(st.frame, *ch);
      visit(*ch, cs, false);
    }
  }

  // Visits the parked subtrees by ascending order, ties in the order they were met: orders 5, 2, 5
  // run as 2, first 5, second 5. A subtree may park further ones while it is visited; they join
  // the choice for the next round, so the minimum is searched anew each time.
  void flushLayers() {
    while (!deferred.empty()) {
      auto best = std::min_element(deferred.begin(), deferred.end(), [](const Deferred& a, const Deferred& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
      });
      // Copied out before the erase, since visit may push to `deferred` and move its elements.
      Deferred d = *best;
      deferred.erase(best);
      ++layer;
      layerOrder = d.order;
      visit(*d.node, d.state, true);
    }
  }
};

}  // namespace

NodeFrame rootFrame(const World& w, const Node& root) {
  NodeFrame f;
  f.size = layout::rectSize(root);
  f.localRect = layout::localRect(root);
  f.toScreen = layout::localToScreen(root);
  (void)w;
  return f;
}

// Derives a child's frame from its parent's alone, so the parent's must be ready first. With a
// parent 200 wide, anchors 0 to 1 and a sizeDelta of -20, the width is 180; at pivot 0.5 the local
// rect starts at -90.
NodeFrame childFrame(const NodeFrame& parent, const Node& n) {
  NodeFrame f;
  Vec2 ps = parent.size;
  f.size = {(n.anchorMax.x - n.anchorMin.x) * ps.x + n.sizeDelta.x, (n.anchorMax.y - n.anchorMin.y) * ps.y + n.sizeDelta.y};
  f.localRect = {-n.pivot.x * f.size.x, -n.pivot.y * f.size.y, f.size.x, f.size.y};
  Vec2 p{parent.localRect.x + ps.x * lerp(n.anchorMin.x, n.anchorMax.x, n.pivot.x) + n.anchoredPosition.x,
         parent.localRect.y + ps.y * lerp(n.anchorMin.y, n.anchorMax.y, n.pivot.y) + n.anchoredPosition.y};
  // Scale acts first, then rotation, then the move. The local origin is the pivot, so the node
  // turns and scales about it.
  Affine t = Affine::translate(p);
  if (n.rotationZ != 0) t = t * Affine::rotate(n.rotationZ);
  t = t * Affine::scale(n.localScale.x, n.localScale.y);
  f.toScreen = parent.toScreen * t;
  return f;
}

NodeFrame frameOf(const Node& n) {
  NodeFrame f;
  f.size = layout::rectSize(n);
  f.localRect = layout::localRect(n);
  f.toScreen = layout::localToScreen(n);
  return f;
}

namespace {
// Inherited state of a node: groups and receivers of its ancestors, and their masks.
State inheritedState(Node& under) {
  State st;
  std::vector<Node*> chain;
  for (Node* p = under.parent(); p; p = p->parent()) chain.push_back(p);
  // Root first, as in the walk: a group that ignores its parents must override what lies above it
  // and still be multiplied by the groups below. `under` itself is not in the chain because visit
  // applies its components.
  std::reverse(chain.begin(), chain.end());
  for (Node* p : chain) {
    for (auto& c : p->components()) {
      if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) {
        st.alpha = g->ignoreParentGroups ? g->alpha : st.alpha * g->alpha;
        st.blocks = g->ignoreParentGroups ? g->blocksRaycasts : st.blocks && g->blocksRaycasts;
      } else if (auto* r = dynamic_cast<PointerReceiver*>(c.get()); r && !r->enabled()) {
        st.receiving = false;
      }
    }
    if (auto* m = p->getComponent<Mask>(); m && m->enabled()) {
      Rect r = layout::screenRect(*p);
      st.clip = st.clipped ? st.clip.intersect(r) : r;
      st.clipped = true;
    }
  }
  st.frame = frameOf(under);
  return st;
}
}  // namespace

namespace {
void walkWorld(World& world, std::vector<UiItem>& out, bool raycastOnly) {
  out.clear();
  // One walker serves both roots, so their SortOrder layers are sorted together and come after
  // both trees.
  Walker w{out};
  w.raycastOnly = raycastOnly;
  w.time = world.clock().time();
  for (Node* r : {&world.root(), &world.persistentRoot()}) {
    State st;
    st.frame = rootFrame(world, *r);
    w.visit(*r, st, true);
  }
  w.flushLayers();
}
}  // namespace

void collectUi(World& world, std::vector<UiItem>& out) { walkWorld(world, out, false); }
void collectRaycastTargets(World& world, std::vector<UiItem>& out) { walkWorld(world, out, true); }

void collectUi(Node& under, std::vector<UiItem>& out) {
  out.clear();
  // Checked here because visit tests just the node's own active flag, not its ancestors'.
  if (!under.activeInHierarchy()) return;
  Walker w{out};
  if (World* wd = under.world()) w.time = wd->clock().time();
  // Passing true keeps a SortOrder on `under` itself from parking it, so its items stay in layer
  // 0.
  w.visit(under, inheritedState(under), true);
  w.flushLayers();
}

bool itemContains(const UiItem& item, Vec2 p) {
  if (item.clipped && !item.clip.contains(p)) return false;
  if (item.rounded) {
    const Rect& r = item.roundRect;
    // Capped at half the shorter side so that the lower bounds of the clamps below do not pass the
    // upper ones.
    float rad = std::min(item.roundRadius, std::min(r.w, r.h) / 2);
    // Finds the nearest point of the rect shrunk by the radius; the distance to it decides the
    // corners. In a 100 x 50 rect at the origin with radius 10, point (2, 2) is nearest to (10,
    // 10), and 64 + 64 exceeds 100, so it is outside.
    float cx = std::clamp(p.x, r.x + rad, r.right() - rad), cy = std::clamp(p.y, r.y + rad, r.bottom() - rad);
    float dx = p.x - cx, dy = p.y - cy;
    if (dx * dx + dy * dy > rad * rad) return false;
  }
  const Affine& t = item.ctx.toScreen;
  // Tested before inverse(), which needs a non-zero determinant.
  if (std::fabs(t.a * t.d - t.b * t.c) < 1e-9f) return false;  // scaled to nothing
  Vec2 local = t.inverse().apply(p);
  const Rect& r = item.ctx.localRect;
  return local.x >= r.x && local.x <= r.right() && local.y >= r.y && local.y <= r.bottom();
}

// The result points into `items`, so it is valid only until that vector changes.
const UiItem* raycastItems(const std::vector<UiItem>& items, Vec2 p) {
  for (size_t i = items.size(); i-- > 0;) {
    const UiItem& it = items[i];
    if (it.raycastable && itemContains(it, p)) return &it;
  }
  return nullptr;
}

}  // namespace nf
