// "PauseDialog": resume, home and the two audio switches.
#include "game/Scripts/UI_Dialogs/PauseDialog.h"

#include "engine/scene/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTween.h"
#include "game/Controllers/AudioManager.h"
#include "game/Controllers/InputController.h"
#include "game/Controllers/UIAudioController.h"
#include "game/Localization/Tr.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/UI_Dialogs/DialogCommon.h"
#include "game/Templates/UiKit.h"

namespace ninefold {

using Quorvane::Controllers::AudioManager;
using Quorvane::Controllers::InputController;
using Quorvane::Controllers::UIAudioController;

void PauseDialog::Awake() {
  registerCall("Close", [this] { Close(); });
  registerCall("HomeButton", [this] { HomeButton(); });
  registerCall("OnCustomization", [this] { OnCustomization(); });
}

void PauseDialog::OnEnable() {
  EnableBg = nf::Color::rgba8(46, 133, 236, 255);
  DisableBg = nf::Color::rgba8(64, 66, 82, 90);
  ButtonAnim(Btn_Sound.get(), AudioManager::SoundStatus, kSwitchTime);
  ButtonAnim(Btn_Music.get(), AudioManager::MusicStatus, kSwitchTime);
}

void PauseDialog::BtnResumeClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "Close"); }
void PauseDialog::BtnHomeClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "HomeButton"); }
void PauseDialog::BtnCustomizationClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "OnCustomization"); }

void PauseDialog::Close() { dialogs::closeTop(); }

void PauseDialog::HomeButton() {
  if (GamePlay* g = GamePlay::Instance()) g->isHomeButtonPressed = true;
  // The first close removes this dialog, the second runs the game screen's home flow.
  dialogs::closeTop();
  dialogs::closeTop();
  if (SessionAds::IsInterstitialAvailable() && SessionAds::showInterstitial) SessionAds::showInterstitial();
}

namespace {

// The row icon beside a switch follows it (sound_on / sound_off ...).
void setRowIcon(nf::Node* sw, bool on) {
  if (!sw || !sw->parent()) return;
  nf::Node* icon = sw->parent()->findChild("Icon");
  auto* img = icon ? icon->getComponent<nf::Image>() : nullptr;
  if (!img || img->sprite.icon.empty()) return;
  std::string id = img->sprite.icon;
  const size_t cut = id.rfind('_');
  if (cut == std::string::npos) return;
  img->sprite.icon = id.substr(0, cut) + (on ? "_on" : "_off");
}

}  // namespace

void PauseDialog::OnSoundBtnPressed(nf::Node* btn) {
  if (!InputController::canInput()) return;
  InputController::Instance()->DisableInputForDelay(dialogs::kGuardedLock);
  // Before the toggle: switching sound off still clicks, switching it on is silent.
  if (UIAudioController* a = UIAudioController::Instance()) a->OnButtonTap(btn, true);
  AudioManager::ToggleSoundStatus();
  ButtonAnim(btn, AudioManager::SoundStatus, kSwitchTime);
}

void PauseDialog::OnMusicBtnPressed(nf::Node* btn) {
  if (!InputController::canInput()) return;
  InputController::Instance()->DisableInputForDelay(dialogs::kGuardedLock);
  if (UIAudioController* a = UIAudioController::Instance()) a->OnButtonTap(btn, true);
  AudioManager::ToggleMusicStatus();
  ButtonAnim(btn, AudioManager::MusicStatus, kSwitchTime);
}

void PauseDialog::ButtonAnim(nf::Node* t, bool status, float delay) {
  if (!t) return;
  setRowIcon(t, status);
  nf::Node* knob = t->findChild("On");
  nf::Node* knobImage = knob ? knob->findChild("On") : nullptr;
  if (knobImage)
    if (auto* img = knobImage->getComponent<nf::Image>()) img->color = status ? EnableBg : DisableBg;
  if (nf::Node* bg = t->findChild("EnableBG"))
    if (auto* img = bg->getComponent<nf::Image>()) {
      nf::Tween::killTweensOf(nf::Handle<nf::Tracked>(img));
      nf::UiTween::alpha(img, status ? 1.f : 0.f, delay).setEase(nf::Ease::Linear);
    }
  if (knob) {
    nf::Tween::killTweensOf(knob);
    nf::Tween::anchorPosX(knob, status ? kKnobOn : kKnobOff, delay).setEase(nf::Ease::Linear);
  }
}

