// The self-starting move / scale / colour animation.
#include "game/Scripts/Anim/TweenController.h"

#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTween.h"

namespace ninefold {

namespace {
// On start, reads the node's current position and plays the one animation chosen by the tween
// type. That position is both the default target and the point the two-way types return to. One
// two-way type times its return with a routine, while the other types with several steps chain
// them in a sequence tied to the node.
float distSq(nf::Vec3 a, nf::Vec3 b) {
  const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
  return x * x + y * y + z * z;
}
}  // namespace

void TweenController::Start() {
  nf::Node* n = node();
  const nf::Vec3 here = nf::layout::worldPosition(*n);
  // Squared distances are compared, so 1e-10 means within 0.00001 units of the origin.
  if (distSq(_targetLocation, nf::Vec3{0, 0, 0}) < 1e-10f) _targetLocation = here;
  auto move = [&](nf::Vec3 to) { return nf::Tween::move(n, to, _moveDuration).setEase(_moveEase); };
  nf::Graphic* g = n->getComponent<nf::Graphic>();
  switch (_tweenType) {
    case TweenType::MovementOneWay:
      move(_targetLocation);
      break;
    case TweenType::MovementTwoWay:
      move(_targetLocation);
      startRoutine(TwoWay(here));
      break;
    case TweenType::MovementTwoWayWithSequence:
      nf::Tween::sequence(nf::Handle<nf::Tracked>(n)).append(move(_targetLocation)).append(move(here));
      break;
    case TweenType::MovementOneWayColorChange: {
      nf::SequenceHandle s = nf::Tween::sequence(nf::Handle<nf::Tracked>(n));
      s.append(move(_targetLocation));
      // Without a graphic the colour step is left out and the move still plays.
      if (g) s.append(nf::UiTween::color(g, _targetColor, _colorChangeDuration).setEase(_moveEase));
      break;
    }
    case TweenType::MovementOneWayColorChangeAndScale: {
      nf::SequenceHandle s = nf::Tween::sequence(nf::Handle<nf::Tracked>(n));
      s.append(move(_targetLocation));
      s.append(nf::Tween::scale(n, _scaleMultiplier, _moveDuration * 0.5f).setEase(_moveEase));
      if (g) s.append(nf::UiTween::color(g, _targetColor, _colorChangeDuration).setEase(_moveEase));
      break;
    }
  }
}

nf::Routine TweenController::TwoWay(nf::Vec3 back) {
  // Waits as long as the outward move lasts, so the return does not compete with it for the node's
  // position.
  co_await nf::Wait::seconds(_moveDuration);
  nf::Tween::move(node(), back, _moveDuration).setEase(_moveEase);
}

}  // namespace ninefold
