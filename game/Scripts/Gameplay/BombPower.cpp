// The bomb button: count badge, arming, the refill dialog at 0 and the video reward pulse.
#include "game/Scripts/Gameplay/BombPower.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/TouchArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Rules/SessionRules.h"
#include "game/Scripts/UI_Dialogs/DialogCommon.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/UiKit.h"

namespace ninefold {

namespace {

// Keeps the player's bomb count in step between the running game's state, the stored preferences
// and the button's badge. A press takes a bomb from the count, stores the result and lets GamePlay
// arm it; at zero it opens the refill dialog instead. Rewards come back through signals connected
// while the button is enabled, or through GrantBombs, which also works when no button is live.
// Each change is stored before SetBombUI redraws, because that redraw picks its badge from the
// stored count. The builder at the end makes the node tree whose child names the methods look up.
int32_t storedCount(int32_t def) {
  UserProfile* p = UserProfile::Instance();
  nf::PreferenceStore* prefs = p ? p->prefs() : nullptr;
  // Without a profile or store the caller's own value stands, so a redraw keeps the count it
  // already has.
  if (!prefs) return def;
  // A damaged negative count reads as none left.
  const int32_t v = prefs->getInt(ProgressKeys::TotalBombCount.key, def);
  return v < 0 ? 0 : v;
}

// Without a profile nothing is written and the count lives on in the game state alone.
void writeCount(int32_t count) {
  if (UserProfile* p = UserProfile::Instance()) p->setTotalBombCount(count);
}

}  // namespace

// A null game is replaced by a fresh state because TotalBombCount is a reference into game_, bound
// right after game_ is set. The header must keep game_ declared before TotalBombCount, or the
// reference would be bound through an empty pointer.
BombUIManage::BombUIManage(std::shared_ptr<rules::GameState> game)
    : game_(game ? std::move(game) : std::make_shared<rules::GameState>()) {}

void BombUIManage::Awake() {
  if (!claimInstance()) return;
  registerCall("BombClick", [this] { BombClick(); });
  registerCall("SetBombUI", [this] { SetBombUI(); });
}

void BombUIManage::OnEnable() {
  // The callbacks hold a handle instead of `this`, so a signal that reaches a destroyed button
  // does nothing.
  nf::Handle<BombUIManage> self(this);
  reward_ = UserProfile::OnBombReward.connect([self](int32_t n) {
    if (auto* s = self.get()) s->OnBombRewardHanlde(n);
  });
  adLoaded_ = SessionAds::OnVideoLoaded.connect([self] {
    if (auto* s = self.get()) s->OnVideoLoadedHandle();
  });
  completed_ = SessionAds::OnAdVideoCompleted.connect([self](AdPlacement p) {
    if (auto* s = self.get()) s->OnAdVideoCompleted(p);
  });
  failed_ = SessionAds::OnAdVideoFailed.connect([self](AdPlacement p) {
    if (auto* s = self.get()) s->OnAdVideoFailed(p);
  });
  // Bombs may have been stored while the button was hidden (it does not listen then).
  if (started()) {
    TotalBombCount = storedCount(TotalBombCount);
    SetBombUI();
  }
}

// A disabled button hears no rewards; GrantBombs then writes to the store, and OnEnable reads the
// count back.
void BombUIManage::OnDisable() {
  reward_.disconnect();
  adLoaded_.disconnect();
  completed_.disconnect();
  failed_.disconnect();
}

// Covers the first enable, when started() is still false and OnEnable skips its own reload.
void BombUIManage::Start() {
  TotalBombCount = storedCount(TotalBombCount);
  SetBombUI();
}

nf::Button* BombUIManage::button() const { return node() ? node()->getComponent<nf::Button>() : nullptr; }

void BombUIManage::setPressable(bool on) {
  if (nf::Button* b = button()) b->interactable = on;
}

// A node without a button counts as not pressable, which Update shows as the armed look.
bool BombUIManage::pressable() const {
  nf::Button* b = button();
  return b && b->interactable;
}

// Polls the button's state and acts on a change alone; without the early return an endless pulse
// would be started again on each frame.
void BombUIManage::Update() {
  // The session switches the button off while a bomb is armed; the button then glows, so the
  // player sees why it does not react and that the next tap on the board fires.
  const bool armed = !pressable();
  if (armed == armedLook_) return;
  armedLook_ = armed;
  if (nf::Node* glow = node()->findChild("ArmedGlow")) glow->setActive(armed);
  if (armed) {
    if (nf::Node* glow = node()->findChild("ArmedGlow")) {
      // Reset first, since an earlier pulse may have been stopped anywhere between 1 and 1.08.
      glow->localScale = {1, 1, 1};
      nf::Tween::scale(glow, 1.08f, 0.45f).setEase(nf::Ease::InOutSine).setLoops(-1, nf::LoopType::Yoyo);
    }
  } else if (nf::Node* glow = node()->findChild("ArmedGlow")) {
    // The pulse loops without end, so it has to be stopped by hand.
    nf::Tween::killTweensOf(glow);
  }
}

void BombUIManage::storeCount() { writeCount(TotalBombCount); }

// Takes the number as a parameter because the video pulse counts 1, 2 on the badge while
// TotalBombCount already holds the full reward.
void BombUIManage::showCount(int32_t shown) {
  dialogs::show(BombCountObj.get(), true);
  dialogs::show(videoAdObj.get(), false);
  if (nf::Node* c = BombCountObj.get())
    if (nf::Node* t = c->findChild("BombCount"))
      if (auto* txt = t->getComponent<nf::Text>()) txt->setText(std::to_string(shown));
}

void BombUIManage::showVideoBadge() {
  dialogs::show(videoAdObj.get(), true);
  dialogs::show(BombCountObj.get(), false);
  setPressable(true);
  if (nf::Node* icon = node()->findChild("BombIcon")) icon->setActive(true);
}

// The stored count picks the badge, but the number drawn is the game's. Callers that change the
// count therefore store it first; a reward redrawn before storing could still show the video
// badge.
void BombUIManage::SetBombUI() {
  if (storedCount(TotalBombCount) <= 0)
    showVideoBadge();
  else
    showCount(TotalBombCount);
}

// The last argument must match the name registered in Awake.
void BombUIManage::BtnBombClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "BombClick"); }

