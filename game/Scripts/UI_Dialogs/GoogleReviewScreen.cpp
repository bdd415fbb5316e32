// The screen "GoogleReviewScreen": five gold stars over a short question, "Not really" and
// "I like it" buttons (plain labels: translations need the whole pill); its controller is the review component.
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "game/Controllers/ReviewManagerController.h"
#include "game/Localization/Tr.h"
#include "game/Templates/UiKit.h"

namespace ninefold {
namespace {

// Builds the rating question as a node tree and registers the builder under the screen's name,
// which is how LevelCompleteDialog opens it through the stack. The review controller sits on the
// root, and both buttons forward their presses to it with their own node. No answer is handled
// here.
std::unique_ptr<nf::Node> buildGoogleReviewScreen() {
  auto root = ui::makeScreenRoot("GoogleReviewScreen");
  auto* self = root->addComponent<ReviewManagerController>();
  ui::DialogFrame f = ui::makeDialogFrame(root.get(), {960, 860});
  nf::Node* stars = f.panel->createChild("Stars");
  stars->anchoredPosition = {0, 270};
  for (int i = 0; i < 5; ++i) {
    const float x = -240.f + 120.f * static_cast<float>(i);
    // The stars stand 120 apart around the centre, at x = -240, -120, 0, 120 and 240. The middle
    // one (i == 2) is larger, 130 against 104, and raised by 12.
    const float side = i == 2 ? 130.f : 104.f;
    ui::makeIcon(stars, "Star" + std::to_string(i), "star", side, ui::color::kGold, {x, i == 2 ? 12.f : 0.f});
  }
  ui::addTextShadow(ui::makeLabel(f.panel, "Title", tr("Enjoying Ninefold?"), ui::size::kTitle,
                                  ui::color::kTextPrimary, {800, 110}, {0, 120}));
  ui::makeLabel(f.panel, "Message", tr("A quick rating in the store helps us a lot. Thank you!"), ui::size::kBody,
                ui::color::kTextSecondary, {740, 160}, {0, -30}, nf::FontStyle::Regular);

  nf::Handle<ReviewManagerController> h(self);
  // Captures handles instead of raw pointers, so a click that arrives after the controller is gone
  // does nothing. The member pointer lets both buttons share this one binding.
  auto bind = [h](ui::PillButton& b, void (ReviewManagerController::*fn)(nf::Node*)) {
    nf::Handle<nf::Node> n(b.node);
    b.button->onClick = [h, n, fn] {
      if (auto* c = h.get()) (c->*fn)(n.get());
    };
  };
  ui::PillButton no = ui::makePillButton(f.panel, "BtnNo", "OnNoButtonPressed", tr("Not really"),
                                         ui::PillStyle::Secondary, {400, 150}, {-215, -260});
  ui::PillButton like = ui::makePillButton(f.panel, "BtnLike", "OnLikeButtonClick", tr("I like it"),
                                           ui::PillStyle::Primary, {400, 150}, {215, -260});
  bind(no, &ReviewManagerController::OnNoButtonPressed);
  bind(like, &ReviewManagerController::OnLikeButtonClick);
  return root;
}

NF_REGISTER_TEMPLATE("GoogleReviewScreen", buildGoogleReviewScreen);

}  // namespace
}  // namespace ninefold
