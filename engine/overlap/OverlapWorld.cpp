// Broad phase, pair bookkeeping and event delivery of the overlap boxes.
#include "engine/overlap/OverlapWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Layout.h"

namespace nf {
namespace {
// Keeps a table of enabled boxes, a hash grid of the cells their screen bounds cover, and partner
// lists saying which boxes overlap now. OnEnable gives a box a slot; step then measures the live
// boxes, re-places the changed ones and compares their fresh neighbours with their old partners.
// Differences become queued events, which flush hands to the handlers once the tables are settled.
// OnDisable frees the slot and flushes the exits without waiting for a step. Slots are reused, so
// their indices must leave the grid and partner lists first.
constexpr const char* kHolderName = "[OverlapWorld]";

// Strict comparisons: a box ending at x = 45 does not overlap one starting at 45. An empty rect
// overlaps nothing.
bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom() && !a.empty() && !b.empty();
}
}  // namespace

OverlapWorld& OverlapWorld::of(World& w) {
  static Handle<OverlapWorld> cached;
  // The cached handle is shared by all worlds, so it counts only if it still resolves and belongs
  // to w; otherwise the holder is looked up by name before a new one is made.
  if (OverlapWorld* s = cached.get(); s && s->world() == &w) return *s;
  if (Node* holder = w.persistentRoot().findChild(kHolderName))
    if (auto* s = holder->getComponent<OverlapWorld>()) {
      cached = s;
      return *s;
    }
  Node* holder = w.persistentRoot().createChild(kHolderName);
  holder->setTag("HideInHierarchy");
  auto* s = holder->addComponent<OverlapWorld>();
  cached = s;
  return *s;
}

void OverlapWorld::Awake() {
  Handle<OverlapWorld> self(this);
  // Captures a handle instead of this, so a call arriving after the component is gone does
  // nothing.
  systemId_ = world()->addSystem(Phase::Overlap, [self](World&) {
    if (OverlapWorld* s = self.get()) s->step();
  });
}

void OverlapWorld::OnDestroy() {
  if (World* w = world()) w->removeSystem(systemId_);
}

void OverlapWorld::setCellSize(float px) {
  // The floor of 8 px keeps the division in place() away from zero and limits how many cells a box
  // can cover.
  cell_ = std::max(8.f, px);
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].placed) unplace(int(i));
  grid_.clear();
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].live) place(int(i));
}

// Each pair sits in the partner lists of both its boxes, hence the halving.
size_t OverlapWorld::pairCount() const {
  size_t n = 0;
  for (auto& e : entries_) n += e.partners.size();
  return n / 2;
}

void OverlapWorld::add(OverlapBox* box) {
  int i;
  if (!free_.empty()) {
    i = free_.back();
    free_.pop_back();
  } else {
    i = int(entries_.size());
    entries_.emplace_back();
    // seen_ runs parallel to entries_, so it grows with it; a reused slot keeps its old stamp.
    seen_.push_back(0);
  }
  Entry& e = entries_[size_t(i)];
  e = Entry{};
  e.box = box;
  e.node = box->node();
  e.live = true;
  e.moving = box->moving;
  // Empty bounds: the first step measures the box and tests it like one that moved.
  e.bounds = {};
  box->index_ = i;
  box->system_ = Handle<Component>(this);
  ++live_;
}

// Clearing index_ and system_ first makes a second call for the same box return at the range
// check.
void OverlapWorld::remove(OverlapBox* box) {
  int i = box->index_;
  box->index_ = -1;
  box->system_ = {};
  if (i < 0 || size_t(i) >= entries_.size() || !entries_[size_t(i)].live) return;
  Entry& e = entries_[size_t(i)];
  // A copy, because unlink erases from e.partners during the loop.
  std::vector<int> partners = e.partners;
  for (int p : partners) {
    unlink(i, p);
    queue(i, p, false);
  }
  if (e.placed) unplace(i);
  e.live = false;
  e.box = {};
  free_.push_back(i);
  --live_;
  // Exits go out before remove returns, unless a flush is already running further up the stack.
  flush();
}

