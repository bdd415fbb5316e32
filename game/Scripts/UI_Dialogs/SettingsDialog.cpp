// The settings dialog and its template.
#include "game/Scripts/UI_Dialogs/SettingsDialog.h"

#include "engine/scene/Resources.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"
#include "game/Controllers/AudioManager.h"
#include "game/Controllers/InputController.h"
#include "game/Controllers/StackManager.h"
#include "game/Controllers/UIAudioController.h"
#include "game/Localization/Tr.h"
#include "game/Scripts/LoadingScene.h"
#include "game/Scripts/UI_Dialogs/DialogCommon.h"
#include "game/Scripts/UI_TextSet/SetAppVersion.h"
#include "game/Templates/ColorBlindSymbols.h"
#include "game/Templates/Switch.h"
#include "game/Templates/UiKit.h"
#include "game/Templates/WideLayout.h"

namespace ninefold {

using Quorvane::Controllers::AudioManager;
using Quorvane::Controllers::InputController;
using Quorvane::Controllers::StackManager;
using Quorvane::Controllers::UIAudioController;

// Builds the settings dialog's node tree and carries out its presses. The four switches act at
// once after switchPress lets the press through, while the buttons hand dialogs::guardedPress the
// name of a call registered in Awake. The template puts the switch nodes into the component's
// handles, and OnEnable draws them from the current settings. Each switch handler changes the
// setting first and then animates from the value it finds there, so the picture follows the
// setting. Calls that open or close a screen first check that this dialog is on top of the stack.
std::string rateUsUrl() {
  nf::Device* d = nf::Services::current().device;
  return "market://details?id=" + (d ? d->storeIdentifier() : std::string());
}

// The names are the strings that the Btn...Click handlers pass to guardedPress, so renaming a call
// means changing it in both places.
void SettingsDialog::Awake() {
  registerCall("OnRateUs", [this] { OnRateUs(); });
  registerCall("OnShareGame", [this] { OnShareGame(); });
  registerCall("LanguageClick", [this] { LanguageClick(); });
  registerCall("PersonalizeAds", [this] { PersonalizeAds(); });
  registerCall("OnCloseDialog", [this] { OnCloseDialog(); });
}

// The two colours come first because ButtonAnim passes them on to every switch it draws.
void SettingsDialog::OnEnable() {
  EnableBg = nf::Color::rgba8(46, 133, 236, 255);
  DisableBg = nf::Color::rgba8(64, 66, 82, 90);
  ButtonAnim(Btn_Sound.get(), AudioManager::SoundStatus, kSwitchTime);
  ButtonAnim(Btn_Music.get(), AudioManager::MusicStatus, kSwitchTime);
  // These two show what is stored, so the dialog never opens with a switch in the wrong place.
  ButtonAnim(Btn_Notification.get(), prefInt("notificationsEnabled", 1) == 1, kSwitchTime);
  ButtonAnim(Btn_ColorBlind.get(), ColorBlindPatterns::enabled(), kSwitchTime);
  // The template builds this button inactive, so it stays hidden when the hook is not set or
  // answers false.
  if (AppServices::PrivacyButtonFlag && AppServices::PrivacyButtonFlag()) dialogs::show(Btn_PersonalizeAds.get(), true);
}

// The lock is taken before the caller changes anything, so a quick second tap gets false here and
// cannot flip the setting straight back. The tap sound is optional: with no UIAudioController the
// press still counts.
bool SettingsDialog::switchPress(nf::Node* btn) {
  if (!InputController::canInput()) return false;
  InputController::Instance()->DisableInputForDelay(dialogs::kGuardedLock);
  if (UIAudioController* a = UIAudioController::Instance()) a->OnButtonTap(btn, true);
  return true;
}

// The status is read after the toggle, so the knob moves to the new position and not the old one.
void SettingsDialog::OnSoundBtnPressed(nf::Node* btn) {
  if (!switchPress(btn)) return;
  AudioManager::ToggleSoundStatus();
  ButtonAnim(btn, AudioManager::SoundStatus, kSwitchTime);
}

void SettingsDialog::OnMusicBtnPressed(nf::Node* btn) {
  if (!switchPress(btn)) return;
  AudioManager::ToggleMusicStatus();
  ButtonAnim(btn, AudioManager::MusicStatus, kSwitchTime);
}

void SettingsDialog::OnNotificationClick(nf::Node* btn) {
  if (!switchPress(btn)) return;
  // A missing entry reads as 1, so the first press on a new install stores 0. Only exactly 1
  // counts as on: any other stored value shows as off and the next press writes 1.
  const int now = prefInt("notificationsEnabled", 1) == 1 ? 0 : 1;
  setPrefInt("notificationsEnabled", now);
  ButtonAnim(btn, now == 1, kSwitchTime);
}

void SettingsDialog::OnColorBlindClick(nf::Node* btn) {
  if (!switchPress(btn)) return;
  ColorBlindPatterns::setEnabled(!ColorBlindPatterns::enabled());
  // Asks for the state again instead of reusing the value just passed in, so the switch shows what
  // was really kept.
  ButtonAnim(btn, ColorBlindPatterns::enabled(), kSwitchTime);
}

// These four only forward the press; the work is done in the registered call of the given name.
void SettingsDialog::BtnRateUsClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "OnRateUs"); }
void SettingsDialog::BtnLanguageClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "LanguageClick"); }
void SettingsDialog::BtnPersonalizeAdsClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "PersonalizeAds"); }
void SettingsDialog::BtnCloseClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "OnCloseDialog"); }