// The bomb leaves the count when it is armed, not when it fires. One that is put back returns
// through GamePlay::DisableBombPower, and one left armed by an earlier game through
// DisarmAndRefund.
void BombUIManage::BombClick() {
  const rules::BombPress press = rules::pressBomb(TotalBombCount);
  if (press.openPurchase) {
    dialogs::openScreen("BombPurchase");
    return;
  }
  TotalBombCount = press.TotalBombCount;
  storeCount();
  // Must run before the redraw below: it switches the button off, and showVideoBadge has to switch
  // it on again when no bombs are left.
  if (GamePlay* g = GamePlay::Instance()) g->BombClick();
  if (rules::bombCountShown(TotalBombCount))
    showCount(TotalBombCount);
  else
    showVideoBadge();  // pressable again: a press now offers the refill
}

// A negative count is lifted to 0 before the reward is added, so -3 with a reward of 2 gives 2,
// not -1.
void BombUIManage::OnBombRewardHanlde(int32_t mRewardCount) {
  TotalBombCount = (TotalBombCount < 0 ? 0 : TotalBombCount) + mRewardCount;
  storeCount();
  SetBombUI();
}

void BombUIManage::OnAdVideoCompleted(AdPlacement mAdPlacement) {
  if (mAdPlacement != AdPlacement::BombPower) return;
  // Set, not added: the video is only offered at 0 bombs.
  TotalBombCount = VideoReward;
  storeCount();
  AnimCounter = 1;
  // Keeps OnVideoLoadedHandle from redrawing the badge while the pulse counts up.
  isCollected = true;
  VideoCollectAnim();
  // Draws the real total after the pulse has counted, and also when there is no icon to pulse.
  invoke("SetBombUI", 2.0);
}

void BombUIManage::OnVideoLoadedHandle() {
  if (!isCollected) SetBombUI();
}

void BombUIManage::VideoCollectAnim() {
  nf::Log::write("VideoCollectAnim");
  nf::Node* icon = BombIcon.get();
  if (!icon) return;
  nf::Handle<BombUIManage> self(this);
  nf::Tween::scale(icon, 1.3f, 0.3f)
      .setDelay(0.3f)
      .setEase(nf::Ease::InCubic)
      .onComplete([self] {
        BombUIManage* s = self.get();
        if (!s) return;
        if (nf::Node* ic = s->BombIcon.get()) nf::Tween::scale(ic, 1.f, 0.3f).setEase(nf::Ease::OutCubic);
        if (s->AnimCounter < 3) {
          s->showCount(s->AnimCounter);
          s->AnimCounter += 1;
          s->VideoCollectAnim();
        }
      });
}

// A live button does the work itself so that the badge follows. A hidden one is passed over
// because its reward and redraw wait for OnEnable.
void BombUIManage::GrantBombs(int32_t count) {
  if (BombUIManage* live = Instance(); live && live->isActiveAndEnabled()) {
    live->OnBombRewardHanlde(count);
    return;
  }
  // Starts from the stored count, or the default when nothing is stored yet; a negative stored
  // count counts as 0.
  const int32_t total = storedCount(rules::kDefaultBombCount) + count;
  writeCount(total);
  // The game's count too, while its button is hidden (a new game shows it at the first drop).
  if (GamePlay* game = GamePlay::Instance()) game->sharedState()->TotalBombCount = total;
}

// Called when a new game starts. A continued game arms the bomb again through
// GamePlay::restoreArmedBomb instead, so the same bomb is not both refunded and armed.
bool BombUIManage::DisarmAndRefund() {
  UserProfile* p = UserProfile::Instance();
  if (!p || !p->blastActivate()) return false;
  // The bomb first, then the flag: a kill in between leaves the flag, which refunds again
  // only if the count write was lost with it.
  GrantBombs(rules::kBombReturnedOnDrop);
  p->setBlastActivate(false);
  return true;
}

