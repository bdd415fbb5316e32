// "LevelCompleteDialog": score or daily result, best score, review request, and the way on.
#include "game/Scripts/UI_Dialogs/LevelCompleteDialog.h"

#include <algorithm>

#include "engine/scene/Layout.h"
#include "engine/ui/SortOrder.h"
#include "engine/scene/Resources.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"
#include "game/Controllers/Constants.h"
#include "game/Controllers/InputController.h"
#include "game/Hooks/RemoteValues.h"
#include "game/Controllers/StackManager.h"
#include "game/Controllers/UIAudioController.h"
#include "game/Localization/LocalizedText.h"
#include "game/Localization/Tr.h"
#include "game/Rules/SessionRules.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/UI_Dialogs/DialogCommon.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/Palette.h"
#include "game/Templates/UiKit.h"
#include "game/Templates/WideLayout.h"

namespace ninefold {

using Quorvane::Controllers::InputController;
using Quorvane::Controllers::StackManager;
using Quorvane::Controllers::UIAudioController;

namespace {
// The review is asked only while the remote configuration runs (it can switch the request off)
// and allows it.
bool reviewEnabled() { return RemoteValueHook::current && remoteValues().IsReviewEnable; }
}  // namespace

// Presents the end of a game and leads to the next screen. Start picks the daily or the normal
// layout from the profile's isDaily, then fits the finished board into the dialog; the wide layout
// repeats that fit whenever it rearranges the panel. The buttons schedule calls registered in
// Awake by name, and those leave the next mode in the profile before closing through the stack.
// The template at the end builds the nodes, some of them hidden, and fills the handles that the
// layouts and placeBoard read.
void LevelCompleteDialog::Awake() {
  registerCall("LoadGamePlay", [this] { LoadGamePlay(); });
  registerCall("MainButton", [this] { MainButton(); });
  registerCall("ReviewScreen", [this] { ReviewScreen(); });
}

void LevelCompleteDialog::Start() {
  UserProfile* profile = UserProfile::Instance();
  if (profile && profile->isDaily)
    DailyLayout();
  else
    NormalLayout();
  placeBoard();
  if (StackManager* s = StackManager::Instance())
    if (nf::Node* overlay = s->t_loading.get()) nf::UiTween::fade(overlay, 0, 1.f);
}

// Safe to repeat, because the scale is corrected relative to the board's present size on screen:
// once the board fits, the factor comes out as 1. Without a game, a slot or a board that is in a
// world, nothing is moved.
void LevelCompleteDialog::placeBoard() {
  GamePlay* g = GamePlay::Instance();
  nf::Node* board = g ? g->GridBoardTransform.get() : nullptr;
  nf::Node* slot = BoardSlot.get();
  if (!board || !slot || !board->world()) return;
  // Measured at the panel's resting size: the panel is still popping in when this runs.
  nf::Node* panel = slot->parent();
  const nf::Vec3 animated = panel->localScale;
  // Set to full size only for the measurements below and put back before returning, so the pop-in
  // animation carries on from where it was.
  panel->localScale = {1, 1, 1};
  // The session has shrunk the board for the dialog; its size on screen still depends on the
  // device's frame scale, so it is fitted to the slot (uniformly) and centred on it.
  const nf::Rect have = nf::layout::screenRect(*board);
  const nf::Rect want = nf::layout::screenRect(*slot);
  // Rects of a pixel or less are skipped; dividing by them would blow up the scale or make it
  // infinite.
  if (have.w > 1 && have.h > 1 && want.w > 1) {
    // The smaller ratio keeps the whole board inside the slot. A board of 660 x 660 in a 600 x 600
    // slot gives k = 0.909, and a local scale of 0.8 becomes about 0.727.
    const float k = std::min(want.w / have.w, want.h / have.h);
    board->localScale = {board->localScale.x * k, board->localScale.y * k, board->localScale.z};
  }
  nf::layout::setWorldPosition(*board, nf::layout::worldPosition(*slot));
  panel->localScale = animated;
  // The board shows inside this dialog: its layer sits just above the dialog's own, below any
  // screen opened over the dialog later.
  const nf::SortOrder* own = node()->getComponent<nf::SortOrder>();
  nf::SortOrder* lift = board->getComponent<nf::SortOrder>();
  // An existing component is reused, so later runs only update its order. With the dialog at order
  // 20 the board gets 21; a dialog without a SortOrder counts as 0.
  if (!lift) lift = board->addComponent<nf::SortOrder>(1);
  lift->order = (own ? own->order : 0) + 1;
}

void LevelCompleteDialog::DailyLayout() {
  UserProfile* profile = UserProfile::Instance();
  // Hides the score's parent, which the template makes the ScoreContainer, so caption, number,
  // badge and best line go together.
  if (nf::Text* t = text_Score.get()) dialogs::show(t->node()->parent(), false);
  const GamePlay* g = GamePlay::Instance();
  // The progress recorded at game over wins over the profile's stored value. With neither a record
  // nor a profile it counts as 0.
  const int progress = g && g->dailyProgressAtGameOver ? *g->dailyProgressAtGameOver
                       : profile                        ? profile->dailyProgress()
                                                        : 0;
  const bool done = rules::dailyGoalReached(progress);
  dialogs::show(TXT_CompletedDaily.get(), done);
  dialogs::show(TXT_FailedDaily.get(), !done);
  // Cleared whether or not the goal was reached, and only after the result was read above. Moving
  // this up would lose the result when it comes from the profile.
  if (profile) profile->setDailyProgress(0);
  dialogs::show(btnPlayAgain.get(), true);
  dialogs::show(btnMain.get(), true);
  dialogs::show(btnNewGame.get(), false);
}

// Shows the score, then splits on a new best: an ordinary result plays its sound and returns
// early, while everything after that return belongs to the celebration.
void LevelCompleteDialog::NormalLayout() {
  dialogs::show(btnPlayAgain.get(), false);
  dialogs::show(ScoreContainer.get(), true);
  dialogs::show(btnNewGame.get(), true);
  dialogs::show(btnMain.get(), true);
  dialogs::show(TXT_CompletedDaily.get(), false);
  dialogs::show(TXT_FailedDaily.get(), false);

  GamePlay* g = GamePlay::Instance();
  UserProfile* profile = UserProfile::Instance();
  const int score = g ? g->totalScore : 0;
  showNumber(text_Score.get(), score);
  nf::AnalyticsService* analytics = nf::Services::current().analytics;
  if (analytics) analytics->logEvent("level_complete", {{"score", std::to_string(score)}});

  // The session stores a new best as it clears the saved game; the celebration compares with
  // the best as it stood before this game over.
  const int earlierBest = g ? g->bestScoreBeforeGameOver : (profile ? profile->bestScore() : 0);
  newBest_ = rules::isNewBestScore(score, earlierBest);
  // Badge and best line occupy the same spot under the score, so they are switched in opposition
  // and exactly one of them shows.
  if (nf::Node* badge = ScoreContainer.get() ? ScoreContainer->findChild("NewBest") : nullptr)
    badge->setActive(newBest_);
  if (nf::Node* best = ScoreContainer.get() ? ScoreContainer->findChild("BestLine") : nullptr) {
    best->setActive(!newBest_);
    if (nf::Node* v = best->findChild("Value"))
      showNumber(v->getComponent<nf::Text>(), earlierBest);
  }
  UIAudioController* audio = UIAudioController::Instance();
  if (!newBest_) {
    if (audio) audio->OnPlayAudioOneShot(Audio_LevelComplete, 0.1f);
    return;
  }
  if (analytics) analytics->setUserProperty("best_score", std::to_string(score));
  nf::PreferenceStore* prefs = profile ? profile->prefs() : nullptr;
  // Asks for a review only on a new best that beats an earlier one: a first score, with
  // earlierBest 0, does not qualify. The stored flag limits the request to one time, and it is
  // left untouched while the remote values forbid asking, so a later best can still ask.
  if (prefs && earlierBest >= 1 && prefs->getInt(kReviewKey, 0) == 0 && reviewEnabled()) {
    // Input is locked for as long as the call below is delayed, so the player cannot press a way
    // out before the review screen opens.
    InputController::Instance()->DisableInputForDelay(kReviewLock);
    // Written when the request is scheduled, not when it is answered, so a dialog that goes away
    // early does not cause a second request.
    prefs->setInt(kReviewKey, 1);
    invoke("ReviewScreen", kReviewLock);
  }
  // The session may have stored this score already; the comparison avoids writing it again and
  // never lowers the stored best.
  if (profile && profile->bestScore() < score) profile->setBestScore(score);
  if (audio) audio->OnPlayAudioOneShot(Best_Score, 0.1f);
  dialogs::show(ComfetiParticles.get(), true);
}

void LevelCompleteDialog::ReviewScreen() { dialogs::openScreen("GoogleReviewScreen"); }

void LevelCompleteDialog::BtnNewGameClick(nf::Node* btn) {
  // The short guardedPress is used so that the flags below change only for an accepted press; an
  // ignored one must leave the mode alone.
  if (!dialogs::guardedPress(btn)) return;
  if (GamePlay* g = GamePlay::Instance()) g->playAgain = true;
  if (UserProfile* p = UserProfile::Instance()) p->isDaily = false;
  invoke("LoadGamePlay", Quorvane::Controllers::Constants::MethodInvokeDelay);
}

void LevelCompleteDialog::BtnPlayAgainClick(nf::Node* btn) {
  if (!dialogs::guardedPress(btn)) return;
  if (GamePlay* g = GamePlay::Instance()) g->playAgain = true;
  // The one difference from New Game: the profile stays in daily mode, so the next game and its
  // result dialog are daily again.
  if (UserProfile* p = UserProfile::Instance()) p->isDaily = true;
  invoke("LoadGamePlay", Quorvane::Controllers::Constants::MethodInvokeDelay);
}

// The 0.5 s delay replaces the default and equals the lock that guardedPress takes.
void LevelCompleteDialog::BtnMainClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "MainButton", 0.5f); }