namespace {

// A switch: track, "EnableBG" (the lit track, faded in when on) and the knob "On" with its
// rounded image "On". Built small, in the units its knob offsets of +-20 are meant for, and
// scaled up to the dialog's size.
nf::Node* buildSwitch(nf::Node* parent, const std::string& name, const std::string& handler, nf::Vec2 pos) {
  nf::Node* sw = parent->createChild(name);
  sw->sizeDelta = {104, 60};
  sw->anchoredPosition = pos;
  sw->localScale = {1.7f, 1.7f, 1};
  auto* track = sw->addComponent<nf::Image>(ui::color::kWell, nf::Sprite::rounded(30));
  track->outlineWidth = 1.5f;
  track->outlineColor = ui::color::kPanelRim.withAlpha(0.6f);
  nf::Image* lit = ui::makeRounded(sw, "EnableBG", {104, 60}, 30, nf::Color::rgba8(190, 214, 255),
                                   nf::Color::rgba8(160, 192, 250));
  lit->setAlpha(0);
  nf::Node* knob = sw->createChild("On");
  knob->sizeDelta = {50, 50};
  knob->anchoredPosition = {PauseDialog::kKnobOff, 0};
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
  return sw;
}

nf::Node* buildRow(nf::Node* panel, const std::string& name, const std::string& icon, const std::string& label,
                   float y) {
  nf::Node* row = panel->createChild(name);
  row->sizeDelta = {740, 150};
  row->anchoredPosition = {0, y};
  auto* bg = row->addComponent<nf::Image>(ui::color::kWell.withAlpha(0.55f), nf::Sprite::rounded(40));
  bg->raycastTarget = false;
  ui::makeIcon(row, "Icon", icon, 64, ui::color::kTextSecondary, {-300, 0});
  nf::Text* t = ui::makeLabel(row, "Label", label, ui::size::kHeading * 0.8f, ui::color::kTextPrimary, {380, 100},
                              {-60, 0});
  t->alignH = nf::HAlign::Left;
  t->wrap = false;
  return row;
}

std::unique_ptr<nf::Node> buildPauseDialog() {
  auto root = ui::makeScreenRoot("PauseDialog");
  auto* self = root->addComponent<PauseDialog>();
  nf::Handle<PauseDialog> h(self);
  ui::DialogFrame f = ui::makeDialogFrame(root.get(), {880, 1140});
  ui::addTextShadow(ui::makeLabel(f.panel, "Title", tr("Paused"), ui::size::kTitle, ui::color::kTextPrimary,
                                  {760, 120}, {0, 440}));

  nf::Node* soundRow = buildRow(f.panel, "SoundRow", "sound_on", tr("Sound"), 230);
  nf::Node* musicRow = buildRow(f.panel, "MusicRow", "music_on", tr("Music"), 50);
  nf::Node* sound = buildSwitch(soundRow, "Btn_Sound", "OnSoundBtnPressed", {250, 0});
  nf::Node* music = buildSwitch(musicRow, "Btn_Music", "OnMusicBtnPressed", {250, 0});
  nf::Handle<nf::Node> soundH(sound), musicH(music);
  sound->getComponent<nf::Button>()->onClick = [h, soundH] {
    if (auto* c = h.get()) c->OnSoundBtnPressed(soundH.get());
  };
  music->getComponent<nf::Button>()->onClick = [h, musicH] {
    if (auto* c = h.get()) c->OnMusicBtnPressed(musicH.get());
  };
  self->Btn_Sound = soundH;
  self->Btn_Music = musicH;

  auto bind = [h](ui::PillButton& b, void (PauseDialog::*fn)(nf::Node*)) {
    nf::Handle<nf::Node> n(b.node);
    b.button->onClick = [h, n, fn] {
      if (auto* c = h.get()) (c->*fn)(n.get());
    };
  };
  ui::PillButton resume = ui::makePillButton(f.panel, "BtnResume", "BtnResumeClick", tr("Resume"),
                                             ui::PillStyle::Primary, {620, 160}, {0, -200}, {}, "play");
  ui::PillButton home = ui::makePillButton(f.panel, "BtnHome", "BtnHomeClick", tr("Home"), ui::PillStyle::Secondary,
                                           {620, 160}, {0, -400}, {}, "home");
  bind(resume, &PauseDialog::BtnResumeClick);
  bind(home, &PauseDialog::BtnHomeClick);
  return root;
}

NF_REGISTER_TEMPLATE("PauseDialog", buildPauseDialog);

}  // namespace
}  // namespace ninefold
