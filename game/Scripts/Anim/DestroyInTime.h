// Removes its own node a fixed time after the node becomes active (effects, floating texts).
#pragma once
#include "engine/scene/Component.h"

namespace ninefold {

class DestroyInTime : public nf::Component {
 public:
  float DestroyTime = 0.5f;

  void Awake() override;
  void OnEnable() override;
};

}  // namespace ninefold
