// "RescueDialog": the price and buttons of this offer, the purchase, and the end of the game
// when the player lets the offer go.
#include "game/Controllers/RescueDialog.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Localization/LocalizedText.h"
#include "game/Localization/Tr.h"
#include "game/Rules/SessionRules.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/UI_Dialogs/CommonPopup.h"
#include "game/Scripts/UI_Dialogs/DialogCommon.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/UiKit.h"

namespace ninefold {

// Runs one rescue offer from pricing to settlement. The first enable works out the price and
// whether a video is offered; the buttons go through guarded presses to the named calls registered
// here. Video and coins mark the rescue as taken before closing the dialog, while Close marks
// nothing. The first disable then settles the offer: it counts it if that has not happened yet,
// and ends the game unless the rescue was taken. The builder at the end creates the node tree and
// fills the handles the screen works through.
void RescueScreen::Awake() {
  registerCall("VideoClick", [this] { VideoClick(); });
  registerCall("coinBtn", [this] { coinBtn(); });
  registerCall("Close", [this] { Close(); });
}

void RescueScreen::OnEnable() {
  // opened_ is not cleared again, so hiding and showing the same dialog does not price the offer
  // twice.
  if (opened_) return;
  opened_ = true;
  Opened();
}

void RescueScreen::OnDisable() {
  // Settles once, and only for a dialog that was really opened.
  if (!opened_ || closed_) return;
  closed_ = true;
  Closed();
}

void RescueScreen::Opened() {
  nf::Log::write("in Resue :");
  UserProfile* profile = UserProfile::Instance();
  const int32_t limit = profile ? profile->maxRescueCount : rules::kMaxRescueCount;
  // The game's count (read from its stored key when the game started or continued); a
  // damaged count is kept inside the limit so the price never drops to 0 or below.
  const GamePlay* game = GamePlay::Instance();
  // A running game's count wins, then the profile's stored one, then 0 when neither exists.
  const int32_t stored = game ? game->RescueCnt : profile ? profile->rescueCnt() : 0;
  const rules::RescueOffer offer = rules::openRescueOffer(stored, limit);
  // Both results are kept in fields: useOffer later stores this count, and coinBtn charges the
  // very price shown on the button.
  rescueCnt = offer.rescueCnt;
  coinVal = offer.price;

  nf::Node* panel = MainContent.get();
  nf::Node* coin = CoinBtn.get();
  // Without the video the panel shrinks from 575 to 475 and the coin button moves up from -462 to
  // -355, about where the video button (-352) stood.
  if (!offer.videoOffered) {
    dialogs::show(videoBtn.get(), false);
    if (panel) panel->sizeDelta = {kPanelW, kPanelHCoinOnly};
    if (coin) coin->anchoredPosition = {0, kCoinOnlyY};
  } else if (panel) {
    panel->sizeDelta = {kPanelW, kPanelH};
  }
  dialogs::show(coin, true);
  if (coin)
    if (nf::Node* free = coin->findChild("Free"))
      if (auto* t = free->getComponent<nf::Text>())
        showNumber(t, coinVal, "", tr(" Coins"));
}

// Reached from the video, the coin purchase and again from Closed; used_ lets only the first call
// count. A running game takes the count itself, and the profile is written directly only when
// there is no game.
void RescueScreen::useOffer() {
  if (used_) return;
  used_ = true;
  if (GamePlay* game = GamePlay::Instance())
    game->countRescueOffer(rescueCnt);
  else if (UserProfile* profile = UserProfile::Instance())
    profile->setRescueCnt(rescueCnt);
}

void RescueScreen::Closed() {
  useOffer();
  // The flag is set by a coin purchase as well as by the video, so here it means the rescue was
  // taken and the game must not be ended.
  if (isVideoClicked) return;
  // Let go: the game-over routine runs again and, the rescue being done, ends the game.
  if (GamePlay* g = GamePlay::Instance()) g->LevelCompleteFromRescue();
}

// The press names its action by string, which must match a call registered in Awake.
void RescueScreen::BtnVideoClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "VideoClick"); }
void RescueScreen::CoinBtnPressed(nf::Node* btn) {
  // Callers may pass no button; the press is then guarded on the coin button itself.
  dialogs::guardedPress(*this, btn ? btn : CoinBtn.get(), "coinBtn");
}
void RescueScreen::BtnCloseClicked(nf::Node* btn) { dialogs::guardedPress(*this, btn, "Close"); }

void RescueScreen::VideoClick() {
  // Tested before any flag is set or the offer counted, so the player can still choose either
  // button afterwards.
  if (!UserProfile::isInternetAvailable()) {
    CommonPopup::ShowInternetError();  // the offer stays
    return;
  }
  // Must be set before closeTop: once the dialog is disabled, Closed would otherwise take it as
  // declined and end the game.
  isVideoClicked = true;
  useOffer();
  // The outcome reaches the session (OnAdVideoCompleted / OnAdVideoFailed for Rescue); a video
  // that cannot be shown is reported failed, which ends the game as a video that paid nothing.
  SessionAds::ShowRewardedAd(AdPlacement::Rescue);
  dialogs::closeTop();
}

