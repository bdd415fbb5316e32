// The language dialog and its template.
#include "game/Scripts/UI_Dialogs/LanguageDialog.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Layout.h"
#include "engine/scene/Resources.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/Controllers/InputController.h"
#include "game/Controllers/StackManager.h"
#include "game/Controllers/UIAudioController.h"
#include "game/Localization/Tr.h"
#include "game/Scripts/UI_Dialogs/DialogCommon.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/UiKit.h"
#include "game/Templates/WideLayout.h"

namespace ninefold {

using Quorvane::Controllers::InputController;
using Quorvane::Controllers::StackManager;
using Quorvane::Controllers::UIAudioController;

// Lists the languages, marks the current one and applies the player's choice. A name from
// kLanguageNames serves as table key, row node name and argument to the localization service, so
// the three must stay identical. Enabling the dialog ticks the current row and starts a routine
// that reveals the list and scrolls to that row. A row press moves the tick, sets the language and
// announces it, leaving the dialog open; closing is a separate, delayed press.
bool isKnownLanguage(const std::string& name) {
  return std::find(kLanguageNames.begin(), kLanguageNames.end(), name) != kLanguageNames.end();
}

const char* languageDisplayName(const std::string& name) {
  // Runs parallel to kLanguageNames: entry i here is the label for name i there, so an insertion
  // or reordering must be made in both tables. The split literals, as in "\xC4\x8C" "e", stop the
  // hex escape from swallowing a following letter that is also a hex digit.
  static const std::array<const char*, 24> kOwn = {
      "\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87",  // 简体中文
      "\xE7\xB9\x81\xE9\xAB\x94\xE4\xB8\xAD\xE6\x96\x87",  // 繁體中文
      "\xC4\x8C" "e\xC5\xA1tina",                         // Čeština
      "Dansk",
      "Nederlands",
      "English",
      "Suomi",
      "Fran\xC3\xA7" "ais",                               // Français
      "Deutsch",
      "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC",  // Ελληνικά
      "Bahasa Indonesia",
      "Italiano",
      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",             // 日本語
      "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4",             // 한국어
      "Bahasa Melayu",
      "Norsk",
      "Polski",
      "Portugu\xC3\xAAs",                                 // Português
      "Rom\xC3\xA2n\xC4\x83",                             // Română
      "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9",  // Русский
      "Espa\xC3\xB1ol",                                   // Español
      "Svenska",
      "T\xC3\xBCrk\xC3\xA7" "e",                          // Türkçe
      "Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t",                 // Tiếng Việt
  };
  for (size_t i = 0; i < kLanguageNames.size(); ++i)
    if (name == kLanguageNames[i]) return kOwn[i];
  // An unknown name gives an empty label rather than null, so callers can build a string from the
  // result.
  return "";
}

std::string currentLanguageName() {
  if (nf::Localization* l = nf::Services::current().localization) return l->currentLanguage();
  return "English";
}

void LanguageDialog::Awake() {
  registerCall("OnCloseDialog", [this] { OnCloseDialog(); });
}

void LanguageDialog::OnEnable() {
  startRoutine(SelectingLanguage());
  // Every tick goes off first, so a dialog opened again never shows two languages ticked.
  nf::Node* parent = ToggleParent.get();
  // Without a row of that name, tickOnly gets null and leaves the whole list unticked.
  tickOnly(parent ? parent->findChild(currentLanguageName()) : nullptr);
}

void LanguageDialog::tickOnly(nf::Node* row) {
  // Clears the ticks through ToggleList but finds the new one by the child name "Toggle", so the
  // builder must keep that name and add each tick to the list.
  for (auto& t : ToggleList)
    if (nf::Node* n = t.get()) n->setActive(false);
  if (row)
    if (nf::Node* tick = row->findChild("Toggle")) tick->setActive(true);
}

nf::Routine LanguageDialog::SelectingLanguage() {
  co_await nf::Wait::seconds(kShowListAfter);
  dialogs::show(ScrollContentView.get(), true);
  // Counted from the moment the list appears, so the scroll starts about 0.63 s after the dialog
  // is enabled.
  co_await nf::Wait::seconds(kScrollAfter);
  // The language is read again after the waits, so a row picked in the meantime is the one
  // scrolled to.
  nf::Node* content = ToggleParent.get();
  nf::Node* row = content ? content->findChild(currentLanguageName()) : nullptr;
  if (!row) co_return;
  // Leaves about half a row visible above the target. English is row 5, centred at y = -(8 + 5 *
  // 144 + 68) = -796, so e = 796 - 136 = 660, while the row's top edge lies at 728. The first row
  // gives 76 - 136 = -60 and needs no scroll.
  float e = std::fabs(row->anchoredPosition.y) - nf::layout::rectSize(*row).y;
  if (e <= 0) co_return;
  // Never past the end of the list, so the last rows do not bounce back.
  if (nf::Node* view = ScrollContentView.get()) {
    // The content is 24 * 144 + 8 = 3464 high, so a 1200 high view can scroll by 2264. The last
    // row would ask for 3388 - 136 = 3252 and is held to 2264. A list shorter than its view gives
    // a negative range, which becomes 0.
    const float range = nf::layout::rectSize(*content).y - nf::layout::rectSize(*view).y;
    e = std::min(e, std::max(0.f, range));
  }
  nf::Tween::anchorPosY(content, e, kScrollTime);
}

void LanguageDialog::BtnLanguageClick(const std::string& name, nf::Node* pressed) {
  if (!InputController::canInput()) return;
  InputController::Instance()->DisableInputForDelay(dialogs::kGuardedLock);
  if (UIAudioController* a = UIAudioController::Instance()) a->OnButtonTap(pressed, true);
  // Unlike the close button, the choice takes effect at once; the lock taken above only holds back
  // the next press.
  if (pressed && pressed->getComponent<nf::Button>()) LanguageChange(name, pressed);
}

void LanguageDialog::LanguageChange(const std::string& language, nf::Node* button) {
  tickOnly(button);
  // Guards the localization service against names outside the table. The rows pass table names, so
  // this matters only to other callers.
  if (isKnownLanguage(language))
    if (nf::Localization* l = nf::Services::current().localization) l->setLanguage(language);
  // The profile makes the announcement when it exists; otherwise the event is raised directly.
  // Using one branch or the other keeps this method from announcing the same change twice.
  if (UserProfile* p = UserProfile::Instance())
    p->LanguageChangedFunction(language);
  else if (UserProfile::LanguageChangesEvent.subscriberCount() > 0)
    UserProfile::LanguageChangesEvent.raise(language);
}

void LanguageDialog::BtnCloseClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "OnCloseDialog"); }

