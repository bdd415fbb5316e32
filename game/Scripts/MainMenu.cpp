// The main menu's behaviour, its "MainMenu" template, and the "MainScene" that holds it.
#include "game/Scripts/MainMenu.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Controllers/Constants.h"
#include "game/Controllers/InputController.h"
#include "game/Controllers/StackManager.h"
#include "game/Controllers/UIAudioController.h"
#include "game/Localization/LocalizedText.h"
#include "game/Localization/Tr.h"
#include "game/Scripts/LoadingScene.h"
#include "game/Scripts/UI_Dialogs/DialogCommon.h"
#include "game/Scripts/UI_TextSet/DateLabels.h"
#include "game/Scripts/UI_TextSet/SetTabletView.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/LoadingScreen.h"
#include "game/Templates/UiKit.h"
#include "game/Templates/UiRoot.h"
#include "game/Templates/WideLayout.h"

namespace ninefold {

using Quorvane::Controllers::Constants;
using Quorvane::Controllers::StackManager;
using Quorvane::Controllers::UIAudioController;

CrossPromotionDecision decideCrossPromotion(int a, bool alreadyShown, bool profileExists, bool fromLevelComplete) {
  if (alreadyShown) return {};
  if (a >= 6 && a % 2 == 0) return {true, "ad_sudoku_launch"};
  if (profileExists && a >= 2 && fromLevelComplete) return {true, "ad_sudoku"};
  return {};
}

int dailyPercent(int progress) { return std::clamp(progress * 100 / 96, 0, 100); }

void MainMenu::Awake() {
  registerCall("LoadGamePlay", [this] { LoadGamePlay(); });
  registerCall("ContinueGame", [this] { ContinueGame(); });
  registerCall("PrivacyPolicyPopup", [this] { PrivacyPolicyPopup(); });
  registerCall("AdsSudokuPopup", [this] { AdsSudokuPopup(); });
  registerCall("OpenSettings", [this] { OpenSettings(); });
}

void MainMenu::OnEnable() {
  refreshButtons();
  BestScore = prefInt("BestScore", 0);
  if (BestScore > 0) {
    showBestScore();
    cancelInvoke("AdsSudokuPopup");
    invoke("AdsSudokuPopup", 0.5);
  }
  if (UserProfile* p = UserProfile::Instance()) ui::setCoinCounter(CoinCounter.get(), p->GetUserCoins());
  coins_ = UserProfile::UpdateCoinValue.connect([this](int32_t c) { ui::setCoinCounter(CoinCounter.get(), c); });
}

void MainMenu::showBestScore() {
  if (BestScore <= 0) return;
  dialogs::show(BestScoreContainer.get(), true);
  if (nf::Node* c = BestScoreContainer.get())
    if (nf::Node* t = c->find("BestScore/Txt_ScoreDisplay"))
      if (auto* text = t->getComponent<nf::Text>()) {
        showNumber(text, BestScore);
        // Crown and number stay centred as a pair whatever the number's length.
        const nf::FontLibrary* fonts = nf::Text::fonts();
        const float numberW = fonts ? fonts->advance(text->text, nf::FontFace::Bold, text->fontSize)
                                    : static_cast<float>(text->text.size()) * text->fontSize * 0.58f;
        c->anchoredPosition.x = columnX(false) - numberW * 0.5f + 45;
        c->layoutDirty = true;
      }
}

void MainMenu::OnDisable() { coins_.disconnect(); }

void MainMenu::Start() { startRoutine(MenuStart()); }

void MainMenu::refreshButtons() {
  const bool saved = prefInt("GameStatus", 0) == 1;
  dialogs::show(Continue.get(), saved);
  dialogs::show(NewGame.get(), saved);
  dialogs::show(NormalNewGame.get(), !saved);
  // Beside "New Game" the hex button takes the right half of the row; alone it is centred.
  if (nf::Node* hex = HexButton.get()) {
    hex->anchoredPosition.x = columnX(true) + (saved ? 210 : 0);
    hex->layoutDirty = true;
  }
}

void MainMenu::refreshDailyCaption() {
  if (prefInt("GameStatusDaily", 0) == 1)
    dialogs::show(DCCountinuetxt.get(), true);
  else
    dialogs::show(DCPlayTxt.get(), true);
}

float MainMenu::columnX(bool buttons) const {
  const auto* wide = node()->getComponent<ui::WideLayout>();
  if (!wide || !wide->wide()) return 0;
  return buttons ? kWideButtonsX : kWideTitleX;
}

bool MainMenu::isTopScreen() const {
  StackManager* s = StackManager::hasInstance() ? StackManager::Instance() : nullptr;
  return s && s->PeekScreen() == node();
}

bool MainMenu::closeIfTop(nf::Node* screen) {
  StackManager* s = StackManager::Instance();
  if (!s || !screen || s->PeekScreen() != screen) return false;
  s->OnBackButtonPressed(true);
  return true;
}

nf::Routine MainMenu::MenuStart() {
  StackManager* stack = StackManager::Instance();
  UserProfile* profile = UserProfile::Instance();
  if (profile && profile->isLaunch) {
    profile->isLaunch = false;
    stack->invokeScreenStatusMethod(true, "MainMenu");
  }
  stack->PushScreen(node());
  if (UIAudioController* a = UIAudioController::Instance()) a->EnableBGSoundForMainMenu();
  if (prefInt("PrivacyPolicy", 0) == 0) invoke("PrivacyPolicyPopup", 0);
  // Checked every frame, but a stored value alone does not keep frames coming: the menu sleeps.
  co_await nf::Wait::untilStored([] { return prefInt("PrivacyPolicy", 0) == 1; });

  profile = UserProfile::Instance();
  const bool sudoku = profile && profile->isSudoku;
  const int help = prefInt("HelpShow", 0);
  const bool hintsPending = sudoku ? help < 4 : help <= 2;
  if (hintsPending && prefInt("FromLoading", 0) == 0) {
    stack = StackManager::Instance();
    // The prompt (if its own close has not run yet), then the menu: each only while it is the
    // screen on top, so nothing opened meanwhile is closed in their place.
    if (nf::Node* top = stack->PeekScreen(); top && top != node() && top->name() == "PrivacyPolicyAsk")
      stack->OnBackButtonPressed(true);
    if (!isTopScreen()) {
      nf::Log::warning("MainMenu <><> first game skipped: " + stack->PeekScreenName() + " is on top");
    } else {
      setPrefInt("FromLoading", 1);
      if (profile) {
        profile->row = 9;
        profile->column = 9;
        profile->currentSquareShape = true;
        // The tutorial is always a new normal square game.
        profile->isContinue = false;
        profile->isDaily = false;
        if (profile->hasSavedGame()) profile->ClearSavedGame();
      }
      stack->OnBackButtonPressed(true);
      stack->SpawnUIScreen("GamePlay", false, 0, true, true);
      // This menu is gone with the close above; nothing below may touch it.
      co_return;
    }
  }
  refreshDailyCaption();
}

// ---- Buttons ----

void MainMenu::BtnPlayClick(nf::Node* btn) {
  if (!dialogs::guardedPress(btn)) return;
  if (UserProfile* p = UserProfile::Instance()) {
    p->row = 9;
    p->column = 9;
    p->currentSquareShape = true;
    p->isContinue = false;
    p->isDaily = false;
    // The saved board, its "GameStatus" and its "CurrentScore" go together: clearing only the
    // file would leave "Continue" offered for a board that no longer exists.
    p->ClearSavedGame();
  }
  invoke("LoadGamePlay", Constants::MethodInvokeDelay);
}

void MainMenu::BtnPlayClick_Hex(nf::Node* btn) {
  if (!dialogs::guardedPress(btn)) return;
  if (UserProfile* p = UserProfile::Instance()) {
    p->currentSquareShape = false;
    p->row = 9;
    p->column = 9;
    // Left as the last game set them, a hex game would run as a daily one or restore square data.
    p->isContinue = false;
    p->isDaily = false;
  }
  invoke("LoadGamePlay", Constants::MethodInvokeDelay);
}

void MainMenu::BtnContinueClick(nf::Node* btn) {
  if (!dialogs::guardedPress(btn)) return;
  if (UserProfile* p = UserProfile::Instance()) {
    p->row = 9;
    p->column = 9;
    p->currentSquareShape = true;
  }
  invoke("ContinueGame", Constants::MethodInvokeDelay);
}

void MainMenu::BtnDailyChallengeClick(nf::Node* btn) {
  if (!dialogs::guardedPress(btn)) return;
  UserProfile* p = UserProfile::Instance();
  if (p) {
    p->row = 9;
    p->column = 9;
    p->currentSquareShape = true;
    p->isDaily = true;
  }
  // A second press replaces the first one's wait instead of starting another.
  stopRoutine(dailyWait_);
  cancelInvoke("LoadGamePlay");
  if (prefInt("GameStatusDaily", 0) == 1) {
    if (p) p->isContinue = true;
    invoke("LoadGamePlay", Constants::MethodInvokeDelay);
    return;
  }
  if (p) {
    p->isContinue = false;
    // A new challenge: the board, its status and its progress go together (a progress left
    // by an earlier challenge would end this one before its first move).
    p->ClearSavedGame();
  }
  if (prefInt("IsDailyIntro", 0) != 1)
    dailyWait_ = startRoutine(DailyIntroRoutine());
  else
    invoke("LoadGamePlay", Constants::MethodInvokeDelay);
}

nf::Routine MainMenu::DailyIntroRoutine() {
  if (!dialogs::openScreen("DailyChallengeIntro")) {
    nf::Log::warning("MainMenu <><> no daily challenge introduction; starting the challenge");
  } else {
    co_await nf::Wait::untilStored([] { return prefInt("IsDailyIntro", 0) == 1; });
  }
  invoke("LoadGamePlay", Constants::MethodInvokeDelay);
}

void MainMenu::BtnSettingClick(nf::Node* btn) {
  if (!dialogs::guardedPress(btn)) return;
  invoke("OpenSettings", Constants::MethodInvokeDelay);
}

// ---- Actions ----

void MainMenu::LoadGamePlay() {
  // The menu closes itself, never a screen opened over it meanwhile.
  if (!isTopScreen()) {
    nf::Log::warning("MainMenu <><> not on top (" + StackManager::Instance()->PeekScreenName() +
                     "); the game is not opened");
    return;
  }
  StackManager* stack = StackManager::Instance();
  stack->OnBackButtonPressed(true);
  stack->SpawnUIScreen("GamePlay", false, 0, true, true);
}

void MainMenu::ContinueGame() {
  if (UserProfile* p = UserProfile::Instance()) {
    p->isContinue = true;
    p->isDaily = false;
  }
  LoadGamePlay();
}

void MainMenu::PrivacyPolicyPopup() { dialogs::openScreen("PrivacyPolicyAsk"); }

void MainMenu::OpenSettings() {
  if (isTopScreen()) dialogs::openScreen("SettingsDialog");
}

void MainMenu::AdsSudokuPopup() {
  UserProfile* p = UserProfile::Instance();
  // Only over the idle menu: not over the privacy prompt, a dialog or a game it started.
  if (isTopScreen()) {
    const CrossPromotionDecision d = decideCrossPromotion(prefInt("open_ads_occurence", 0), prefInt("AdsSudoku", 0) != 0,
                                                          p != nullptr, p && p->isFromLevelComplete);
    if (d.show) {
      AppServices::analyticsEvent(d.event);
      setPrefInt("AdsSudoku", 1);
      dialogs::openScreen("SudokuAdsPopup");
    }
  }
  if (p) p->isFromLevelComplete = false;
}

// ---- Template ----

namespace {

template <class Fn>
void bindButton(ui::PillButton& b, nf::Handle<MainMenu> menu, Fn fn) {
  nf::Handle<nf::Node> n(b.node);
  b.button->onClick = [menu, n, fn] {
    if (MainMenu* m = menu.get()) (m->*fn)(n.get());
  };
}

nf::Text* caption(nf::Node* parent, const std::string& name, const std::string& text) {
  nf::Text* t = ui::makeLabel(parent, name, text, 38, ui::color::kTextOnLight.withAlpha(0.8f), {640, 56}, {0, -38},
                              nf::FontStyle::Bold);
  t->wrap = false;
  t->node()->setActive(false);
  return t;
}

std::unique_ptr<nf::Node> buildMainMenu() {
  auto root = ui::makeScreenRoot("MainMenu");
  MainMenu* menu = root->addComponent<MainMenu>();
  nf::Handle<MainMenu> h(menu);
  ui::makeScreenBackground(root.get());

  ui::PillButton settings =
      ui::makeIconButton(root.get(), "BtnSetting", "BtnSettingClick", "gear", 116, {-424, 826});
  bindButton(settings, h, &MainMenu::BtnSettingClick);
  const int coins = UserProfile::Instance() ? UserProfile::Instance()->GetUserCoins() : 0;
  nf::Node* counter = ui::makeCoinCounter(root.get(), "CoinCounter", coins, {350, 826}, 100);
  menu->CoinCounter = nf::Handle<nf::Node>(counter);

  buildLogoTiles(root.get(), 330, {0, 470});
  nf::Text* title = ui::makeLabel(root.get(), "Title", "Ninefold", 170, ui::color::kTextPrimary, {900, 210},
                                  {0, 190}, nf::FontStyle::Regular);
  ui::addTextShadow(title, 1.2f);

  // Best score: crown and number, centred together.
  nf::Node* best = root->createChild("BestScoreContainer");
  best->sizeDelta = {600, 90};
  best->anchoredPosition = {0, 72};
  ui::makeIcon(best, "Crown", "crown", 64, ui::color::kGold, {-70, 2});
  nf::Node* bestScore = best->createChild("BestScore");
  bestScore->sizeDelta = {400, 90};
  bestScore->anchoredPosition = {180, 0};
  nf::Text* bestText = ui::makeLabel(bestScore, "Txt_ScoreDisplay", "0", 62, ui::color::kGold, {400, 90});
  bestText->alignH = nf::HAlign::Left;
  bestText->wrap = false;
  best->setActive(false);
  menu->BestScoreContainer = nf::Handle<nf::Node>(best);

  ui::PillButton cont = ui::makePillButton(root.get(), "Continue", "BtnContinueClick", tr("Continue"),
                                           ui::PillStyle::Primary, {800, 160}, {0, -215});
  bindButton(cont, h, &MainMenu::BtnContinueClick);
  ui::PillButton normal = ui::makePillButton(root.get(), "NormalNewGame", "BtnPlayClick", tr("New Game"),
                                             ui::PillStyle::Primary, {800, 160}, {0, -215});
  bindButton(normal, h, &MainMenu::BtnPlayClick);
  ui::PillButton fresh = ui::makePillButton(root.get(), "NewGame", "BtnPlayClick", tr("New Game"),
                                            ui::PillStyle::Secondary, {380, 150}, {-210, -410});
  bindButton(fresh, h, &MainMenu::BtnPlayClick);
  // The pill lays out an icon beside its label in every language; the hex button's icon is a
  // plain hexagon rather than one of the stroke icons.
  ui::PillButton hex = ui::makePillButton(root.get(), "BtnHex", "BtnPlayClick_Hex", tr("Hex"),
                                          ui::PillStyle::Secondary, {380, 150}, {210, -410}, {}, "star");
  bindButton(hex, h, &MainMenu::BtnPlayClick_Hex);
  if (hex.icon) {
    hex.icon->sprite = nf::Sprite::hexagon();
    hex.icon->preserveAspect = false;
  }
  menu->HexButton = nf::Handle<nf::Node>(hex.node);
  // Side by side, the two pills speak at one size.
  ui::shareTextSize({fresh.label, hex.label});

  ui::PillButton daily = ui::makePillButton(root.get(), "BtnDailyChallenge", "BtnDailyChallengeClick",
                                            tr("Daily Challenge"), ui::PillStyle::Gold, {800, 176}, {0, -618});
  bindButton(daily, h, &MainMenu::BtnDailyChallengeClick);
  if (daily.label) {
    daily.label->node()->anchoredPosition.y = 24;
    daily.label->maxSize = daily.label->fontSize = 64;
  }
  nf::Text* play = caption(daily.node, "DCPlayTxt", formatMonthDay(deviceToday()));
  play->node()->addComponent<SetDateTimeGameplay>();
  const int dailyProgress = UserProfile::Instance() ? UserProfile::Instance()->dailyProgress() : 0;
  nf::Text* goOn = caption(daily.node, "DCCountinuetxt", "");
  auto* goOnDate = goOn->node()->addComponent<SetDateTimeGameplay>();
  goOnDate->percent = dailyPercent(dailyProgress);
  goOnDate->refresh();
  menu->DCPlayTxt = nf::Handle<nf::Node>(play->node());
  menu->DCCountinuetxt = nf::Handle<nf::Node>(goOn->node());

  // A short window: title and best score on the left, the game buttons in a column on the
  // right, the gear and the coins in the top corners.
  ui::WideLayout& wide = ui::wideLayout(root.get());
  wide.place(settings.node, {-860, 360});
  wide.place(counter, {760, 360});
  wide.column({root->findChild("Logo"), title->node(), best}, {MainMenu::kWideTitleX, -20});
  wide.column({cont.node, normal.node, fresh.node, hex.node, daily.node}, {MainMenu::kWideButtonsX, -20});
  wide.onArranged = [h](bool) {
    if (MainMenu* m = h.get()) m->placeForWindow();
  };

  menu->Continue = nf::Handle<nf::Node>(cont.node);
  menu->NewGame = nf::Handle<nf::Node>(fresh.node);
  menu->NormalNewGame = nf::Handle<nf::Node>(normal.node);
  return root;
}

NF_REGISTER_TEMPLATE("MainMenu", buildMainMenu);

// "MainScene": the UI root (with the tablet layout) holding the main menu. The stack, the
// profile and the other long-lived services live outside the scene and survive its loading.
void buildMainScene(nf::World& world, nf::Node&) {
  nf::Node* canvas = buildUiRoot(world);
  // Every screen is laid out to keep the whole reference layout on any aspect, so the
  // per-screen match changes stay off: tablets scale with the height throughout.
  if (!canvas->getComponent<SetTabletView>()) canvas->addComponent<SetTabletView>()->DoUpdateScale = false;
  StackManager* stack = StackManager::Instance();
  stack->UICanvas = nf::Handle<nf::Node>(canvas);
  nf::Resources::instantiate("MainMenu", *canvas);
}

struct MainSceneRegistrar {
  MainSceneRegistrar() { nf::SceneManager::registerScene(kMainSceneName, buildMainScene); }
} mainSceneRegistrar;

}  // namespace
}  // namespace ninefold
