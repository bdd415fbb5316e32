// Nodes of the scene tree: name, tag, active flags, children owned by their parent, sibling
// (drawing) order, and a rect transform laid out like a UI canvas (anchors, pivot, anchored
// position, size, scale). Canvas space is y-up in reference units; see Layout.h for screen and
// world conversions.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace nf {

class Component;
class World;

// Whether a component is a T (dynamic_cast<T*> would not give null), remembered per dynamic
// type: asking is a table look-up instead of a walk of the class hierarchy. `C` is Component;
// it is a parameter only so that this header needs Component's definition where it is used.
template <class T, class C>
bool isKind(const C& c) {
  struct Slot {
    const std::type_info* type = nullptr;
    bool is = false;
  };
  static Slot slots[32];
  const std::type_info* type = &typeid(c);
  Slot& slot = slots[(reinterpret_cast<uintptr_t>(type) >> 4) & 31];
  if (slot.type != type) slot = {type, dynamic_cast<const T*>(&c) != nullptr};
  return slot.is;
}

class Node : public Tracked {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  // Identity
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }

  // Hierarchy. Children are owned; everybody else holds a Handle<Node>.
  Node* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  Node* addChild(std::unique_ptr<Node> child);
  Node* createChild(std::string name);
  // Moves this node under another parent (null is not allowed: use detach). With keepWorld the
  // node keeps its place on screen, otherwise it keeps its local layout values.
  void setParent(Node* newParent, bool keepWorld = false);
  std::unique_ptr<Node> detach();
  // Direct child by exact name, or a slash-separated path of names below this node.
  Node* findChild(std::string_view name) const;
  Node* find(std::string_view path) const;
  // First node in the subtree (pre-order, this one included) with that name.
  Node* findDeep(std::string_view name);
  bool isDescendantOf(const Node* ancestor) const;
  std::string path() const;

  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  void setAsFirstSibling();

  // Activity
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Components
  template <class T, class... A>
  T* addComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    attachComponent(std::move(c));
    return raw;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (isKind<T>(*c)) return dynamic_cast<T*>(c.get());
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (isKind<T>(*c)) out.push_back(dynamic_cast<T*>(c.get()));
    for (auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  void attachComponent(std::unique_ptr<Component> c);

  // Destruction is deferred to the end of the frame (the node stays usable until then).
  void destroy();
  bool destroyPending() const { return destroyPending_; }

  // A deep copy: children and every component that can clone itself. The copy is detached.
  std::unique_ptr<Node> clone() const;

  // Rect transform (canvas units, y up). The size of the rect is the anchored span of the
  // parent plus sizeDelta; the pivot sits at the anchor reference point plus anchoredPosition.
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  float positionZ = 0;
  Vec2 sizeDelta{100, 100};
  Vec3 localScale{1, 1, 1};
  float rotationZ = 0;  // degrees, counter-clockwise
  bool layoutDirty = true;  // set by the layout helpers for the renderer's dirty tracking

  // Convenience for the frequent cases.
  void setAnchors(Vec2 min, Vec2 max) { anchorMin = min, anchorMax = max; }
  void stretchToParent() { anchorMin = {0, 0}, anchorMax = {1, 1}, sizeDelta = {0, 0}, anchoredPosition = {0, 0}; }
  void setSize(float w, float h) { sizeDelta = {w, h}; }

  // The world this node lives in, or null while detached.
  World* world() const { return world_; }
  bool isWorldRoot() const { return worldRoot_; }

 private:
  friend class World;
  void refreshActive(bool notify);
  void setWorldRecursive(World* w);
  void collectForDestroy(std::vector<Node*>& out);

  std::string name_, tag_ = "Untagged";
  Node* parent_ = nullptr;
  World* world_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool worldRoot_ = false;
  bool destroyedFlushing_ = false;  // being destroyed: counts as inactive
};

}  // namespace nf