void RescueScreen::coinBtn() {
  UserProfile* profile = UserProfile::Instance();
  if (!profile || !rules::canPayCoins(profile->GetUserCoins(), coinVal)) return;  // stays open
  // Set ahead of the purchase so that a disable during it is not read as letting the offer go; a
  // failed purchase takes it back.
  isVideoClicked = true;
  // The rescue (the armed bomb, stored as "BlastActivate"), the offer's count and the coins
  // reach the disk in one commit.
  const bool paid = profile->PurchaseWithCoins(coinVal, [this] {
    GamePlay* g = GamePlay::Instance();
    // With no game to rescue this reports failure before the count or the bomb is touched.
    if (!g) return false;
    useOffer();
    g->IsRescueAvailable = false;
    g->BombClick();
    return true;
  });
  if (!paid) {
    // Cleared again, so closing the dialog after a failed purchase still ends the game.
    isVideoClicked = false;
    return;
  }
  dialogs::closeTop();
}

// Leaves isVideoClicked unset, so the disable that follows counts the offer and runs the game-over
// routine.
void RescueScreen::Close() { dialogs::closeTop(); }

namespace {

constexpr float kPanelScale = 1.6f;

std::unique_ptr<nf::Node> buildRescueDialog() {
  auto root = ui::makeScreenRoot("RescueDialog");
  auto* self = root->addComponent<RescueScreen>();
  nf::Handle<RescueScreen> h(self);
  ui::DialogFrame f =
      ui::makeDialogFrame(root.get(), {RescueScreen::kPanelW, RescueScreen::kPanelH}, {0, 0}, kPanelScale);
  nf::Node* panel = f.panel;
  // Anchors a node to the middle of the panel's top edge, so y is measured downwards from there:
  // -74 lies 74 units below it. The rows keep their distance from the top when Opened shortens the
  // panel.
  auto top = [](nf::Node* n, float y) {
    n->setAnchors({0.5f, 1}, {0.5f, 1});
    n->anchoredPosition = {0, y};
  };

  nf::Text* title = ui::makeLabel(panel, "Title", tr("No moves left"), 46, ui::color::kTextPrimary,
                                  {360, 64});
  top(title->node(), -74);
  ui::addTextShadow(title);
  nf::Text* sub = ui::makeLabel(panel, "Subtitle", tr("Keep going: a free bomb clears room on the board."),
                                24, ui::color::kTextSecondary, {430, 64}, {0, 0}, nf::FontStyle::Regular);
  top(sub->node(), -132);

  nf::Node* art = panel->createChild("Art");
  art->sizeDelta = {112, 112};
  top(art, -234);
  auto* halo = art->addComponent<nf::Image>(ui::color::kWell, nf::Sprite::circle());
  // The decorative circles are taken out of hit testing so they do not catch taps.
  halo->raycastTarget = false;
  nf::Node* heart = art->createChild("Heart");
  heart->sizeDelta = {82, 82};
  auto* hd = heart->addComponent<nf::Image>(nf::Color{1, 1, 1, 1}, nf::Sprite::circle());
  hd->gradient.enabled = true;
  hd->gradient.top = ui::pillColors(ui::PillStyle::Danger).top;
  hd->gradient.bottom = ui::pillColors(ui::PillStyle::Danger).bottom;
  hd->bevel = 0.3f;
  hd->raycastTarget = false;
  ui::makeIcon(heart, "Icon", "bomb", 50, ui::color::kTextPrimary);

  ui::PillButton video = ui::makePillButton(panel, "videoBtn", "BtnVideoClick", tr("Watch a video"),
                                            ui::PillStyle::Gold, {400, 88}, {0, 0}, {}, "play");
  top(video.node, -352);
  ui::PillButton coin = ui::makePillButton(panel, "CoinBtn", "CoinBtnPressed", "", ui::PillStyle::Primary,
                                           {400, 88});
  top(coin.node, -462);
  ui::makeCoin(coin.node, "Coin", 46, {-112, 0});
  // The text is a placeholder that Opened replaces with the real price. It finds the label by the
  // name "Free", so the name must stay.
  nf::Text* price = ui::makeLabel(coin.node, "Free", "200" + tr(" Coins"), 38, ui::color::kTextOnGreen,
                                  {250, 70}, {34, 0});
  price->wrap = false;
  ui::PillButton close = ui::makeCloseButton(panel, "BtnCloseClicked", {}, 54);

  auto bind = [h](ui::PillButton& b, void (RescueScreen::*fn)(nf::Node*)) {
    nf::Handle<nf::Node> n(b.node);
    // The click holds handles instead of raw pointers, so a press after the screen is gone does
    // nothing.
    b.button->onClick = [h, n, fn] {
      if (auto* c = h.get()) (c->*fn)(n.get());
    };
  };
  bind(video, &RescueScreen::BtnVideoClick);
  bind(coin, &RescueScreen::CoinBtnPressed);
  bind(close, &RescueScreen::BtnCloseClicked);

  // Opened and the button handlers work through these three handles; an empty CoinBtn, for one,
  // would leave the placeholder price standing.
  self->MainContent = nf::Handle<nf::Node>(panel);
  self->CoinBtn = nf::Handle<nf::Node>(coin.node);
  self->videoBtn = nf::Handle<nf::Node>(video.node);
  return root;
}

NF_REGISTER_TEMPLATE("RescueDialog", buildRescueDialog);

}  // namespace
}  // namespace ninefold
