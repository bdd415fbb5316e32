// "ConsentError": a small message panel in the game's dialog style with one close button.
#include "game/Scripts/UI_Dialogs/ConsentError.h"

#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Controllers/Ads/AdTypes.h"
#include "game/Localization/Tr.h"
#include "game/Scripts/UI_Dialogs/DialogCommon.h"
#include "game/Templates/UiKit.h"

namespace ninefold {

// Shows an error text in a dialog, whether that text arrives before or after the component starts.
// SetError stores it and rewrites the label at once only if the component has started; otherwise
// the refresh in Start writes it, so both orders end with the same message. The OK button closes
// through the name "Close", which must match in Awake and BtnCloseClick.
void ConsentError::Awake() { registerCall("Close", [this] { Close(); }); }

void ConsentError::Start() { refresh(); }

void ConsentError::SetError(const std::string& error) {
  mError = plainOutsideText(error);
  if (started()) refresh();
}

void ConsentError::refresh() {
  // An empty mError selects the translated general message, so a dialog opened without a reason
  // still says something. With no label to write to, mError is kept and nothing else happens.
  if (nf::Text* t = Error_MSG.get())
    t->setText(mError.empty() ? tr("The privacy options could not be shown. Please try again later.") : mError);
}

void ConsentError::BtnCloseClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "Close"); }

void ConsentError::Close() { dialogs::closeTop(); }

namespace {

std::unique_ptr<nf::Node> buildConsentError() {
  auto root = ui::makeScreenRoot("ConsentError");
  auto* self = root->addComponent<ConsentError>();
  ui::DialogFrame f = ui::makeDialogFrame(root.get(), {880, 760});
  ui::makeIcon(f.panel, "Icon", "lock", 120, ui::color::kGold, {0, 250});
  ui::addTextShadow(ui::makeLabel(f.panel, "Title", tr("Privacy options"), ui::size::kTitle, ui::color::kTextPrimary,
                                  {760, 110}, {0, 130}));
  // Left blank here because Start fills it through refresh, which also picks the fallback.
  nf::Text* msg = ui::makeLabel(f.panel, "Error_MSG", "", ui::size::kBody, ui::color::kTextSecondary, {740, 230},
                                {0, -40}, nf::FontStyle::Regular);
  self->Error_MSG = nf::Handle<nf::Text>(msg);

  nf::Handle<ConsentError> h(self);
  ui::PillButton ok = ui::makePillButton(f.panel, "BtnClose", "BtnCloseClick", tr("OK"), ui::PillStyle::Primary,
                                         {420, 150}, {0, -260});
  nf::Handle<nf::Node> okNode(ok.node);
  ok.button->onClick = [h, okNode] {
    if (ConsentError* c = h.get()) c->BtnCloseClick(okNode.get());
  };
  return root;
}

NF_REGISTER_TEMPLATE("ConsentError", buildConsentError);

}  // namespace
}  // namespace ninefold