void LanguageDialog::OnCloseDialog() {
  StackManager* s = StackManager::Instance();
  // The close is delayed, so another screen may have come on top by now. The check keeps this call
  // from closing that screen instead.
  if (s && s->PeekScreen() == node()) s->OnBackButtonPressed(true);
}

namespace {

// Rows a finger's size (48 dp) even on a 390 dp wide phone, where a canvas unit is 0.36 dp.
constexpr float kListW = 760, kListH = 1200, kRowH = 136, kRowGap = 8;

std::unique_ptr<nf::Node> buildLanguageDialog() {
  auto root = ui::makeScreenRoot("LanguageDialog");
  auto* self = root->addComponent<LanguageDialog>();
  nf::Handle<LanguageDialog> h(self);
  ui::DialogFrame f = ui::makeDialogFrame(root.get(), {900, 1500});
  nf::Text* title = ui::makeLabel(f.panel, "Title", tr("Language"), ui::size::kTitle, ui::color::kTextPrimary,
                                  {700, 120}, {0, 640});
  ui::addTextShadow(title);
  ui::PillButton close = ui::makeCloseButton(f.panel, "BtnCloseClick");
  ui::keepClearOfClose(title, close);
  nf::Handle<nf::Node> closeH(close.node);
  close.button->onClick = [h, closeH] {
    if (auto* c = h.get()) c->BtnCloseClick(closeH.get());
  };

  // The viewport: a rounded well that clips the list.
  nf::Node* view = f.panel->createChild("ScrollContentView");
  view->sizeDelta = {kListW + 20, kListH};
  view->anchoredPosition = {0, -90};
  auto* well = view->addComponent<nf::Image>(ui::color::kWell.withAlpha(0.6f), nf::Sprite::rounded(36));
  well->raycastTarget = true;  // drags start anywhere in the list
  view->addComponent<nf::Mask>();
  auto* scroll = view->addComponent<nf::ScrollView>();

  nf::Node* content = view->createChild("ToggleParent");
  // Anchor and pivot both sit at the top centre, so y = 0 shows the first row and a positive y
  // moves the list up. SelectingLanguage relies on this when it tweens y to a positive offset.
  content->setAnchors({0.5f, 1}, {0.5f, 1});
  content->pivot = {0.5f, 1};
  content->anchoredPosition = {0, 0};
  // One gap above the first row and one after every row.
  content->sizeDelta = {kListW, kLanguageNames.size() * (kRowH + kRowGap) + kRowGap};
  scroll->content = nf::Handle<nf::Node>(content);

  for (size_t i = 0; i < kLanguageNames.size(); ++i) {
    const std::string name = kLanguageNames[i];
    nf::Node* row = content->createChild(name);
    row->setAnchors({0.5f, 1}, {0.5f, 1});
    row->sizeDelta = {kListW - 20, kRowH};
    // Row centres, measured down from the content's top: -76 for row 0, -220 for row 1, then 144
    // further for each row.
    row->anchoredPosition = {0, -(kRowGap + i * (kRowH + kRowGap) + kRowH / 2)};
    auto* bg = row->addComponent<nf::Image>(ui::color::kPanelTop.withAlpha(0.9f), nf::Sprite::rounded(kRowH / 2));
    bg->outlineWidth = 1.5f;
    bg->outlineColor = ui::color::kPanelRim.withAlpha(0.5f);
    nf::Text* label = ui::makeLabel(row, "Label", languageDisplayName(name), 48, ui::color::kTextPrimary,
                                    {kListW - 220, kRowH * 0.8f}, {-40, 0});
    label->alignH = nf::HAlign::Left;
    label->wrap = false;
    nf::Node* tick = row->createChild("Toggle");
    tick->sizeDelta = {76, 76};
    // Puts the tick at x = 300 in a row reaching to 370. Its left edge at 262 stays clear of the
    // label, which ends at 230.
    tick->anchoredPosition = {(kListW - 20) / 2 - 70, 0};
    auto* disc = tick->addComponent<nf::Image>(ui::color::kGreenDeep, nf::Sprite::circle());
    disc->raycastTarget = false;
    ui::makeIcon(tick, "Check", "check", 46, ui::color::kTextPrimary);
    tick->setActive(false);
    self->ToggleList.emplace_back(tick);
    nf::Handle<nf::Node> rowH(row);
    // The lambda owns a copy of the name, since the loop variable is gone by the time of a click.
    row->addComponent<nf::Button>("BtnLanguageClick", [h, rowH, name] {
      if (auto* c = h.get()) c->BtnLanguageClick(name, rowH.get());
    }, name);
  }
  // Hidden until SelectingLanguage shows it, shortly after the dialog is enabled.
  view->setActive(false);
  // A short window: a wider panel with a shorter list under its title.
  ui::WideLayout& wide = ui::wideLayout(root.get());
  wide.setPanel(f.panel, {1000, 860});
  // 430 is half the 860 high panel, so the title's centre lies 110 below the top edge. Its lower
  // edge at 260 clears the list, whose top is at -75 + 300 = 225.
  wide.place(title->node(), {0, 430 - 110});
  wide.place(view, {0, -75}, {kListW + 20, 600});
  self->ToggleParent = nf::Handle<nf::Node>(content);
  self->ScrollContentView = nf::Handle<nf::Node>(view);
  return root;
}

NF_REGISTER_TEMPLATE("LanguageDialog", buildLanguageDialog);

}  // namespace
}  // namespace ninefold
