// Building and animating the dialogs' switches.
#include "game/Templates/Switch.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/TouchArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTween.h"
#include "game/Templates/UiKit.h"

namespace ninefold::ui {

// Builds the switch in its off state: the lit copy is transparent and the knob sits at the left
// end, so a switch that starts on needs an animateSwitch() call. The child names matter, as
// animateSwitch() finds the parts by them.
nf::Node* makeSwitch(nf::Node* parent, const std::string& name, const std::string& handler, nf::Vec2 pos,
                     float scale) {
  nf::Node* sw = parent->createChild(name);
  sw->sizeDelta = {104, 60};
  sw->anchoredPosition = pos;
  sw->localScale = {scale, scale, 1};
  auto* track = sw->addComponent<nf::Image>(color::kWell, nf::Sprite::rounded(30));
  track->outlineWidth = 1.5f;
  track->outlineColor = color::kPanelRim.withAlpha(0.6f);
  nf::Image* lit = makeRounded(sw, "EnableBG", {104, 60}, 30, nf::Color::rgba8(190, 214, 255),
                               nf::Color::rgba8(160, 192, 250));
  lit->setAlpha(0);
  nf::Node* knob = sw->createChild("On");
  knob->sizeDelta = {50, 50};
  // The 50-wide knob centred at -20 reaches to -45, which leaves 7 units to the track's edge at
  // -52.
  knob->anchoredPosition = {kSwitchKnobOff, 0};
  // The outer "On" only carries the position and this inner one the picture, so slide and colour
  // are set on separate nodes.
  nf::Node* knobImg = knob->createChild("On");
  knobImg->sizeDelta = {50, 50};
  auto* k = knobImg->addComponent<nf::Image>(nf::Color::rgba8(64, 66, 82, 90), nf::Sprite::circle());
  k->raycastTarget = false;
  k->bevel = 0.35f;
  k->outlineWidth = 2;
  k->outlineColor = nf::Color{1, 1, 1, 0.22f};
  k->shadow.enabled = true;
  k->shadow.color = {0, 0, 0, 0.35f};
  k->shadow.offset = {0, -3};
  k->shadow.blur = 6;
  sw->addComponent<nf::Button>(handler, nullptr);
  sw->addComponent<nf::TouchArea>();
  return sw;
}

// The knob's colour changes at once, while the fade and the slide run over `seconds`. A null
// switch or a missing part is skipped.
void animateSwitch(nf::Node* sw, bool on, float seconds, nf::Color onKnob, nf::Color offKnob) {
  if (!sw) return;
  nf::Node* knob = sw->findChild("On");
  nf::Node* knobImage = knob ? knob->findChild("On") : nullptr;
  if (knobImage)
    if (auto* img = knobImage->getComponent<nf::Image>()) img->color = on ? onKnob : offKnob;
  if (nf::Node* bg = sw->findChild("EnableBG"))
    if (auto* img = bg->getComponent<nf::Image>()) {
      // Ends a fade still running from an earlier toggle, which would otherwise pull the alpha the
      // other way.
      nf::Tween::killTweensOf(nf::Handle<nf::Tracked>(img));
      nf::UiTween::alpha(img, on ? 1.f : 0.f, seconds).setEase(nf::Ease::Linear);
    }
  if (knob) {
    nf::Tween::killTweensOf(knob);
    nf::Tween::anchorPosX(knob, on ? kSwitchKnobOn : kSwitchKnobOff, seconds).setEase(nf::Ease::Linear);
  }
}

}  // namespace ninefold::ui
