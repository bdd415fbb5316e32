// The floating score label.
#include "game/Scripts/Anim/ScoreAnim.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"

namespace ninefold {

// Starts growth and fade together and chains the bobbing to the end of the fade, or starts it at
// once when the label has no text.
void ScoreAnim::Start() {
  nf::Node* label = ScoreOBJ.get() ? ScoreOBJ.get() : node();
  nf::Tween::scale(label, 1.f, kGrowTime).setEase(AnimEase);
  nf::Handle<nf::Node> h(label);
  const nf::EaseCurve ease = AnimEase;
  // Captures a handle, not the pointer, because the label may be gone when the fade ends.
  auto bob = [h, ease] {
    if (nf::Node* n = h.get())
      nf::Tween::moveY(n, kBobHeight, kBobTime).setEase(ease).setLoops(kBobLegs, nf::LoopType::Yoyo);
  };
  if (auto* t = label->getComponent<nf::Text>())
    nf::UiTween::alpha(t, 1, kGrowTime).setEase(AnimEase).onComplete(bob);
  else
    bob();
}

}  // namespace ninefold