std::vector<Node*> OverlapWorld::partnersOf(const OverlapBox* box) const {
  std::vector<Node*> out;
  int i = box->index_;
  if (i < 0 || size_t(i) >= entries_.size()) return out;
  for (int p : entries_[size_t(i)].partners)
    if (Node* n = entries_[size_t(p)].node.get()) out.push_back(n);
  return out;
}

// Records the range of cells touched, both ends included. With 96 px cells, a box from x = 90 to
// 135 covers columns 0 and 1. Empty bounds are never placed.
void OverlapWorld::place(int i) {
  Entry& e = entries_[size_t(i)];
  if (e.bounds.empty()) return;
  e.gx0 = int(std::floor(e.bounds.x / cell_));
  e.gy0 = int(std::floor(e.bounds.y / cell_));
  e.gx1 = int(std::floor(e.bounds.right() / cell_));
  e.gy1 = int(std::floor(e.bounds.bottom() / cell_));
  for (int y = e.gy0; y <= e.gy1; ++y)
    for (int x = e.gx0; x <= e.gx1; ++x) grid_[key(x, y)].push_back(i);
  e.placed = true;
}

// Works from the stored cell range, not from bounds or cell_, so it still finds the right cells
// after either has changed.
void OverlapWorld::unplace(int i) {
  Entry& e = entries_[size_t(i)];
  for (int y = e.gy0; y <= e.gy1; ++y)
    for (int x = e.gx0; x <= e.gx1; ++x) {
      auto it = grid_.find(key(x, y));
      if (it == grid_.end()) continue;
      auto& v = it->second;
      auto pos = std::find(v.begin(), v.end(), i);
      if (pos != v.end()) {
        *pos = v.back();
        v.pop_back();
      }
      if (v.empty()) grid_.erase(it);
    }
  e.placed = false;
}

void OverlapWorld::link(int a, int b) {
  entries_[size_t(a)].partners.push_back(b);
  entries_[size_t(b)].partners.push_back(a);
}

void OverlapWorld::unlink(int a, int b) {
  auto drop = [](std::vector<int>& v, int x) {
    auto pos = std::find(v.begin(), v.end(), x);
    if (pos != v.end()) v.erase(pos);
  };
  drop(entries_[size_t(a)].partners, b);
  drop(entries_[size_t(b)].partners, a);
}

void OverlapWorld::queue(int a, int b, bool enter) {
  // The moving side of a pair hears first, whichever box the step happened to test first.
  if (!entries_[size_t(a)].moving && entries_[size_t(b)].moving) std::swap(a, b);
  // Events hold node handles rather than slot indices, so they stay valid when a slot is freed and
  // reused before delivery.
  Handle<Node> na = entries_[size_t(a)].node, nb = entries_[size_t(b)].node;
  events_.push_back({na, nb, enter});
  events_.push_back({nb, na, enter});
}

void OverlapWorld::flush() {
  if (flushing_) return;  // the running flush picks up what handlers add
  flushing_ = true;
  for (size_t k = 0; k < events_.size(); ++k) {
    // Copied, and the loop goes by index, because a handler can queue more events and make events_
    // reallocate.
    Event ev = events_[k];
    Node* self = ev.self.get();
    Node* other = ev.other.get();
    if (!self || !other) continue;
    std::vector<Handle<Component>> handlers;
    for (auto& c : self->components())
      if (isKind<OverlapHandler>(*c)) handlers.emplace_back(c.get());
    // Handlers are held as handles since one call may destroy the next. Their enabled state is not
    // checked, so components on a node being switched off can still hear its exits.
    for (auto& h : handlers) {
      Component* c = h.get();
      if (!c || !ev.other.get()) continue;
      auto* oh = dynamic_cast<OverlapHandler*>(c);
      if (ev.enter)
        oh->OnOverlapEnter(other);
      else
        oh->OnOverlapExit(other);
    }
  }
  events_.clear();
  flushing_ = false;
}