// The button shares ownership of `game`, so a press changes the same count the session reads.
std::unique_ptr<nf::Node> buildBombPower(std::shared_ptr<rules::GameState> game) {
  auto root = std::make_unique<nf::Node>("BombPower");
  root->sizeDelta = {250, 140};
  auto* self = root->addComponent<BombUIManage>(std::move(game));
  // The glow behind the pill while a bomb is armed.
  nf::Node* glow = root->createChild("ArmedGlow");
  // 16 units wider than the 250 by 140 pill on each side; the radius 86 is half of 172, as 70 is
  // half of 140, so both ends stay fully round.
  glow->sizeDelta = {282, 172};
  auto* g = glow->addComponent<nf::Image>(ui::color::kGold, nf::Sprite::rounded(86));
  g->borderWidth = 8;
  g->raycastTarget = false;
  // Matches armedLook_ starting as false; Update would not hide a glow that began visible.
  glow->setActive(false);

  // The pill: a darker lip under a red face with a soft shadow (the press goes to this node).
  const ui::PillColors pc = ui::pillColors(ui::PillStyle::Danger);
  nf::Image* lip = ui::makeRounded(root.get(), "Lip", {250, 140}, 70, pc.lip, pc.lip, {0, -11});
  lip->raycastTarget = true;
  lip->shadow.enabled = true;
  lip->shadow.color = {0, 0, 0, 0.35f};
  lip->shadow.offset = {0, -12};
  lip->shadow.blur = 30;
  nf::Image* face = ui::makeRounded(root.get(), "Face", {250, 140}, 70, pc.top, pc.bottom);
  face->bevel = 0.25f;
  face->raycastTarget = true;  // takes the press for the button on this node

  // SetBombUI's helpers find "BombIcon" and "BombCount" by name, so renaming either node breaks
  // them.
  nf::Node* iconNode = root->createChild("BombIcon");
  iconNode->sizeDelta = {96, 96};
  iconNode->anchoredPosition = {-46, 4};
  auto* disc = iconNode->addComponent<nf::Image>(nf::Color::rgba8(44, 30, 46), nf::Sprite::circle());
  disc->raycastTarget = false;
  disc->bevel = 0.5f;
  disc->shadow.enabled = true;
  disc->shadow.color = {0, 0, 0, 0.35f};
  disc->shadow.offset = {0, -4};
  disc->shadow.blur = 8;
  ui::makeIcon(iconNode, "Glyph", "bomb", 64, nf::Color::rgba8(255, 236, 230));

  nf::Node* count = root->createChild("BombCountObj");
  count->sizeDelta = {100, 110};
  count->anchoredPosition = {58, 0};
  // The "2" is replaced when Start draws the count.
  nf::Text* t = ui::makeLabel(count, "BombCount", "2", 76, ui::color::kTextPrimary, {100, 110});
  t->wrap = false;
  ui::addTextShadow(t, 0.6f);

  nf::Node* video = root->createChild("videoAdObj");
  video->sizeDelta = {84, 84};
  video->anchoredPosition = {56, 0};
  auto* vd = video->addComponent<nf::Image>(nf::Color{1, 1, 1, 1}, nf::Sprite::circle());
  vd->gradient.enabled = true;
  vd->gradient.top = nf::Color::rgba8(255, 214, 90);
  vd->gradient.bottom = nf::Color::rgba8(240, 160, 30);
  vd->raycastTarget = false;
  ui::makeIcon(video, "Play", "play", 44, ui::color::kTextOnLight, {4, 0});
  nf::Node* plus = video->createChild("Plus");
  plus->sizeDelta = {44, 44};
  plus->anchoredPosition = {34, 34};
  auto* pd = plus->addComponent<nf::Image>(ui::color::kTextPrimary, nf::Sprite::circle());
  pd->raycastTarget = false;
  ui::makeIcon(plus, "Icon", "plus", 26, ui::color::kRedDeep);
  video->setActive(false);

  nf::Handle<BombUIManage> h(self);
  nf::Node* rootNode = root.get();
  nf::Handle<nf::Node> rh(rootNode);
  root->addComponent<nf::TouchArea>();
  auto* btn = root->addComponent<nf::Button>("BtnBombClick", [h, rh] {
    if (auto* c = h.get()) c->BtnBombClick(rh.get());
  });
  btn->targetGraphic = nf::Handle<nf::Graphic>(face);
  self->BombCountObj = nf::Handle<nf::Node>(count);
  self->videoAdObj = nf::Handle<nf::Node>(video);
  self->BombIcon = nf::Handle<nf::Node>(iconNode);
  return root;
}

// Built without a game, so the constructor gives this button its own state.
NF_REGISTER_TEMPLATE("BombPower", [] { return buildBombPower(); });

}  // namespace ninefold
