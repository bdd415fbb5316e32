// The privacy prompt and its template.
#include "game/Scripts/UI_Dialogs/PrivacyPolicyAsk.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Controllers/Constants.h"
#include "game/Controllers/InputController.h"
#include "game/Controllers/StackManager.h"
#include "game/Controllers/UIAudioController.h"
#include "game/Localization/Tr.h"
#include "game/Scripts/LoadingScene.h"
#include "game/Scripts/UI_Dialogs/DialogCommon.h"
#include "game/Templates/UiKit.h"
#include "game/Templates/WideLayout.h"

namespace ninefold {

using Quorvane::Controllers::Constants;
using Quorvane::Controllers::InputController;
using Quorvane::Controllers::StackManager;
using Quorvane::Controllers::UIAudioController;

// Records the player's acceptance and closes the prompt after a short delay. The accept button
// stores the preference, starts the services on the first acceptance and schedules OnClose by the
// name registered here. OnClose asks StackManager whether this prompt is still the top screen
// before it goes back. The policy button goes through guardedPress to OnPrivacy, which opens the
// link and changes neither the preference nor the prompt.
void PrivacyPolicyAsk::Awake() {
  registerCall("OnClose", [this] { OnClose(); });
  registerCall("OnPrivacy", [this] { OnPrivacy(); });
}

void PrivacyPolicyAsk::BtnAcceptClick(nf::Node* btn) {
  // A press while input is locked is dropped before anything is stored or started.
  if (!InputController::canInput()) return;
  InputController::Instance()->DisableInputForDelay(dialogs::kGuardedLock);
  // The services start with the first acceptance only, however often the button is reached.
  const bool first = prefInt("PrivacyPolicy", 0) != 1;
  // The old value has to be read before this write. A missing preference reads as 0 and counts as
  // the first acceptance; with the order reversed the read would give 1 and the services would not
  // start.
  setPrefInt("PrivacyPolicy", 1);
  if (first) {
    // Each hook may be unset and is tested on its own, so a missing one does not hold back the
    // other. The remote services are started ahead of the ads.
    if (AppServices::InitRemoteServices) AppServices::InitRemoteServices();
    if (AppServices::InitAds) AppServices::InitAds();
  }
  if (UIAudioController* a = UIAudioController::Instance()) a->OnButtonTap(btn, true);
  // A close that is already pending is not scheduled a second time.
  if (!isInvoking("OnClose")) invoke("OnClose", Constants::MethodInvokeDelay);
}

void PrivacyPolicyAsk::BtnPrivacyClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "OnPrivacy"); }

void PrivacyPolicyAsk::OnPrivacy() { OpenUrl(privacyPolicyUrl); }

void PrivacyPolicyAsk::OnClose() {
  // The menu may already have closed this prompt (and opened the first game over the menu): a
  // prompt closes itself only, never whatever screen is on top now.
  StackManager* s = StackManager::Instance();
  // Compares the top screen with this component's own node. A missing StackManager takes the same
  // way out, since there is no stack to close from.
  if (!s || s->PeekScreen() != node()) {
    nf::Log::write("PrivacyPolicyAsk <><> not on top; nothing to close");
    return;
  }
  // Reached only with this prompt on top, so the step back applies to the prompt itself.
  s->OnBackButtonPressed(true);
}

namespace {

std::unique_ptr<nf::Node> buildPrivacyPolicyAsk() {
  auto root = ui::makeScreenRoot("PrivacyPolicyAsk");
  auto* self = root->addComponent<PrivacyPolicyAsk>();
  nf::Handle<PrivacyPolicyAsk> h(self);
  ui::DialogFrame f = ui::makeDialogFrame(root.get(), {900, 1080});
  nf::Node* badge = f.panel->createChild("Badge");
  badge->sizeDelta = {150, 150};
  badge->anchoredPosition = {0, 380};
  auto* disc = badge->addComponent<nf::Image>(ui::color::kWell, nf::Sprite::circle());
  // The disc is decoration and takes no part in pointer hits.
  disc->raycastTarget = false;
  ui::makeIcon(badge, "Icon", "lock", 76, ui::color::kGold);
  ui::addTextShadow(ui::makeLabel(f.panel, "Title", tr("Your privacy"), ui::size::kTitle, ui::color::kTextPrimary,
                                  {780, 110}, {0, 230}));
  nf::Text* body = ui::makeLabel(f.panel, "Message",
                                 tr("We use a few services to show ads and to learn how the game is played. "
                                    "Please read our privacy policy and accept it to start playing."),
                                 ui::size::kBody, ui::color::kTextSecondary, {760, 330}, {0, 20},
                                 nf::FontStyle::Regular);
  body->lineSpacing = 1.15f;

  // One helper wires both buttons. Its handles make a click harmless once the prompt or the button
  // is destroyed, and they are copied because the PillButton itself does not outlive the builder.
  auto bind = [h](ui::PillButton& b, void (PrivacyPolicyAsk::*fn)(nf::Node*)) {
    nf::Handle<nf::Node> n(b.node);
    b.button->onClick = [h, n, fn] {
      if (auto* c = h.get()) (c->*fn)(n.get());
    };
  };
  ui::PillButton policy = ui::makePillButton(f.panel, "BtnPrivacy", "BtnPrivacyClick", tr("Privacy Policy"),
                                             ui::PillStyle::Secondary, {660, 140}, {0, -230}, {}, "info");
  ui::PillButton accept = ui::makePillButton(f.panel, "BtnAccept", "BtnAcceptClick", tr("Accept"),
                                             ui::PillStyle::Primary, {660, 160}, {0, -410}, {}, "check");
  bind(policy, &PrivacyPolicyAsk::BtnPrivacyClick);
  bind(accept, &PrivacyPolicyAsk::BtnAcceptClick);
  // A short window: the message beside its buttons.
  ui::WideLayout& wide = ui::wideLayout(root.get());
  wide.setPanel(f.panel, {1640, 760});
  // The label helper returns the text component, so the column is given its node.
  wide.column({badge, f.panel->findChild("Title"), body->node()}, {-390, 0});
  wide.column({policy.node, accept.node}, {430, 0});
  return root;
}

NF_REGISTER_TEMPLATE("PrivacyPolicyAsk", buildPrivacyPolicyAsk);

}  // namespace
}  // namespace ninefold