void SettingsDialog::OnRateUs() { OpenUrl(rateUsUrl()); }

void SettingsDialog::LanguageClick() {
  // Only from the top: a press whose action lands after the dialog lost the top does nothing.
  StackManager* s = StackManager::Instance();
  if (s && s->PeekScreen() == node()) dialogs::openScreen("LanguageDialog");
}

void SettingsDialog::PersonalizeAds() {
  // The hook may be empty, and then the press has no effect.
  if (AppServices::OpenPrivacyOptions) AppServices::OpenPrivacyOptions();
}

void SettingsDialog::OnCloseDialog() {
  StackManager* s = StackManager::Instance();
  // A close that arrives when another screen is on top, or after this dialog has left the stack,
  // is dropped here; otherwise the back press would reach a screen it was not meant for.
  if (s && s->PeekScreen() == node()) s->OnBackButtonPressed(true);
}

// An empty handle gives a null node, which is skipped, so OnEnable can pass all its handles
// without checking them.
void SettingsDialog::ButtonAnim(nf::Node* t, bool status, float delay) {
  if (!t) return;
  ui::animateSwitch(t, status, delay, EnableBg, DisableBg);
}

namespace {

// Shared by the rows and the loop that stacks them: one step down is kRowH + 24 = 148 units.
constexpr float kRowW = 760, kRowH = 124;

// Makes a row without its switch, which the caller adds. The x offsets count from the row's
// middle: the icon sits at -380 + 70 = -310, the label at -60, and the caller's switch at 380 -
// 110 = 270.
nf::Node* buildRow(nf::Node* panel, const std::string& name, const std::string& icon, const std::string& label,
                   float y) {
  nf::Node* row = panel->createChild(name);
  row->sizeDelta = {kRowW, kRowH};
  row->anchoredPosition = {0, y};
  auto* bg = row->addComponent<nf::Image>(ui::color::kWell.withAlpha(0.55f), nf::Sprite::rounded(36));
  // The background is decoration, so it must not catch presses.
  bg->raycastTarget = false;
  ui::makeIcon(row, "Icon", icon, 58, ui::color::kTextSecondary, {-kRowW / 2 + 70, 0});
  nf::Text* t = ui::makeLabel(row, "Label", label, 50, ui::color::kTextPrimary, {400, 90}, {-60, 0});
  t->alignH = nf::HAlign::Left;
  // A long translation stays on one line; the labels get a common text size once all rows exist.
  t->wrap = false;
  return row;
}

// Lays the tall panel out from top to bottom with y as a running position. With kTop = 680 the
// rows sit at 430, 282, 134 and -14, the buttons at -182, -352 and -522, and the version at -620.
// A new row or button pushes down what follows it, so kPanelH must grow with it.
std::unique_ptr<nf::Node> buildSettingsDialog() {
  auto root = ui::makeScreenRoot("SettingsDialog");
  auto* self = root->addComponent<SettingsDialog>();
  // Click handlers capture this handle and test it on every press, instead of holding a raw
  // pointer that could outlive the component.
  nf::Handle<SettingsDialog> h(self);
  constexpr float kPanelH = 1360, kTop = kPanelH / 2;
  ui::DialogFrame f = ui::makeDialogFrame(root.get(), {900, kPanelH});
  nf::Text* title = ui::makeLabel(f.panel, "Title", tr("Settings"), ui::size::kTitle, ui::color::kTextPrimary,
                                  {600, 120}, {0, kTop - 105});
  ui::addTextShadow(title);
  ui::PillButton close = ui::makeCloseButton(f.panel, "BtnCloseClick");
  ui::keepClearOfClose(title, close);

  // One row's data, with pointers to the member function that handles the press and to the member
  // that receives the switch node, so a single loop can build all the rows.
  struct SwitchRow {
    const char* name;
    const char* icon;
    const char* label;
    const char* handler;
    void (SettingsDialog::*fn)(nf::Node*);
    nf::Handle<nf::Node> SettingsDialog::*field;
  };
  // The order here is the order on screen. The wide layout below picks rows by index 0 to 3, so a
  // fifth entry must be added there too.
  const SwitchRow rows[] = {
      {"Btn_Sound", "sound_on", "Sound", "OnSoundBtnPressed", &SettingsDialog::OnSoundBtnPressed,
       &SettingsDialog::Btn_Sound},
      {"Btn_Music", "music_on", "Music", "OnMusicBtnPressed", &SettingsDialog::OnMusicBtnPressed,
       &SettingsDialog::Btn_Music},
      {"Btn_Notification", "info", "Notifications", "OnNotificationClick", &SettingsDialog::OnNotificationClick,
       &SettingsDialog::Btn_Notification},
      {"Btn_ColorBlind", "star", "Colour symbols", "OnColorBlindClick", &SettingsDialog::OnColorBlindClick,
       &SettingsDialog::Btn_ColorBlind},
  };
  float y = kTop - 250;
  std::vector<nf::Text*> rowLabels;
  for (const SwitchRow& r : rows) {
    // The row gets the switch's name plus "Row", for example "Btn_SoundRow", which keeps the two
    // nodes apart; the wide layout finds the row again by that name.
    nf::Node* row = buildRow(f.panel, std::string(r.name) + "Row", r.icon, tr(r.label), y);
    if (nf::Node* label = row->findChild("Label")) rowLabels.push_back(label->getComponent<nf::Text>());
    nf::Node* sw = ui::makeSwitch(row, r.name, r.handler, {kRowW / 2 - 110, 0}, 1.6f);
    nf::Handle<nf::Node> swH(sw);
    // Copied out because r refers to the local table, which is gone by the time the button is
    // pressed.
    auto fn = r.fn;
    sw->getComponent<nf::Button>()->onClick = [h, swH, fn] {
      if (auto* c = h.get()) (c->*fn)(swH.get());
    };
    // Fills the component's handle named in the table, such as Btn_Sound; OnEnable needs it to
    // draw the switch.
    self->*(r.field) = swH;
    y -= kRowH + 24;
  }

  // Does for a pill button what the loop does for a switch. The handler keeps its own copies of
  // both handles, as b is a local of this builder.
  auto bind = [h](ui::PillButton& b, void (SettingsDialog::*fn)(nf::Node*)) {
    nf::Handle<nf::Node> n(b.node);
    b.button->onClick = [h, n, fn] {
      if (auto* c = h.get()) (c->*fn)(n.get());
    };
  };
  bind(close, &SettingsDialog::BtnCloseClick);
  // After the last row y is -162; this widens the gap before the larger buttons.
  y -= 20;
  ui::PillButton language = ui::makePillButton(f.panel, "BtnLanguage", "BtnLanguageClick", tr("Language"),
                                               ui::PillStyle::Secondary, {kRowW, 140}, {0, y}, {}, "globe");
  bind(language, &SettingsDialog::BtnLanguageClick);
  y -= 170;
  ui::PillButton rate = ui::makePillButton(f.panel, "BtnRateUs", "BtnRateUsClick", tr("Rate us"), ui::PillStyle::Gold,
                                           {kRowW, 140}, {0, y}, {}, "star");
  bind(rate, &SettingsDialog::BtnRateUsClick);
  y -= 170;
  ui::PillButton privacy = ui::makePillButton(f.panel, "Btn_PersonalizeAds", "BtnPersonalizeAdsClick",
                                              tr("Privacy choices"), ui::PillStyle::Secondary, {kRowW, 120}, {0, y},
                                              {}, "lock");
  bind(privacy, &SettingsDialog::BtnPersonalizeAdsClick);
  // One list: its rows and its buttons each speak at one size.
  ui::shareTextSize(rowLabels);
  // The buttons share a size apart from the rows, so a long button text does not shrink the row
  // labels.
  ui::shareTextSize({language.label, rate.label, privacy.label});
  // Hidden until OnEnable finds that the choices are called for. As the last button it leaves no
  // hole between the others while hidden.
  privacy.node->setActive(false);
  self->Btn_PersonalizeAds = nf::Handle<nf::Node>(privacy.node);

  nf::Text* version = ui::makeLabel(f.panel, "Txt_Version", versionLabelText(), ui::size::kSmall,
                                    ui::color::kTextSecondary.withAlpha(0.8f), {600, 60}, {0, -kTop + 60},
                                    nf::FontStyle::Regular);
  // The label already has its text; this component rewrites it when the language changes while the
  // dialog is open.
  version->node()->addComponent<SetAppVersion>();
  // A short window: the title across the top, the switches on the left, the buttons and the
  // version on the right.
  ui::WideLayout& wide = ui::wideLayout(root.get());
  wide.setPanel(f.panel, {1720, 860});
  // Half of the 860 panel height less 105, the same distance from the top edge as in the tall
  // panel.
  wide.place(title->node(), {0, 430 - 105});
  std::vector<nf::Node*> rowNodes;
  // The loop above kept no row pointers, so the rows are looked up by the names it gave them.
  for (const SwitchRow& r : rows) rowNodes.push_back(f.panel->findChild(std::string(r.name) + "Row"));
  wide.column({rowNodes[0], rowNodes[1], rowNodes[2], rowNodes[3]}, {-420, -60});
  // The hidden privacy button is listed as well, so it has a place here when OnEnable shows it.
  wide.column({language.node, rate.node, privacy.node, version->node()}, {430, -60});
  return root;
}

NF_REGISTER_TEMPLATE("SettingsDialog", buildSettingsDialog);

}  // namespace
}  // namespace ninefold
