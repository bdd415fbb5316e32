// A configurable animation that starts by itself: a move to a target (one way, there and back,
// or as a sequence), optionally followed by a uniform scale and a colour change of the node's
// graphic. Set up in templates.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace ninefold {

enum class TweenType : int {
  MovementOneWay = 0,
  MovementTwoWay = 1,
  MovementTwoWayWithSequence = 2,
  MovementOneWayColorChange = 3,
  MovementOneWayColorChangeAndScale = 4,
};

class TweenController : public nf::Component {
 public:
  nf::Vec3 _targetLocation{0, 0, 0};  // world point; (0, 0, 0) means "where it is at start"
  float _moveDuration = 1;
  nf::EaseCurve _moveEase = nf::Ease::Linear;
  nf::Color _targetColor{0, 0, 0, 0};
  float _scaleMultiplier = 3;
  float _colorChangeDuration = 1;
  TweenType _tweenType = TweenType::MovementOneWay;

  void Start() override;

 private:
  nf::Routine TwoWay(nf::Vec3 back);
};

}  // namespace ninefold
