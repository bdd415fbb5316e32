// The frame loop and the lifecycle bookkeeping of every node and component.
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace nf {
namespace {
World* gCurrent = nullptr;
}

World* World::current() { return gCurrent; }
void World::setCurrent(World* w) { gCurrent = w; }

World::World() {
  root_ = std::make_unique<Node>("SceneRoot");
  persistent_ = std::make_unique<Node>("DontDestroyOnLoad");
  for (Node* r : {root_.get(), persistent_.get()}) {
    r->worldRoot_ = true;
    r->world_ = this;
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->pivot = {0, 0};
    r->sizeDelta = {0, 0};
    r->activeInHierarchy_ = true;
  }
  previousCurrent_ = gCurrent;
  gCurrent = this;
}

World::~World() {
  destroyNow(root_.get());
  destroyNow(persistent_.get());
  if (gCurrent == this) gCurrent = previousCurrent_;
}

Node* World::find(std::string_view path) {
  if (Node* n = root_->find(path); n && n != root_.get()) return n;
  if (Node* n = persistent_->find(path); n && n != persistent_.get()) return n;
  return nullptr;
}

int World::addSystem(Phase phase, System fn) {
  int id = nextSystemId_++;
  systems_.push_back({id, phase, std::move(fn)});
  return id;
}

void World::removeSystem(int id) {
  for (auto& s : systems_)
    if (s.id == id) s.fn = nullptr;
}

void World::step(double dt) {
  World* saved = gCurrent;
  gCurrent = this;
  inFrame_ = true;
  clock_.advance(dt);
  auto runSystems = [this](Phase p) {
    phase_ = p;
    for (size_t i = 0; i < systems_.size(); ++i)
      if (systems_[i].phase == p && systems_[i].fn) {
        System fn = systems_[i].fn;  // a system may add systems
        fn(*this);
      }
  };
  runSystems(Phase::Overlap);
  runSystems(Phase::Input);
  phase_ = Phase::Update;
  runStartAndUpdate();
  runSystems(Phase::Update);
  phase_ = Phase::Timers;
  routines_.tick();
  scheduler_.runDue(clock_.time());
  runSystems(Phase::Timers);
  runSystems(Phase::Tweens);
  runSystems(Phase::Render);
  phase_ = Phase::EndOfFrame;
  routines_.tickEndOfFrame();
  runSystems(Phase::EndOfFrame);
  phase_ = Phase::Destroy;
  flushDestroy();
  runSystems(Phase::Destroy);
  std::erase_if(systems_, [](const SystemEntry& s) { return !s.fn; });
  inFrame_ = false;
  gCurrent = saved ? saved : this;
}

void World::runStartAndUpdate() {
  // Start runs for every component that has not started (also those started by a Start),
  // then Update for the components present when updating began, in creation order.
  // A component can only become due for Start by being attached or enabled, which is noted.
  // The passes walk only the components that can need them: the not yet started ones, and
  // those whose Update is their own (a component that has started stays started, and its
  // Update does not change kind).
  if (startsMayBeDue_) {
    startsMayBeDue_ = false;
    bool started = false;
    for (size_t i = 0; i < unstarted_.size(); ++i) {
      Component* c = unstarted_[i].get();
      if (c && !c->started_ && c->isActiveAndEnabled()) {
        c->started_ = true;
        started = true;
        c->Start();
      }
    }
    if (started)
      std::erase_if(unstarted_, [](const Handle<Component>& h) {
        const Component* c = h.get();
        return !c || c->started_;
      });
  }
  size_t n = updaters_.size();
  bool idle = false;
  for (size_t i = 0; i < n; ++i) {
    Component* c = updaters_[i].get();
    if (c && c->started_ && c->isActiveAndEnabled()) {
      c->Update();
      if (const Component* after = updaters_[i].get(); after && !after->updates_) idle = true;
    }
  }
  if (idle)
    std::erase_if(updaters_, [](const Handle<Component>& h) {
      const Component* c = h.get();
      return c && !c->updates_;
    });
  // Dead handles only appear when something tracked was destroyed.
  if (const uint64_t destroyed = Tracked::destroyedCount(); destroyed != destroyedAtSweep_) {
    destroyedAtSweep_ = destroyed;
    for (auto* list : {&unstarted_, &updaters_})
      std::erase_if(*list, [](const Handle<Component>& h) { return !h; });
  }
}

void World::componentAttached(Component* c) {
  // The node is active in the hierarchy: wake the component and enable it.
  startsMayBeDue_ = true;
  if (!c->awoken_) {
    c->awoken_ = true;
    unstarted_.emplace_back(c);
    updaters_.emplace_back(c);
    c->Awake();
  }
  if (c->enabled_ && !c->enabledCalled_ && c->node_ && c->node_->activeInHierarchy()) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
  touch();
}

void World::nodeEnabled(Node* n) {
  std::vector<Handle<Component>> comps;
  for (auto& c : n->components_) comps.emplace_back(c.get());
  for (auto& h : comps)
    if (Component* c = h.get(); c && n->activeInHierarchy()) componentAttached(c);
}

void World::nodeDisabled(Node* n) {
  std::vector<Handle<Component>> comps;
  for (auto& c : n->components_) comps.emplace_back(c.get());
  for (auto& h : comps)
    if (Component* c = h.get()) componentDisabled(c);
}

void World::componentEnabled(Component* c) { componentAttached(c); }

void World::componentDisabled(Component* c) {
  routines_.stopAll(Handle<Tracked>(c));
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  touch();
}

void World::markDestroy(Node* n) {
  pendingDestroy_.emplace_back(n);
  touch();
}

void World::flushDestroy() {
  // Destroying may destroy more (OnDestroy handlers); loop until nothing is pending.
  while (!pendingDestroy_.empty()) {
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& h : batch)
      if (Node* n = h.get()) destroyNow(n);
  }
}

void World::destroyImmediate(Node* node) { destroyNow(node); }

void World::destroyNow(Node* n) {
  if (!n) return;
  // Deactivate first (OnDisable, routines stopped), then OnDestroy over the subtree, then free.
  n->destroyedFlushing_ = true;
  n->refreshActive(true);
  std::vector<Node*> all;
  n->collectForDestroy(all);
  for (Node* x : all)
    for (auto& c : x->components_) {
      if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        scheduler_.cancelAll(Handle<Tracked>(c.get()));
        routines_.stopAll(Handle<Tracked>(c.get()));
        c->OnDestroy();
      }
    }
  if (n->worldRoot_) {
    // Roots stay; their children go.
    n->children_.clear();
    n->destroyedFlushing_ = false;
    n->activeInHierarchy_ = true;
  } else if (n->parent_) {
    n->detach();  // the returned unique_ptr frees the subtree
  }
  touch();
}

void Node::collectForDestroy(std::vector<Node*>& out) {
  out.push_back(this);
  for (auto& c : children_) c->collectForDestroy(out);
}

void World::clearScene() { destroyNow(root_.get()); }

void World::setAppPaused(bool paused) {
  if (paused == appPaused_) return;
  appPaused_ = paused;
  appPaused.raise(paused);
}

}  // namespace nf
