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
#include "game/Templates/Switch.h"
#include "game/Templates/UiKit.h"
#include "game/Templates/WideLayout.h"

namespace ninefold {

using Quorvane::Controllers::AudioManager;
using Quorvane::Controllers::InputController;
using Quorvane::Controllers::UIAudioController;

// Handles the pause buttons by two routes. Resume and home pass a call name registered here to
// guardedPress, while the two audio switches check and lock the input themselves and act at once.
// AudioManager's status flags are the state behind the switches: OnEnable draws from them, and a
// press toggles first and redraws afterwards. ButtonAnim is the drawing step they share, and it
// keeps the row icon and the switch in agreement.
void PauseDialog::Awake() {
  registerCall("Close", [this] { Close(); });
  registerCall("HomeButton", [this] { HomeButton(); });
  registerCall("OnCustomization", [this] { OnCustomization(); });
}

void PauseDialog::OnEnable() {
  // The colours are set before the ButtonAnim calls because those hand them on to the switch
  // animation. Values assigned to these fields earlier are overwritten on every enable.
  EnableBg = nf::Color::rgba8(46, 133, 236, 255);
  DisableBg = nf::Color::rgba8(64, 66, 82, 90);
  ButtonAnim(Btn_Sound.get(), AudioManager::SoundStatus, kSwitchTime);
  ButtonAnim(Btn_Music.get(), AudioManager::MusicStatus, kSwitchTime);
}

void PauseDialog::BtnResumeClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "Close"); }
void PauseDialog::BtnHomeClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "HomeButton"); }

void PauseDialog::Close() { dialogs::closeTop(); }

void PauseDialog::HomeButton() {
  // Raised before either close, so the flag is already set when the home flow runs.
  if (GamePlay* g = GamePlay::Instance()) g->isHomeButtonPressed = true;
  // The first close removes this dialog, the second runs the game screen's home flow.
  dialogs::closeTop();
  dialogs::closeTop();
  // Comes after both closes have been asked for. The hook may be unset, so it is tested as well as
  // the availability.
  if (SessionAds::IsInterstitialAvailable() && SessionAds::showInterstitial) SessionAds::showInterstitial();
}

namespace {

// The row icon beside a switch follows it (sound_on / sound_off ...).
void setRowIcon(nf::Node* sw, bool on) {
  // Expects the switch to sit directly in its row, beside a child named "Icon" as buildRow makes
  // it.
  if (!sw || !sw->parent()) return;
  nf::Node* icon = sw->parent()->findChild("Icon");
  auto* img = icon ? icon->getComponent<nf::Image>() : nullptr;
  if (!img || img->sprite.icon.empty()) return;
  std::string id = img->sprite.icon;
  // Only the part after the last underscore is replaced: "sound_on" is cut at 5 to "sound" and
  // becomes "sound_off". An id without an underscore is left as it is.
  const size_t cut = id.rfind('_');
  if (cut == std::string::npos) return;
  img->sprite.icon = id.substr(0, cut) + (on ? "_on" : "_off");
}

}  // namespace

void PauseDialog::OnSoundBtnPressed(nf::Node* btn) {
  // A press during the lock is dropped, so a quick second tap does not toggle the sound straight
  // back.
  if (!InputController::canInput()) return;
  InputController::Instance()->DisableInputForDelay(dialogs::kGuardedLock);
  // Before the toggle: switching sound off still clicks, switching it on is silent.
  if (UIAudioController* a = UIAudioController::Instance()) a->OnButtonTap(btn, true);
  AudioManager::ToggleSoundStatus();
  // The status is read again after the toggle, so the switch moves to its new side.
  ButtonAnim(btn, AudioManager::SoundStatus, kSwitchTime);
}

// Keeps the same order as the sound switch: lock, click, toggle, redraw. Redrawing before the
// toggle would show the old state.
void PauseDialog::OnMusicBtnPressed(nf::Node* btn) {
  if (!InputController::canInput()) return;
  InputController::Instance()->DisableInputForDelay(dialogs::kGuardedLock);
  if (UIAudioController* a = UIAudioController::Instance()) a->OnButtonTap(btn, true);
  AudioManager::ToggleMusicStatus();
  ButtonAnim(btn, AudioManager::MusicStatus, kSwitchTime);
}

void PauseDialog::ButtonAnim(nf::Node* t, bool status, float delay) {
  if (!t) return;
  // The icon changes at once; the delay applies to the switch alone.
  setRowIcon(t, status);
  ui::animateSwitch(t, status, delay, EnableBg, DisableBg);
}

namespace {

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
  // Left alignment starts both captions at the same place, however long their translations are.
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

  // Both rows are built with their "_on" icon whatever the settings are; OnEnable corrects the
  // icons. The rows are 150 high and 180 apart, which leaves a gap of 30.
  nf::Node* soundRow = buildRow(f.panel, "SoundRow", "sound_on", tr("Sound"), 230);
  nf::Node* musicRow = buildRow(f.panel, "MusicRow", "music_on", tr("Music"), 50);
  nf::Node* sound = ui::makeSwitch(soundRow, "Btn_Sound", "OnSoundBtnPressed", {250, 0}, 1.7f);
  nf::Node* music = ui::makeSwitch(musicRow, "Btn_Music", "OnMusicBtnPressed", {250, 0}, 1.7f);
  nf::Handle<nf::Node> soundH(sound), musicH(music);
  sound->getComponent<nf::Button>()->onClick = [h, soundH] {
    if (auto* c = h.get()) c->OnSoundBtnPressed(soundH.get());
  };
  music->getComponent<nf::Button>()->onClick = [h, musicH] {
    if (auto* c = h.get()) c->OnMusicBtnPressed(musicH.get());
  };
  self->Btn_Sound = soundH;
  self->Btn_Music = musicH;

  // The inner lambda copies the handles and the method pointer, because the PillButton passed by
  // reference is a local of the builder and is gone when a click comes.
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
  // A short window: the title across the top, the switches beside the buttons.
  ui::WideLayout& wide = ui::wideLayout(root.get());
  wide.setPanel(f.panel, {1640, 680});
  // Half the panel height of 680 less 100 puts the title at 240, and the columns below are lowered
  // by 70 to make room for it.
  wide.place(f.panel->findChild("Title"), {0, 340 - 100});
  wide.column({soundRow, musicRow}, {-400, -70});
  wide.column({resume.node, home.node}, {410, -70});
  return root;
}

NF_REGISTER_TEMPLATE("PauseDialog", buildPauseDialog);

}  // namespace
}  // namespace ninefold
