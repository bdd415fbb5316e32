// "CommonPopup": the no-internet message and its close.
#include "game/Scripts/UI_Dialogs/CommonPopup.h"

#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Localization/Tr.h"
#include "game/Scripts/UI_Dialogs/DialogCommon.h"
#include "game/Templates/UiKit.h"

namespace ninefold {

// Builds a popup whose message panel starts hidden, and opens it with that panel shown.
// ShowInternetError opens the screen by the name its template is registered under, then reveals
// the panel through the handle the builder stored in the component. A press on OK passes the name
// "OnCloseDialog" to dialogs::guardedPress; Awake registers the closing call under the same name,
// so the two strings must stay equal.
void CommonPopup::Awake() {
  registerCall("OnCloseDialog", [this] { OnCloseDialog(); });
}

void CommonPopup::BtnCloseClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "OnCloseDialog"); }

void CommonPopup::OnCloseDialog() { dialogs::closeTop(); }

nf::Node* CommonPopup::ShowInternetError() {
  nf::Node* popup = dialogs::openScreen("CommonPopup");
  if (!popup) return nullptr;
  // The template leaves the panel inactive, so without this step the popup would open with its
  // frame and OK button but no message.
  if (auto* c = popup->getComponent<CommonPopup>()) dialogs::show(c->InternetError.get(), true);
  return popup;
}

namespace {

std::unique_ptr<nf::Node> buildCommonPopup() {
  auto root = ui::makeScreenRoot("CommonPopup");
  auto* self = root->addComponent<CommonPopup>();
  ui::DialogFrame f = ui::makeDialogFrame(root.get(), {880, 860});

  nf::Node* msg = f.panel->createChild("InternetError");
  msg->stretchToParent();
  // The globe in a soft disc.
  nf::Node* disc = msg->createChild("IconDisc");
  disc->sizeDelta = {220, 220};
  disc->anchoredPosition = {0, 220};
  auto* d = disc->addComponent<nf::Image>(ui::color::kWell, nf::Sprite::circle());
  d->raycastTarget = false;
  ui::makeIcon(disc, "Icon", "globe", 120, ui::color::kTextSecondary);
  nf::Node* cross = disc->createChild("Offline");
  cross->sizeDelta = {84, 84};
  // Offset 72 right and 72 down, about 102 from the disc's centre: the badge, 42 in radius,
  // straddles the disc's rim at 110.
  cross->anchoredPosition = {72, -72};
  auto* cd = cross->addComponent<nf::Image>(ui::color::kRed, nf::Sprite::circle());
  cd->raycastTarget = false;
  ui::makeIcon(cross, "Icon", "close", 44, ui::color::kTextPrimary);

  ui::addTextShadow(ui::makeLabel(msg, "Title", tr("No internet connection"), ui::size::kTitle * 0.8f,
                                  ui::color::kTextPrimary, {760, 100}, {0, 30}));
  nf::Text* body = ui::makeLabel(msg, "Message", tr("Please check your connection and try again."),
                                 ui::size::kBody, ui::color::kTextSecondary, {720, 150}, {0, -100},
                                 nf::FontStyle::Regular);
  body->lineSpacing = 1.15f;
  msg->setActive(false);  // the opener shows the panel it needs

  // The click handler keeps handles instead of raw pointers, and a press that finds the component
  // gone does nothing.
  nf::Handle<CommonPopup> h(self);
  ui::PillButton ok = ui::makePillButton(f.panel, "BtnClose", "BtnCloseClick", tr("OK"), ui::PillStyle::Primary,
                                         {520, 150}, {0, -300});
  nf::Handle<nf::Node> okNode(ok.node);
  ok.button->onClick = [h, okNode] {
    if (auto* c = h.get()) c->BtnCloseClick(okNode.get());
  };
  self->InternetError = nf::Handle<nf::Node>(msg);
  return root;
}

NF_REGISTER_TEMPLATE("CommonPopup", buildCommonPopup);

}  // namespace
}  // namespace ninefold
