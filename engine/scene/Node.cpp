// Node hierarchy, activation and the lifecycle calls it triggers.
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/Layout.h"
#include "engine/scene/World.h"

namespace nf {

// Keeps ownership, back pointers and active state of the tree in step. addChild and detach link
// and unlink nodes, and createChild, setParent and clone build on them. Both run refreshActive,
// which carries a change of the effective active flag down the subtree and reports it to the
// world. The world pointer is therefore set before that call when attaching and cleared after it
// when detaching.
Node::Node(std::string name) : name_(std::move(name)) {}
Node::~Node() = default;

Node* Node::addChild(std::unique_ptr<Node> child) {
  Node* raw = child.get();
  // A child that still has a parent is also owned by that parent's list. detach hands over that
  // ownership, and release drops the duplicate so the node is not deleted twice.
  if (raw->parent_) {
    auto keep = raw->detach();
    child.release();
    child = std::move(keep);
  }
  raw->parent_ = this;
  children_.push_back(std::move(child));
  raw->setWorldRecursive(world_);
  raw->refreshActive(true);
  if (world_) world_->touch();
  return raw;
}

Node* Node::createChild(std::string name) { return addChild(std::make_unique<Node>(std::move(name))); }

// The caller receives ownership, so dropping the result destroys the node. Null means there was no
// parent to detach from.
std::unique_ptr<Node> Node::detach() {
  if (!parent_) return nullptr;
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [this](auto& c) { return c.get() == this; });
  // Moved out first, so the erase removes an empty slot and not this node.
  std::unique_ptr<Node> self = std::move(*it);
  sib.erase(it);
  World* w = world_;
  parent_ = nullptr;
  // With no parent the node counts as inactive, and world_ is still set, so the world hears about
  // each node that was active.
  refreshActive(true);
  setWorldRecursive(nullptr);
  if (w) w->touch();
  return self;
}

void Node::setParent(Node* newParent, bool keepWorld) {
  // A node without a parent belongs to whoever holds its unique_ptr: use addChild for it.
  if (!parent_ || !newParent || newParent == parent_ || newParent == this || newParent->isDescendantOf(this)) return;
  // Measured while the old parent chain still exists; detach cuts it.
  Affine before = keepWorld ? layout::localToCanvas(*this) : Affine{};
  Vec2 scaleBefore = {before.scaleX(), before.scaleY()};
  auto self = detach();
  newParent->addChild(std::move(self));
  if (keepWorld) {
    Affine parentToCanvas = layout::localToCanvas(*newParent);
    Vec2 pivotCanvas = {before.tx, before.ty};
    layout::setLocalPosition(*this, parentToCanvas.inverse().apply(pivotCanvas));
    float ps = parentToCanvas.scaleX(), psy = parentToCanvas.scaleY();
    // The old canvas scale divided by the new parent's: 2 under a parent of 4 becomes 0.5. A
    // parent scale of zero is skipped, as it cannot be divided by.
    if (ps > 0 && psy > 0) localScale = {scaleBefore.x / ps, scaleBefore.y / psy, localScale.z};
  }
}

// With duplicate names, the first in sibling order wins.
Node* Node::findChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// Empty parts are skipped, so "/a//b" finds the same node as "a/b", and an empty path returns this
// node.
Node* Node::find(std::string_view path) const {
  const Node* n = this;
  while (!path.empty() && n) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty()) n = n->findChild(part);
    // Needed before the next line: npos + 1 wraps to 0, so nothing would be removed and the last
    // part would be looked up again.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Node*>(n);
}

Node* Node::findDeep(std::string_view name) {
  if (name_ == name) return this;
  for (auto& c : children_)
    if (Node* f = c->findDeep(name)) return f;
  return nullptr;
}

bool Node::isDescendantOf(const Node* ancestor) const {
  for (const Node* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

// The world root's name is left out: B under A under the root gives "A/B".
std::string Node::path() const {
  if (!parent_ || parent_->worldRoot_) return name_;
  return parent_->path() + "/" + name_;
}

int Node::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

// index is the position after the move. In A B C D, moving A to 2 leaves B C D and then inserts,
// giving B C A D. Out-of-range values are clamped to the ends.
void Node::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  int from = siblingIndex();
  index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (from == index) return;
  auto self = std::move(sib[from]);
  sib.erase(sib.begin() + from);
  sib.insert(sib.begin() + index, std::move(self));
  if (world_) world_->touch();
}

void Node::setAsLastSibling() {
  if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}
void Node::setAsFirstSibling() { setSiblingIndex(0); }

void Node::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive(true);
  if (world_) world_->touch();
}

void Node::refreshActive(bool notify) {
  bool now = activeSelf_ && (worldRoot_ || (parent_ && parent_->activeInHierarchy_)) && !destroyedFlushing_;
  // An unchanged flag ends the walk, since the children depend on this node only through it.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (notify && world_) {
    if (now)
      world_->nodeEnabled(this);
    else
      world_->nodeDisabled(this);
  }
  // Walk a snapshot: lifecycle calls may add or remove children; new children were already
  // brought up to date when they were added.
  std::vector<Handle<Node>> kids;
  kids.reserve(children_.size());
  for (auto& c : children_) kids.emplace_back(c.get());
  // The handle comes back null for a child destroyed meanwhile, and the parent check skips one
  // that was moved elsewhere.
  for (auto& h : kids)
    if (Node* c = h.get(); c && c->parent_ == this) c->refreshActive(notify);
}

void Node::setWorldRecursive(World* w) {
  world_ = w;
  for (auto& c : children_) c->setWorldRecursive(w);
}

// node_ is set before the world is told, so lifecycle code can reach its node. On a detached or
// inactive node the component is only stored.
void Node::attachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->node_ = this;
  components_.push_back(std::move(c));
  if (world_ && activeInHierarchy_) world_->componentAttached(raw);
}

// The flag makes repeated calls harmless; on a detached node it is all that changes.
void Node::destroy() {
  if (destroyPending_) return;
  destroyPending_ = true;
  if (world_) world_->markDestroy(this);
}

// Components whose clone returns null are left out. The copy has neither parent nor world, so its
// nodes stay inactive and the world is not notified while it is built.
std::unique_ptr<Node> Node::clone() const {
  auto copy = std::make_unique<Node>(name_);
  copy->tag_ = tag_;
  copy->activeSelf_ = activeSelf_;
  copy->anchorMin = anchorMin, copy->anchorMax = anchorMax, copy->pivot = pivot;
  copy->anchoredPosition = anchoredPosition, copy->positionZ = positionZ;
  copy->sizeDelta = sizeDelta, copy->localScale = localScale, copy->rotationZ = rotationZ;
  for (auto& c : components_)
    if (auto cc = c->clone()) copy->attachComponent(std::move(cc));
  for (auto& ch : children_) copy->addChild(ch->clone());
  return copy;
}

}  // namespace nf
