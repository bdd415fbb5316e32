// "BombPurchase": video or coins for two bombs.
#include "game/Scripts/Gameplay/BombPurchase.h"

#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Localization/Tr.h"
#include "game/Rules/SessionRules.h"
#include "game/Scripts/Gameplay/BombPower.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/UI_Dialogs/CommonPopup.h"
#include "game/Scripts/UI_Dialogs/DialogCommon.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/UiKit.h"
#include "game/Templates/WideLayout.h"

namespace ninefold {

// Sells a refill of bombs for a watched video or for coins. Each button's click handler passes a
// call name to guardedPress, and the names registered here lead to the methods that do the work.
// The video path starts the ad and leaves the payout to the bomb button's completion handler,
// while the coin path grants the bombs inside the purchase callback. The builder creates the
// panel, binds the buttons and fills the handles that OnEnable uses, so those must be set before
// the dialog is shown.
void BombPurchase::Awake() {
  registerCall("VideoClick", [this] { VideoClick(); });
  registerCall("coinBtn", [this] { coinBtn(); });
  registerCall("Close", [this] { Close(); });
}

void BombPurchase::OnEnable() {
  if (nf::Node* p = MainContent.get()) p->sizeDelta = {kPanelW, kPanelH};
  dialogs::show(CoinBtn.get(), true);
  // Written from the field, so a bombRewardVal of 2 shows "x2" and the text follows what coinBtn
  // grants.
  if (nf::Text* t = rewardText.get()) t->setText("x" + std::to_string(bombRewardVal));
}

void BombPurchase::BtnVideoClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "VideoClick"); }
// Callable without a node: the coin button then stands in as the pressed one.
void BombPurchase::CoinBtnPressed(nf::Node* btn) {
  dialogs::guardedPress(*this, btn ? btn : CoinBtn.get(), "coinBtn");
}
void BombPurchase::BtnCloseClicked(nf::Node* btn) { dialogs::guardedPress(*this, btn, "Close"); }

void BombPurchase::VideoClick() {
  // Checked before the ad is requested, so an offline player keeps the dialog and can still pay
  // with coins.
  if (!UserProfile::isInternetAvailable()) {
    CommonPopup::ShowInternetError();  // the dialog stays open under it
    return;
  }
  // The bombs arrive through the bomb button's video handler.
  SessionAds::ShowRewardedAd(AdPlacement::BombPower);
  // Closes without waiting for the ad's result. A finished video pays BombUIManage::VideoReward,
  // not this dialog's bombRewardVal; both are 2 and have to be changed together.
  dialogs::closeTop();
}

void BombPurchase::coinBtn() {
  UserProfile* profile = UserProfile::Instance();
  if (!profile || !rules::canPayCoins(profile->GetUserCoins(), coinVal)) return;  // stays open
  // The bombs are stored before the coins are taken.
  const int32_t bombs = bombRewardVal;
  // A purchase that reports false leaves the dialog open.
  if (!profile->PurchaseWithCoins(coinVal, [bombs] {
        BombUIManage::GrantBombs(bombs);
        return true;
      }))
    return;
  dialogs::closeTop();
}

void BombPurchase::Close() { dialogs::closeTop(); }

