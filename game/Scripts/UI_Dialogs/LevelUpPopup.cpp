// "LevelUp": the level's coin reward with its flight and count.
#include "game/Scripts/UI_Dialogs/LevelUpPopup.h"

#include "engine/scene/Layout.h"
#include "engine/scene/Resources.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Services.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SortOrder.h"
#include "engine/ui/Text.h"
#include "game/Controllers/InputController.h"
#include "game/Hooks/AppServices.h"
#include "game/Localization/LocalizedText.h"
#include "game/Localization/Tr.h"
#include "game/Rules/ProgressKeys.h"
#include "game/Rules/SessionRules.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/UI_Dialogs/DialogCommon.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/UiKit.h"
#include "game/Templates/WideLayout.h"

namespace ninefold {

using Quorvane::Controllers::InputController;

// Pays the reward into the profile on the first enable, then replays the payment for show.
// RewardAnimation puts the counter back to the balance before the reward, starts CountCoins beside
// itself and launches the coin copies one after another. The stored balance is therefore already
// final while the number on screen still climbs, and shown_ carries the displayed value between
// the two routines. The collect button passes the call name registered here to guardedPress, and
// OnLevelUp then closes the popup. The builder at the end creates the nodes and fills the handles
// the routines read.
void LevelUpPopup::Awake() {
  registerCall("OnLevelUp", [this] { OnLevelUp(); });
}

void LevelUpPopup::OnEnable() {
  // Paid once per popup: it opens once and is destroyed when it closes.
  if (!paid_) {
    // Set before the payment, so a later enable of the same popup replays the animation below
    // without paying again.
    paid_ = true;
    if (UserProfile* p = UserProfile::Instance()) p->UpdateUserCoins(rewardedCoins);
  }
  dialogs::show(CoinContent.get(), true);
  dialogs::show(BombContent.get(), false);
  startRoutine(RewardAnimation());
}

void LevelUpPopup::Start() {
  UserProfile* p = UserProfile::Instance();
  // The popup default serves twice: as the fallback handed to the profile and as the level itself
  // when there is no profile.
  const int32_t level = p ? p->levelUpStartCount(ProgressKeys::kLevelUpStartCountPopupDefault) : ProgressKeys::kLevelUpStartCountPopupDefault;
  if (nf::Text* t = txt_levelup.get()) t->setText(std::to_string(level));
}

// Hooked to disabling rather than to the collect button, so the interstitial check runs whichever
// way the popup goes away. The level is read as in Start, so a missing profile gives the same
// default here.
void LevelUpPopup::OnDisable() {
  UserProfile* p = UserProfile::Instance();
  const int32_t level = p ? p->levelUpStartCount(ProgressKeys::kLevelUpStartCountPopupDefault) : ProgressKeys::kLevelUpStartCountPopupDefault;
  // The first level-up never shows an interstitial.
  if (level != 1 && SessionAds::IsInterstitialAvailable() && SessionAds::showInterstitial)
    SessionAds::showInterstitial();
}

void LevelUpPopup::setCounter(int32_t v) {
  // The value is kept as a number because CountCoins adds its step to it instead of reading the
  // label back.
  shown_ = v;
  showNumber(txt_CoinCounter.get(), v);
}

nf::Routine LevelUpPopup::RewardAnimation() {
  // The lock of 3 s outlasts the flight: the waits of 0.05, 0.5 and 0.2 s put the first coin at
  // about 0.75 s, the tenth leaves 0.9 s later and lands after another 0.5 s, at about 2.15 s.
  // More coins or longer waits need a longer lock.
  if (InputController* ic = InputController::Instance()) ic->DisableInputForDelay(kAnimLock);
  co_await nf::Wait::seconds(0.05);
  UserProfile* p = UserProfile::Instance();
  // OnEnable has already paid, so the reward is taken off again for display: a balance of 125 with
  // a reward of 25 starts at 100. Without a profile the counter starts at 0.
  setCounter((p ? p->GetUserCoins() : rewardedCoins) - rewardedCoins);
  co_await nf::Wait::seconds(0.5);
  nf::Node* coin = img_Coin.get();
  nf::Node* target = target_Coin.get();
  // Without both ends there is no path to fly, and the routine stops before the count starts.
  if (!coin || !target) co_return;
  nf::Vec3 from = nf::layout::worldPosition(*coin);
  nf::Vec3 to = nf::layout::worldPosition(*target);
  from.z = to.z = 0;
  // The middle point is halfway between the ends and raised by 1.5 units, which bends the path
  // into an arc: from (0, 0) to (2, 4) it is (1, 3.5).
  const nf::Vec3 mid{(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f + 1.5f, 0};
  co_await nf::Wait::seconds(0.2);
  // Started but not awaited, so the number climbs while the coins are still being launched.
  startRoutine(CountCoins());
  for (int i = 0; i < kFlyingCoins; ++i) {
    flyCoin(from, mid, to);
    co_await nf::Wait::seconds(0.1);
  }
}

void LevelUpPopup::flyCoin(nf::Vec3 from, nf::Vec3 mid, nf::Vec3 to) {
  nf::Node* src = img_Coin.get();
  nf::Node* content = CoinContent.get();
  nf::Node* parent = content ? content->parent() : nullptr;
  if (!src || !parent) return;
  // The copy hangs beside CoinContent, not inside it, so its world position has to be set after it
  // joins the new parent.
  nf::Node* copy = parent->addChild(src->clone());
  copy->setName("FlyingCoin");
  nf::layout::setWorldPosition(*copy, from);
  copy->localScale = {0.6f, 0.6f, 0.6f};
  if (!copy->getComponent<nf::SortOrder>()) copy->addComponent<nf::SortOrder>(1);
  nf::Tween::scale(copy, 0.45f, 0.5f).setEase(nf::Ease::OutSine);
  // The tween may finish after the popup and its children are gone, so the callback keeps a handle
  // and checks it instead of holding the raw pointer.
  nf::Handle<nf::Node> h(copy);
  nf::Tween::path(copy, {mid, to}, 0.5f, nf::PathMode::CatmullRom, false, 10)
      .setEase(nf::Ease::OutSine)
      .onComplete([h] {
        if (nf::Node* n = h.get()) n->destroy();
      });
}

nf::Routine LevelUpPopup::CountCoins() {
  // With the first tick of 0.05 s this moves the number about 0.4 s after the first launch,
  // shortly before that coin lands at 0.5 s.
  co_await nf::Wait::seconds(0.35);
  int32_t remaining = rewardedCoins;
  // A reward under 20 would make a step of 0 and count forever: at least 1 per tick.
  const int32_t step = std::max(1, rules::levelUpCounterStep(rewardedCoins));
  // The steps may overshoot when the reward is not a multiple of the step: 25 in steps of 3 takes
  // nine ticks and adds 27. At a step of 1 the same reward takes 25 ticks, about 1.25 s.
  while (remaining > 0) {
    co_await nf::Wait::seconds(1.0 / 20.0);
    setCounter(shown_ + step);
    remaining -= step;
  }
  // The last write corrects any rounding of the steps.
  UserProfile* p = UserProfile::Instance();
  if (p) setCounter(p->GetUserCoins());
}

void LevelUpPopup::OnLevelUpClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "OnLevelUp"); }

