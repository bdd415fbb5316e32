// Keeps its object alive when the launch scene is replaced by the main scene.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"

namespace Quorvane::Controllers {

class DontDestroy : public nf::Component {
 public:
  void Awake() override { nf::SceneManager::dontDestroyOnLoad(*node()); }
};

}  // namespace Quorvane::Controllers
