// Scenes by name. A scene is a builder that fills the world's scene root; loading is
// asynchronous: the old scene goes, the builder runs, and progress reaches 1 over a few frames,
// so a loading screen can show it. Nodes under the persistent root survive.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Signal.h"

namespace nf {
class World;
class Node;

class SceneManager {
 public:
  using Builder = std::function<void(World&, Node& sceneRoot)>;

  static void registerScene(const std::string& name, Builder builder);
  static bool hasScene(const std::string& name);
  // Starts loading; the switch happens at the end of a later frame. Returns false for an
  // unknown scene (logged).
  static bool loadAsync(World& world, const std::string& name, int framesToLoad = 3);
  static void loadNow(World& world, const std::string& name);
  static float progress();
  static bool isLoading();
  static const std::string& activeScene();
  static Signal<const std::string&>& sceneLoaded();

  // Moves a node under the persistent root (keeps it alive across scene changes).
  static void dontDestroyOnLoad(Node& node);
};

}  // namespace nf