void LevelUpPopup::OnLevelUp() {
  AppServices::analyticsEvent("level_up");
  dialogs::closeTop();
}

namespace {

std::unique_ptr<nf::Node> buildLevelUpPopup() {
  auto root = ui::makeScreenRoot("LevelUp");
  auto* self = root->addComponent<LevelUpPopup>();
  nf::Handle<LevelUpPopup> h(self);
  ui::DialogFrame f = ui::makeDialogFrame(root.get(), {880, 1180});
  nf::Node* panel = f.panel;

  // The balance the coins fly to.
  nf::Node* counter = ui::makeCoinCounter(panel, "CoinCounter", 0, {0, 480}, 110);
  // Both parts are looked up by child name, so these strings must match the names makeCoinCounter
  // gives.
  nf::Node* target = counter->findChild("Coin");
  nf::Text* counterText = counter->findChild("Amount")->getComponent<nf::Text>();

  ui::addTextShadow(ui::makeLabel(panel, "Title", tr("Level up!"), ui::size::kTitle, ui::color::kTextPrimary,
                                  {760, 120}, {0, 330}));
  // The level in a gold disc with a soft ring.
  nf::Node* ring = panel->createChild("LevelRing");
  ring->sizeDelta = {300, 300};
  ring->anchoredPosition = {0, 90};
  auto* r = ring->addComponent<nf::Image>(ui::color::kGold.withAlpha(0.35f), nf::Sprite::circle());
  r->borderWidth = 7;
  r->raycastTarget = false;
  nf::Node* disc = ring->createChild("LevelDisc");
  disc->sizeDelta = {230, 230};
  auto* d = disc->addComponent<nf::Image>(nf::Color{1, 1, 1, 1}, nf::Sprite::circle());
  d->gradient.enabled = true;
  d->gradient.top = nf::Color::rgba8(255, 214, 90);
  d->gradient.bottom = nf::Color::rgba8(240, 158, 30);
  d->bevel = 0.5f;
  d->shadow.enabled = true;
  d->shadow.offset = {0, -12};
  d->shadow.blur = 30;
  d->raycastTarget = false;
  nf::Text* level = ui::makeLabel(disc, "txt_levelup", "1", 120, ui::color::kTextOnLight, {200, 160}, {0, 0});
  level->wrap = false;

  // Coin reward.
  nf::Node* coins = panel->createChild("CoinContent");
  coins->sizeDelta = {700, 200};
  coins->anchoredPosition = {0, -170};
  ui::makeLabel(coins, "Caption", tr("Reward"), ui::size::kSmall, ui::color::kTextSecondary, {600, 60}, {0, 70},
                nf::FontStyle::Regular);
  nf::Image* coin = ui::makeCoin(coins, "img_Coin", 110, {-80, -30});
  nf::Text* amount = ui::makeLabel(coins, "Amount", "", 86, ui::color::kGold, {260, 120}, {70, -30});
  amount->wrap = false;
  // Written once while building, from the component's field; a reward changed afterwards does not
  // reach this label.
  showNumber(amount, self->rewardedCoins, "+");
  ui::addTextShadow(amount, 0.6f);

  nf::Node* bombs = panel->createChild("BombContent");
  bombs->sizeDelta = {700, 200};
  // Same place and size as the coin block, so only one of the two may be active; OnEnable picks
  // the coins.
  bombs->anchoredPosition = {0, -170};
  ui::makeIcon(bombs, "Icon", "bomb", 110, ui::color::kRed, {-80, -30});
  bombs->setActive(false);

  ui::PillButton collect = ui::makePillButton(panel, "BtnCollect", "OnLevelUpClick", tr("Collect"),
                                              ui::PillStyle::Primary, {560, 160}, {0, -430}, {}, "check");
  nf::Handle<nf::Node> cn(collect.node);
  // Handles are captured, so a click that arrives after the popup is destroyed does nothing.
  collect.button->onClick = [h, cn] {
    if (auto* c = h.get()) c->OnLevelUpClick(cn.get());
  };

  // A short window: the level beside its reward and the button.
  ui::WideLayout& wide = ui::wideLayout(root.get());
  wide.setPanel(panel, {1600, 720});
  wide.column({counter, panel->findChild("Title"), ring}, {-400, 0});
  wide.column({coins, bombs, collect.node}, {400, 0});

  self->txt_levelup = nf::Handle<nf::Text>(level);
  self->CoinContent = nf::Handle<nf::Node>(coins);
  self->BombContent = nf::Handle<nf::Node>(bombs);
  // These two handles are the start and the end of the coin flight; flyCoin also clones the first.
  self->img_Coin = nf::Handle<nf::Node>(coin->node());
  self->target_Coin = nf::Handle<nf::Node>(target);
  self->txt_CoinCounter = nf::Handle<nf::Text>(counterText);
  return root;
}

NF_REGISTER_TEMPLATE("LevelUp", buildLevelUpPopup);

}  // namespace
}  // namespace ninefold
