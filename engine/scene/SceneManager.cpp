// Scene switching, run as a world system so it happens between frames' work.
#include "engine/scene/SceneManager.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace nf {
namespace {
struct State {
  std::map<std::string, SceneManager::Builder> scenes;
  std::string active;
  std::string loading;
  int framesLeft = 0, framesTotal = 0;
  int systemId = 0;
  // The world whose system runs the switch, known by its root: a later world made at the same
  // address (tests make many) has a new root, so it gets a system of its own.
  Handle<Node> worldRoot;
  Signal<const std::string&> loaded;
};
State& st() {
  static State s;
  return s;
}
}  // namespace

void SceneManager::registerScene(const std::string& name, Builder builder) { st().scenes[name] = std::move(builder); }
bool SceneManager::hasScene(const std::string& name) { return st().scenes.count(name) > 0; }

void SceneManager::loadNow(World& world, const std::string& name) {
  auto it = st().scenes.find(name);
  if (it == st().scenes.end()) {
    Log::error("no scene named " + name);
    return;
  }
  world.clearScene();
  st().active = name;
  it->second(world, world.root());
  st().loaded.raise(name);
}

bool SceneManager::loadAsync(World& world, const std::string& name, int framesToLoad) {
  State& s = st();
  if (!hasScene(name)) {
    Log::error("no scene named " + name);
    return false;
  }
  s.loading = name;
  s.framesTotal = s.framesLeft = framesToLoad < 1 ? 1 : framesToLoad;
  if (s.worldRoot.get() != &world.root() || s.systemId == 0) {
    s.worldRoot = Handle<Node>(&world.root());
    s.systemId = world.addSystem(Phase::Destroy, [](World& w) {
      State& s = st();
      if (s.loading.empty() || s.worldRoot.get() != &w.root()) return;
      if (--s.framesLeft > 0) return;
      std::string name = std::move(s.loading);
      s.loading.clear();
      loadNow(w, name);
    });
  }
  return true;
}

float SceneManager::progress() {
  State& s = st();
  if (s.loading.empty()) return 1.f;
  return 1.f - static_cast<float>(s.framesLeft) / static_cast<float>(s.framesTotal + 1);
}
bool SceneManager::isLoading() { return !st().loading.empty(); }
const std::string& SceneManager::activeScene() { return st().active; }
Signal<const std::string&>& SceneManager::sceneLoaded() { return st().loaded; }

void SceneManager::dontDestroyOnLoad(Node& node) {
  World* w = node.world();
  if (!w || node.parent() == &w->persistentRoot()) return;
  node.setParent(&w->persistentRoot(), true);
}

}  // namespace nf
