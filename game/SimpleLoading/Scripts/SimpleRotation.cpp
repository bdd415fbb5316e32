// The stepped spinner.
#include "game/SimpleLoading/Scripts/SimpleRotation.h"

#include <cmath>

#include "engine/scene/World.h"

namespace ninefold {

void SimpleRotation::Start() { _startTime = static_cast<float>(world()->clock().time()); }

void SimpleRotation::Update() {
  const float now = static_cast<float>(world()->clock().time());
  // A hair of tolerance: 0.05 s of 1/60 s frames must count as three frames, not four.
  if (now - _startTime < _timeStep - 1e-4f) return;
  nf::Node* icon = _mainIcon.get() ? _mainIcon.get() : node();
  // Kept within one turn so the angle never grows without bound. Clockwise, as spinners go.
  icon->rotationZ = std::fmod(icon->rotationZ - _oneStepAngle, 360.f);
  icon->layoutDirty = true;
  _startTime = now;
  world()->touch();
}

}  // namespace ninefold
