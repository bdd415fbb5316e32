// A stepped spinner: turns its icon by a fixed angle at fixed intervals of game time, so the
// loading indicator moves in visible ticks (by default ten positions per turn, two turns a second).
#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace ninefold {

class SimpleRotation : public nf::Component {
 public:
  nf::Handle<nf::Node> _mainIcon;  // the node that turns (this node when empty)
  float _timeStep = 0.05f;         // seconds between steps
  float _oneStepAngle = 36;        // degrees per step
  float _startTime = 0;            // game time of the last step

  void Start() override;
  void Update() override;
};

}  // namespace ninefold
