// A floating score label: it grows to full size and fades in over 2 s, then bobs up and down
// around world height 2 (five legs).
#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"

namespace ninefold {

class ScoreAnim : public nf::Component {
 public:
  nf::Handle<nf::Node> ScoreOBJ;  // the label (this node when empty)
  nf::EaseCurve AnimEase = nf::Ease::OutCubic;

  static constexpr float kGrowTime = 2, kBobTime = 2, kBobHeight = 2;
  static constexpr int kBobLegs = 5;

  void Start() override;
};

}  // namespace ninefold