// Shared by New Game and Play Again; which kind of game follows was already decided by the isDaily
// each of them set. The profile is prepared before the closes, because the first one starts the
// flow that reopens the game.
void LevelCompleteDialog::LoadGamePlay() {
  if (UserProfile* p = UserProfile::Instance()) {
    // A new game is always on the square board.
    p->row = 9;
    p->column = 9;
    p->currentSquareShape = true;
  }
  // The first close runs the level-complete flow (dialog and game screen go, the game screen
  // opens again 1 s later); the second only takes a fresh, shorter input lock.
  dialogs::closeTop();
  dialogs::closeTop();
}

void LevelCompleteDialog::MainButton() {
  if (UserProfile* p = UserProfile::Instance()) {
    // Both flags are set before the close, so whatever the close sets off already finds them.
    p->isDaily = false;
    p->isFromLevelComplete = true;
  }
  dialogs::closeTop();
}

namespace {

nf::Node* buildConfetti(nf::Node* parent) {
  nf::Node* n = parent->createChild("ComfetiParticles");
  // Bursts from the panel's top edge and rains down over it.
  n->sizeDelta = {900, 10};
  n->anchoredPosition = {0, 700};
  nf::ParticleTemplate t;
  t.count = 90;
  t.lifetime = 2.2f;
  t.lifetimeJitter = 0.3f;
  t.speedMin = 500;
  t.speedMax = 1300;
  // The fan is symmetric around 90, straight up, and opens 55 to either side. Ignoring drag, a
  // piece leaving upwards at 1300 against a gravity of 1300 climbs for 1 s and rises 650 units
  // before it falls.
  t.angleMin = 35;
  t.angleMax = 145;
  t.gravity = {0, -1300};
  t.drag = 1.2f;
  t.sizeMin = 16;
  t.sizeMax = 30;
  t.endSize = 0.6f;
  t.spinMax = 540;
  t.spawnArea = {700, 20};
  // Drops the template's own colours first, so the burst uses only those of the game's palette.
  t.colors.clear();
  for (const Rgba8& c : kPalette) t.colors.push_back(c.color());
  t.shapes = {nf::ParticleShape::RoundedSquare, nf::ParticleShape::Circle, nf::ParticleShape::Star};
  // The burst starts when the node is activated. It is therefore left inactive below until
  // NormalLayout shows it for a new best.
  t.playOnEnable = true;
  t.seed = 9;
  n->addComponent<nf::ParticleBurst>(t);
  n->setActive(false);
  return n;
}

// A daily result line: icon in a disc, a title and a short line under it.
nf::Node* buildDailyResult(nf::Node* panel, const std::string& name, const std::string& icon, nf::Color accent,
                           const std::string& title, const std::string& line) {
  nf::Node* n = panel->createChild(name);
  n->sizeDelta = {820, 440};
  n->anchoredPosition = {0, 425};
  nf::Node* disc = n->createChild("Disc");
  disc->sizeDelta = {190, 190};
  disc->anchoredPosition = {0, 100};
  auto* d = disc->addComponent<nf::Image>(nf::Color{1, 1, 1, 1}, nf::Sprite::circle());
  d->gradient.enabled = true;
  d->gradient.top = accent;
  // Red is reduced a little less than green and blue, so the disc darkens towards a warmer tone: a
  // white accent would end at 0.82, 0.78, 0.78.
  d->gradient.bottom = nf::Color{accent.r * 0.82f, accent.g * 0.78f, accent.b * 0.78f, 1};
  d->bevel = 0.4f;
  d->shadow.enabled = true;
  d->shadow.offset = {0, -10};
  d->shadow.blur = 24;
  d->raycastTarget = false;
  ui::makeIcon(disc, "Icon", icon, 110, ui::color::kTextOnLight);
  ui::addTextShadow(ui::makeLabel(n, "Title", title, ui::size::kTitle, ui::color::kTextPrimary, {800, 110}, {0, -60}));
  ui::makeLabel(n, "Line", line, ui::size::kBody, ui::color::kTextSecondary, {760, 80}, {0, -150},
                nf::FontStyle::Regular);
  // Both results are built hidden; DailyLayout shows one of them.
  n->setActive(false);
  return n;
}

std::unique_ptr<nf::Node> buildLevelCompleteDialog() {
  auto root = ui::makeScreenRoot("LevelCompleteDialog");
  auto* self = root->addComponent<LevelCompleteDialog>();
  nf::Handle<LevelCompleteDialog> h(self);
  ui::DialogFrame f = ui::makeDialogFrame(root.get(), {900, 1330}, {0, 85});
  nf::Node* panel = f.panel;

  // Score panel: "Score", the number, and either the new-best badge or the best so far.
  nf::Node* scores = panel->createChild("ScoreContainer");
  scores->sizeDelta = {900, 400};
  scores->anchoredPosition = {0, 455};
  ui::makeLabel(scores, "Caption", tr("Score"), ui::size::kHeading, ui::color::kTextSecondary, {700, 90}, {0, 110},
                nf::FontStyle::Regular);
  nf::Text* score = ui::makeLabel(scores, "text_Score", "0", 170, ui::color::kTextPrimary, {800, 180}, {0, -10});
  score->wrap = false;
  ui::addTextShadow(score);
  ui::PillButton badge = ui::makeBadge(scores, "NewBest", tr("New best!"), ui::PillStyle::Gold, {0, -130}, 80);
  badge.node->setActive(false);
  nf::Node* bestLine = scores->createChild("BestLine");
  bestLine->sizeDelta = {600, 80};
  bestLine->anchoredPosition = {0, -130};
  ui::makeIcon(bestLine, "Crown", "crown", 54, ui::color::kGold, {-90, 2});
  nf::Text* bestValue = ui::makeLabel(bestLine, "Value", "0", 52, ui::color::kGold, {300, 80}, {70, 0});
  bestValue->alignH = nf::HAlign::Left;
  // Replaces the position given above: with a width of 300, a centre at 110 puts the left-aligned
  // text's edge at -40. The crown ends at -90 + 27 = -63, which leaves a gap of 23.
  bestValue->node()->anchoredPosition = {-40 + 150, 0};
  bestValue->wrap = false;

  nf::Node* completed = buildDailyResult(panel, "TXT_CompletedDaily", "trophy", ui::color::kGold,
                                         tr("Challenge complete!"), tr("Another day, another win."));
  nf::Node* failed = buildDailyResult(panel, "TXT_FailedDaily", "heart", ui::color::kBlue, tr("So close!"),
                                      tr("The board filled up before 96%."));

  // The finished board sits here, lifted above the dialog by the session.
  nf::Node* slot = panel->createChild("BoardSlot");
  slot->sizeDelta = {600, 600};
  slot->anchoredPosition = {0, -50};
  // Fully transparent and not a raycast target: the slot only marks where placeBoard puts the
  // board and neither shows nor takes presses.
  auto* well = slot->addComponent<nf::Image>(ui::color::kWell.withAlpha(0.0f), nf::Sprite::rounded(28));
  well->raycastTarget = false;

  auto bind = [h](ui::PillButton& b, void (LevelCompleteDialog::*fn)(nf::Node*)) {
    nf::Handle<nf::Node> n(b.node);
    b.button->onClick = [h, n, fn] {
      if (auto* c = h.get()) (c->*fn)(n.get());
    };
  };
  ui::PillButton home = ui::makePillButton(panel, "btnMain", "BtnMainClick", tr("Home"), ui::PillStyle::Secondary,
                                           {360, 150}, {-200, -500}, {}, "home");
  ui::PillButton newGame = ui::makePillButton(panel, "btnNewGame", "BtnNewGameClick", tr("New Game"),
                                              ui::PillStyle::Primary, {360, 150}, {200, -500});
  // Shares its place with New Game. The layouts show one and hide the other, so a change to either
  // position should be made to both.
  ui::PillButton again = ui::makePillButton(panel, "btnPlayAgain", "BtnPlayAgainClick", tr("Play Again"),
                                            ui::PillStyle::Gold, {360, 150}, {200, -500}, {}, "replay");
  // Home stands beside either of the other two, so all three labels share a text size.
  ui::shareTextSize({home.label, newGame.label, again.label});
  bind(home, &LevelCompleteDialog::BtnMainClick);
  bind(newGame, &LevelCompleteDialog::BtnNewGameClick);
  bind(again, &LevelCompleteDialog::BtnPlayAgainClick);
  again.node->setActive(false);

  nf::Node* confetti = buildConfetti(root.get());
  // A short window: the score (or the day's result) over the buttons, beside the board.
  ui::WideLayout& wide = ui::wideLayout(root.get());
  wide.setPanel(panel, {1700, 840});
  wide.place(slot, {430, 0});
  wide.place(scores, {-420, 150});
  wide.place(completed, {-420, 130});
  wide.place(failed, {-420, 130});
  // New Game and Play Again are both listed although only one shows at a time; Home goes with
  // whichever is active.
  wide.column({home.node, newGame.node, again.node}, {-420, -260});
  wide.place(confetti, {0, 420});
  nf::Handle<LevelCompleteDialog> dialog(self);
  // The board is not a child of the slot, so it does not follow when the panel is rearranged and
  // has to be fitted again. The handle covers a callback that comes after the dialog is gone.
  wide.onArranged = [dialog](bool) {
    if (LevelCompleteDialog* d = dialog.get()) d->placeBoard();
  };

  // Awake needs none of these handles, but the layouts and placeBoard do. They treat an empty
  // handle as nothing to show, so a forgotten one would silently leave its part out.
  self->ComfetiParticles = nf::Handle<nf::Node>(confetti);
  self->text_Score = nf::Handle<nf::Text>(score);
  self->btnPlayAgain = nf::Handle<nf::Node>(again.node);
  self->btnNewGame = nf::Handle<nf::Node>(newGame.node);
  self->btnMain = nf::Handle<nf::Node>(home.node);
  self->ScoreContainer = nf::Handle<nf::Node>(scores);
  self->TXT_FailedDaily = nf::Handle<nf::Node>(failed);
  self->TXT_CompletedDaily = nf::Handle<nf::Node>(completed);
  self->BoardSlot = nf::Handle<nf::Node>(slot);
  return root;
}

NF_REGISTER_TEMPLATE("LevelCompleteDialog", buildLevelCompleteDialog);

}  // namespace
}  // namespace ninefold
