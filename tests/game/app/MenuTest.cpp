// The main menu's rules: which buttons it shows for the saved state, the cross-promotion rule
// and its once-per-installation popup, the guarded buttons and the profile options they set,
// and delayed actions that must die with their screen or close only their own screen.
#include "tests/game/app/AppFixture.h"

#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/MainMenu.h"
#include "game/Scripts/UI_Dialogs/PrivacyPolicyAsk.h"

namespace ninefold::testing {
namespace {

// The cross-promotion popup belongs to another screen set; a plain stand-in when it is absent.
void ensurePopupTemplate() {
  if (nf::Resources::hasTemplate("SudokuAdsPopup")) return;
  nf::Resources::registerTemplate("SudokuAdsPopup", [] {
    auto n = std::make_unique<nf::Node>("SudokuAdsPopup");
    n->stretchToParent();
    return n;
  });
}

TEST(CrossPromotionRule, ShowsOncePerInstallationByTheLaunchCounter) {
  struct Case {
    int occurrence;
    bool shown, profile, fromLevelComplete;
    const char* event;  // null: no popup
  };
  const Case cases[] = {
      {0, false, true, true, nullptr},          {1, false, true, true, nullptr},
      {2, false, true, false, nullptr},         {2, false, true, true, "ad_sudoku"},
      {3, false, true, true, "ad_sudoku"},      {3, false, false, true, nullptr},
      {5, false, true, false, nullptr},         {6, false, true, false, "ad_sudoku_launch"},
      {6, false, false, false, "ad_sudoku_launch"}, {7, false, true, false, nullptr},
      {7, false, true, true, "ad_sudoku"},      {8, false, true, true, "ad_sudoku_launch"},
      {6, true, true, true, nullptr},           {40, true, true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "counter " << c.occurrence << " shown " << c.shown << " profile "
                                      << c.profile << " from level complete " << c.fromLevelComplete);
    const CrossPromotionDecision d = decideCrossPromotion(c.occurrence, c.shown, c.profile, c.fromLevelComplete);
    EXPECT_EQ(d.show, c.event != nullptr);
    EXPECT_STREQ(d.event ? d.event : "", c.event ? c.event : "");
  }
}

TEST_F(AppTest, ButtonsFollowTheSavedGameStatus) {
  struct Case {
    int status;
    bool continues;
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.status);
    pref("GameStatus", c.status);
    returningPlayer();
    if (screens().empty()) {
      start();
    } else {
      StackManager::Instance()->OnBackButtonPressed(true);
      StackManager::Instance()->SpawnUIScreen("MainMenu", false, 0, true, true);
      wait(0.6);
    }
    ASSERT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_EQ(shown("Continue"), c.continues);
    EXPECT_EQ(shown("NewGame"), c.continues);
    EXPECT_EQ(shown("NormalNewGame"), !c.continues);
    EXPECT_TRUE(shown("BtnHex"));
  }
}

TEST_F(AppTest, BestScoreIsShownOnlyAboveZero) {
  returningPlayer();
  start();
  EXPECT_FALSE(shown("BestScoreContainer"));
  pref("BestScore", 12480);
  StackManager::Instance()->OnBackButtonPressed(true);
  StackManager::Instance()->SpawnUIScreen("MainMenu", false, 0, true, true);
  wait(0.1);
  ASSERT_TRUE(shown("BestScoreContainer"));
  EXPECT_EQ(onTop("BestScoreContainer/BestScore/Txt_ScoreDisplay")->getComponent<nf::Text>()->text, "12,480");
}

// The popup opens 0.5 s after a menu with a best score, once per installation, and reports its
// analytics event through the remote services' hook.
TEST_F(AppTest, CrossPromotionPopupOpensOnceOverTheIdleMenu) {
  ensurePopupTemplate();
  std::vector<std::string> events;
  AppServices::AnalyticsEvent = [&](const std::string& e) { events.push_back(e); };
  returningPlayer();
  pref("BestScore", 500);
  pref("open_ads_occurence", 5);
  app.network().setOnline(false);  // offline: the launch does not advance the counter
  start();
  run("wait 1");
  EXPECT_EQ(pref("open_ads_occurence"), 5);
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));

  pref("open_ads_occurence", 6);
  StackManager::Instance()->OnBackButtonPressed(true);
  StackManager::Instance()->SpawnUIScreen("MainMenu", false, 0, true, true);
  wait(0.4);
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
  wait(0.2);
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu", "SudokuAdsPopup"}));
  EXPECT_EQ(pref("AdsSudoku"), 1);
  EXPECT_NE(std::find(events.begin(), events.end(), "ad_sudoku_launch"), events.end());

  // Never again, whatever the counter.
  StackManager::Instance()->OnBackButtonPressed(true);
  StackManager::Instance()->OnBackButtonPressed(true);
  StackManager::Instance()->SpawnUIScreen("MainMenu", false, 0, true, true);
  wait(1);
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
}