void OverlapWorld::step() {
  tests_ = 0;
  // Measure every box; the ones whose bounds or state changed are re-tested. Nothing runs
  // between the measurements, so boxes share the transforms of the nodes above them.
  std::vector<int>& moved = moved_;
  moved.clear();
  layout::TransformMemo transforms;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.live) continue;
    OverlapBox* box = e.box.get();
    if (!box) continue;
    Node* n = box->node();
    Rect r = n ? box->measure(transforms.localToScreen(*n)) : Rect{};
    box->bounds_ = r;
    // A change of the moving flag alone also forces a re-test: when a box comes to rest on a still
    // one, the pair no longer counts and gets its exit.
    if (r == e.bounds && box->moving == e.moving) continue;
    if (e.placed) unplace(int(i));
    e.bounds = r;
    e.moving = box->moving;
    place(int(i));
    moved.push_back(int(i));
  }
  std::vector<int>& now = now_;
  // Starts only after every changed box is back in the grid, so two boxes that moved in the same
  // step meet at their new positions.
  for (int m : moved) {
    Entry& em = entries_[size_t(m)];
    if (!em.live) continue;
    // A fresh stamp marks the boxes already looked at for m, so a neighbour sharing several cells
    // is tested once. When the counter wraps to 0 the old marks are wiped, or they could match
    // again.
    ++stamp_;
    if (stamp_ == 0) {
      std::fill(seen_.begin(), seen_.end(), 0u);
      stamp_ = 1;
    }
    seen_[size_t(m)] = stamp_;
    now.clear();
    if (em.placed)
      for (int y = em.gy0; y <= em.gy1; ++y)
        for (int x = em.gx0; x <= em.gx1; ++x) {
          auto it = grid_.find(key(x, y));
          if (it == grid_.end()) continue;
          for (int c : it->second) {
            if (seen_[size_t(c)] == stamp_) continue;
            seen_[size_t(c)] = stamp_;
            Entry& ec = entries_[size_t(c)];
            if (!em.moving && !ec.moving) continue;
            // Two boxes on the same node do not report each other.
            if (ec.node == em.node) continue;
            ++tests_;
            if (overlaps(em.bounds, ec.bounds)) now.push_back(c);
          }
        }
    // Exits first, so a box sliding from one cell to the next reports leaving before arriving.
    std::vector<int> old = em.partners;
    for (int p : old)
      if (std::find(now.begin(), now.end(), p) == now.end()) {
        unlink(m, p);
        queue(m, p, false);
      }
    // Cell order depends on past removals; sorting makes enters follow slot order.
    std::sort(now.begin(), now.end());
    for (int c : now)
      if (std::find(em.partners.begin(), em.partners.end(), c) == em.partners.end()) {
        link(m, c);
        queue(m, c, true);
      }
  }
  // Handlers run only now because they may switch boxes on or off, which edits entries_ and could
  // invalidate the references used above.
  flush();
}

// --- OverlapBox ---

Rect OverlapBox::measure() const {
  Node* n = node();
  return n ? measure(layout::localToScreen(*n)) : Rect{};
}

// Takes the upright bounds of the four transformed corners, so a rotated box reports more than its
// own area: a 45 unit square turned by 45 degrees measures about 64 across at scale 1.
Rect OverlapBox::measure(const Affine& t) const {
  Vec2 h{size.x / 2, size.y / 2};
  Vec2 c[4] = {t.apply({offset.x - h.x, offset.y - h.y}), t.apply({offset.x + h.x, offset.y - h.y}),
               t.apply({offset.x - h.x, offset.y + h.y}), t.apply({offset.x + h.x, offset.y + h.y})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<Node*> OverlapBox::overlapping() const {
  if (auto* s = static_cast<OverlapWorld*>(system_.get())) return s->partnersOf(this);
  return {};
}

void OverlapBox::OnEnable() {
  if (World* w = world()) OverlapWorld::of(*w).add(this);
}

// Goes through the stored handle, so it does nothing if the service is gone or the box was never
// added.
void OverlapBox::OnDisable() {
  if (auto* s = static_cast<OverlapWorld*>(system_.get())) s->remove(this);
}

}  // namespace nf
