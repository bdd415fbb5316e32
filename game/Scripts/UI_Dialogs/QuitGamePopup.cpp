// "QuitGamePopup": yes goes to the background, no stays.
#include "game/Scripts/UI_Dialogs/QuitGamePopup.h"

#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "game/Controllers/StackManager.h"
#include "game/Localization/Tr.h"
#include "game/Scripts/UI_Dialogs/DialogCommon.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/UiKit.h"

namespace ninefold {

using Quorvane::Controllers::StackManager;

// Offers leaving or staying, and closes the popup either way. Both buttons pass a call name
// registered here to guardedPress, and only the yes call asks StackManager to quit before it
// closes. The builder chooses the message once, from the saved games the profile reports at that
// moment.
void QuitGamePopup::Awake() {
  registerCall("OnYesButton", [this] { OnYesButton(); });
  registerCall("OnNoButton", [this] { OnNoButton(); });
}

void QuitGamePopup::OnYesButtonPressed(nf::Node* btn) { dialogs::guardedPress(*this, btn, "OnYesButton"); }
void QuitGamePopup::OnNoButtonPressed(nf::Node* btn) { dialogs::guardedPress(*this, btn, "OnNoButton"); }

void QuitGamePopup::OnYesButton() {
  // Without a StackManager the quit is skipped, but the popup still closes.
  if (StackManager* s = StackManager::Instance()) s->QuitGame(0);
  // The popup closes, so the menu is on top when the player comes back.
  dialogs::closeTop();
}

void QuitGamePopup::OnNoButton() { dialogs::closeTop(); }

namespace {

std::unique_ptr<nf::Node> buildQuitGamePopup() {
  auto root = ui::makeScreenRoot("QuitGamePopup");
  auto* self = root->addComponent<QuitGamePopup>();
  ui::DialogFrame f = ui::makeDialogFrame(root.get(), {880, 700});
  ui::addTextShadow(ui::makeLabel(f.panel, "Title", tr("Leave Ninefold?"), ui::size::kTitle, ui::color::kTextPrimary,
                                  {760, 110}, {0, 200}));
  // The popup promises a saved game only when one is there to come back to.
  UserProfile* profile = UserProfile::Instance();
  // Either kind of saved game is enough for the promise. A missing profile counts as nothing
  // saved, so the shorter message is used.
  const bool saved = profile && (profile->hasSavedGame() || profile->hasSavedDailyGame());
  ui::makeLabel(f.panel, "Message", saved ? tr("Your game is saved. Come back soon!") : tr("Come back soon!"), ui::size::kBody,
                ui::color::kTextSecondary, {720, 150}, {0, 50}, nf::FontStyle::Regular);

  nf::Handle<QuitGamePopup> h(self);
  auto bind = [h](ui::PillButton& b, void (QuitGamePopup::*fn)(nf::Node*)) {
    nf::Handle<nf::Node> n(b.node);
    // The handles are checked at click time, so a late click on a destroyed popup does nothing.
    b.button->onClick = [h, n, fn] {
      if (auto* c = h.get()) (c->*fn)(n.get());
    };
  };
  // The centres lie 380 apart and each button is 350 wide, which leaves a gap of 30; a wider
  // button needs new positions.
  ui::PillButton no = ui::makePillButton(f.panel, "BtnNo", "OnNoButtonPressed", tr("Stay"), ui::PillStyle::Primary,
                                         {350, 150}, {-190, -200});
  ui::PillButton yes = ui::makePillButton(f.panel, "BtnYes", "OnYesButtonPressed", tr("Quit"),
                                          ui::PillStyle::Secondary, {350, 150}, {190, -200});
  // One text size for both labels keeps the pair even when a translation makes one of them longer.
  ui::shareTextSize({no.label, yes.label});
  bind(no, &QuitGamePopup::OnNoButtonPressed);
  bind(yes, &QuitGamePopup::OnYesButtonPressed);
  return root;
}

NF_REGISTER_TEMPLATE("QuitGamePopup", buildQuitGamePopup);

}  // namespace
}  // namespace ninefold