TEST_F(AppTest, CrossPromotionAfterTheLevelCompleteDialogClearsTheFlag) {
  ensurePopupTemplate();
  returningPlayer();
  pref("BestScore", 500);
  pref("open_ads_occurence", 3);
  app.network().setOnline(false);
  start();
  wait(1);
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
  profile().isFromLevelComplete = true;
  StackManager::Instance()->OnBackButtonPressed(true);
  StackManager::Instance()->SpawnUIScreen("MainMenu", false, 0, true, true);
  wait(0.6);
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu", "SudokuAdsPopup"}));
  EXPECT_FALSE(profile().isFromLevelComplete);
}

// The first-game path closes the menu before its 0.5 s cross-promotion call is due: that call
// dies with the menu instead of opening the popup over the game screen.
TEST_F(AppTest, AMenuClosedForTheFirstGameLeavesNoPendingPopup) {
  pref("PrivacyPolicy", 1);
  pref("HelpShow", 0);
  pref("BestScore", 90);
  pref("open_ads_occurence", 8);
  app.network().setOnline(false);
  start();
  wait(2);
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  EXPECT_EQ(pref("AdsSudoku"), 0);
}

// The prompt's close runs 0.3 s after the accept; by then the menu has already closed it and
// opened the first game. The late close must not close the game screen.
TEST_F(AppTest, ThePromptsLateCloseLeavesTheFirstGameOpen) {
  start();
  ASSERT_EQ(screens(), (std::vector<std::string>{"MainMenu", "PrivacyPolicyAsk"}));
  run("click BtnAcceptClick\nwait 1.5");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
}

TEST_F(AppTest, AcceptingStartsTheServicesOnceAndTheCloseClosesOnlyThePrompt) {
  int starts = 0;
  AppServices::InitRemoteServices = [&] { ++starts; };
  pref("HelpShow", 3);  // no first game: the menu stays under the prompt
  start();
  nf::Node* prompt = top();
  ASSERT_EQ(prompt->name(), "PrivacyPolicyAsk");
  auto* ask = prompt->getComponent<PrivacyPolicyAsk>();
  ask->BtnAcceptClick(nullptr);
  ask->BtnAcceptClick(nullptr);  // within the lock: ignored
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(pref("PrivacyPolicy"), 1);
  // A popup opened over the prompt before its close is due stays open.
  StackManager::Instance()->SpawnUIScreen("CommonPopup", false, 0, true, true);
  wait(0.6);
  ask->BtnAcceptClick(nullptr);  // after the lock: stored again, no second start
  EXPECT_EQ(starts, 1);
  wait(0.6);
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu", "PrivacyPolicyAsk", "CommonPopup"}));
}

TEST_F(AppTest, ANewSquareGameSetsItsOptionsAndDropsTheSavedOne) {
  returningPlayer();
  pref("GameStatus", 1);
  pref("CurrentScore", 300);
  start();
  profile().isDaily = true;
  profile().isContinue = true;
  profile().currentSquareShape = false;
  run("click BtnPlayClick");
  EXPECT_TRUE(profile().currentSquareShape);
  EXPECT_FALSE(profile().isDaily);
  EXPECT_FALSE(profile().isContinue);
  EXPECT_EQ(pref("GameStatus"), 0);
  EXPECT_EQ(pref("CurrentScore"), 0);
  // The screen changes 0.3 s after the press.
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
  run("wait 0.35");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
}

// Two presses of the daily button (the second after the lock) make one wait and one game screen.
TEST_F(AppTest, DailyPressedTwiceOpensOneGame) {
  returningPlayer();
  start();
  auto* menu = top()->getComponent<MainMenu>();
  menu->BtnDailyChallengeClick(nullptr);
  wait(0.6);
  menu->BtnDailyChallengeClick(nullptr);
  wait(0.6);
  // Two introductions are open, but only one wait is running.
  StackManager::Instance()->OnBackButtonPressed(true);
  StackManager::Instance()->OnBackButtonPressed(true);
  wait(1);
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  int games = 0;
  for (auto& ch : StackManager::Instance()->UICanvas.get()->children())
    games += !ch->destroyPending() && ch->name() == "GamePlay";
  EXPECT_EQ(games, 1);
}

// A delayed game start whose menu is no longer on top (settings opened meanwhile) does nothing.
TEST_F(AppTest, TheMenuOpensTheGameOnlyFromTheTop) {
  returningPlayer();
  start();
  auto* menu = top()->getComponent<MainMenu>();
  menu->BtnPlayClick(nullptr);
  StackManager::Instance()->SpawnUIScreen("SettingsDialog", false, 0, true, true);
  wait(0.5);
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu", "SettingsDialog"}));
}

}  // namespace
}  // namespace ninefold::testing
