// The pause dialog "PauseDialog" over the game screen: resume, leave for the main menu (with an
// interstitial when one is ready), and the sound and music switches with their sliding knobs.
// The game's clock keeps running; only the game screen's pointer input is off below it.
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/Templates/Switch.h"

namespace ninefold {

class PauseDialog : public nf::Component {
 public:
  nf::Handle<nf::Node> Btn_Sound;
  nf::Handle<nf::Node> Btn_Music;
  nf::Color EnableBg = nf::Color::rgba8(46, 133, 236, 255);
  nf::Color DisableBg = nf::Color::rgba8(64, 66, 82, 90);

  // Knob offsets of a switch (its own units).
  static constexpr float kKnobOn = ui::kSwitchKnobOn, kKnobOff = ui::kSwitchKnobOff;
  static constexpr float kSwitchTime = 0.15f;

  void BtnResumeClick(nf::Node* btn);
  void BtnHomeClick(nf::Node* btn);
  void Close();
  void HomeButton();
  void OnCustomization() {}
  // Immediate toggles (no MethodInvokeDelay).
  void OnSoundBtnPressed(nf::Node* btn);
  void OnMusicBtnPressed(nf::Node* btn);
  // Knob colour at once; "EnableBG" fades and the knob slides to its side over `delay`.
  void ButtonAnim(nf::Node* t, bool status, float delay);

  void Awake() override;
  void OnEnable() override;
};

}  // namespace ninefold