namespace {

constexpr float kPanelScale = 1.6f;

std::unique_ptr<nf::Node> buildBombPurchase() {
  auto root = ui::makeScreenRoot("BombPurchase");
  auto* self = root->addComponent<BombPurchase>();
  nf::Handle<BombPurchase> h(self);
  ui::DialogFrame f = ui::makeDialogFrame(root.get(), {BombPurchase::kPanelW, BombPurchase::kPanelH}, {0, 0},
                                          kPanelScale);
  nf::Node* panel = f.panel;
  // Pins a node to the panel's top centre, so y is negative downwards: -80 puts the title 80 units
  // below the top edge. The two buttons, 88 high at -368 and -476, are 108 apart and leave a gap
  // of 20.
  auto top = [](nf::Node* n, float y) {
    n->setAnchors({0.5f, 1}, {0.5f, 1});
    n->anchoredPosition = {0, y};
  };

  nf::Text* title = ui::makeLabel(panel, "Title", tr("Out of bombs"), 46, ui::color::kTextPrimary, {360, 64});
  top(title->node(), -80);
  ui::addTextShadow(title);
  nf::Text* sub = ui::makeLabel(panel, "Subtitle", tr("A bomb clears the area around any cell."), 24,
                                ui::color::kTextSecondary, {440, 60}, {0, 0}, nf::FontStyle::Regular);
  top(sub->node(), -142);

  // The reward: a bomb in a warm disc with "x2".
  nf::Node* art = panel->createChild("Reward");
  art->sizeDelta = {136, 136};
  top(art, -242);
  auto* halo = art->addComponent<nf::Image>(ui::color::kWell, nf::Sprite::circle());
  halo->raycastTarget = false;
  nf::Node* bombDisc = art->createChild("Bomb");
  bombDisc->sizeDelta = {104, 104};
  auto* bd = bombDisc->addComponent<nf::Image>(nf::Color{1, 1, 1, 1}, nf::Sprite::circle());
  bd->gradient.enabled = true;
  bd->gradient.top = ui::pillColors(ui::PillStyle::Danger).top;
  bd->gradient.bottom = ui::pillColors(ui::PillStyle::Danger).bottom;
  bd->bevel = 0.3f;
  bd->raycastTarget = false;
  ui::makeIcon(bombDisc, "Icon", "bomb", 62, ui::color::kTextPrimary);
  // OnEnable overwrites this text through rewardText.
  ui::PillButton count = ui::makeBadge(art, "RewardBadge", "x2", ui::PillStyle::Gold, {70, -52}, 50);
  nf::Text* reward = count.label;

  ui::PillButton video = ui::makePillButton(panel, "VideoBtn", "BtnVideoClick", tr("Watch a video"),
                                            ui::PillStyle::Gold, {400, 88}, {0, 0}, {}, "play");
  top(video.node, -368);
  // The label is empty because the price tag below takes its place.
  ui::PillButton coin = ui::makePillButton(panel, "CoinBtn", "CoinBtnPressed", "", ui::PillStyle::Primary,
                                           {400, 88});
  top(coin.node, -476);
  // Reads the same field coinBtn charges, so the price shown and the price paid agree.
  ui::makePriceTag(coin.node, "Price", self->coinVal, 46, ui::color::kTextOnGreen);
  ui::PillButton close = ui::makeCloseButton(panel, "BtnCloseClicked", {}, 54);

  // Sets a click to call one of the dialog's handlers with its own button node. Both are held by
  // handle, so a click after the dialog is gone does nothing.
  auto bind = [h](ui::PillButton& b, void (BombPurchase::*fn)(nf::Node*)) {
    nf::Handle<nf::Node> n(b.node);
    b.button->onClick = [h, n, fn] {
      if (auto* c = h.get()) (c->*fn)(n.get());
    };
  };
  bind(video, &BombPurchase::BtnVideoClick);
  bind(coin, &BombPurchase::CoinBtnPressed);
  bind(close, &BombPurchase::BtnCloseClicked);

  // A short window: the reward beside its two buttons, under the title (the panel's units).
  ui::WideLayout& wide = ui::wideLayout(root.get());
  // The panel becomes 860 by 400, too short for the stacked rows, so the reward moves left and the
  // buttons right. A button 400 wide centred on 190 runs from -10 to 390, inside the half width of
  // 430 and clear of the reward.
  wide.setPanel(panel, {860, 400});
  wide.place(art, {-200, -250});
  wide.place(video.node, {190, -215});
  wide.place(coin.node, {190, -320});

  self->MainContent = nf::Handle<nf::Node>(panel);
  self->CoinBtn = nf::Handle<nf::Node>(coin.node);
  self->rewardText = nf::Handle<nf::Text>(reward);
  return root;
}

// The name has to stay the one BombUIManage::BombClick passes to openScreen.
NF_REGISTER_TEMPLATE("BombPurchase", buildBombPurchase);

}  // namespace
}  // namespace ninefold
