// The settings dialog "SettingsDialog": sound, music, notification and colour-blind switches,
// rating the app in the store, the language list, the ad-privacy choices where the consent
// service asks for them, and the app version.
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/Templates/Switch.h"

namespace ninefold {

class SettingsDialog : public nf::Component {
 public:
  nf::Handle<nf::Node> Btn_Sound;
  nf::Handle<nf::Node> Btn_Music;
  nf::Handle<nf::Node> Btn_PersonalizeAds;
  // Not in the authored data model: the template also holds these two switches.
  nf::Handle<nf::Node> Btn_Notification;
  nf::Handle<nf::Node> Btn_ColorBlind;
  nf::Color EnableBg = nf::Color::rgba8(46, 133, 236, 255);
  nf::Color DisableBg = nf::Color::rgba8(64, 66, 82, 90);

  static constexpr float kKnobOn = ui::kSwitchKnobOn, kKnobOff = ui::kSwitchKnobOff;
  static constexpr float kSwitchTime = 0.15f;

  void OnSoundBtnPressed(nf::Node* btn);
  void OnMusicBtnPressed(nf::Node* btn);
  void OnNotificationClick(nf::Node* btn);
  void OnColorBlindClick(nf::Node* btn);
  void BtnRateUsClick(nf::Node* btn);
  void BtnLanguageClick(nf::Node* btn);
  void BtnPersonalizeAdsClick(nf::Node* btn);
  void BtnCloseClick(nf::Node* btn);
  void OnRateUs();
  void OnShareGame() {}
  void LanguageClick();
  void PersonalizeAds();
  void OnCloseDialog();
  void ButtonAnim(nf::Node* t, bool status, float delay);

  void Awake() override;
  void OnEnable() override;

 private:
  // The switches' guard: the press counts only while input is allowed, and locks it 0.5 s.
  bool switchPress(nf::Node* btn);
};

// "market://details?id=" + the app's store identifier.
std::string rateUsUrl();

}  // namespace ninefold
