// The app's first minutes as a player meets them, driven through the harness: the first launch
// with the privacy prompt, the menu after the tutorial, continuing, a new game that is left
// before its first drop, the daily challenge with and without its introduction, and the hex
// button after a daily game.
#include "tests/game/app/AppFixture.h"

#include "game/Scripts/UI_Dialogs/LanguageDialog.h"
#include "game/Scripts/UI_Dialogs/PrivacyPolicyAsk.h"

namespace ninefold::testing {

WithLanguages::WithLanguages() : saved_(nf::Services::current().localization) {
  for (const char* l : kLanguageNames) table.addLanguage(l);
  table.addPhrase("Spanish", "Version", "Versi\xC3\xB3n");
  table.setLanguage("English");
  nf::Services::current().localization = &table;
}

namespace {

TEST_F(AppTest, FirstLaunchAsksForConsentThenStartsTheFirstGame) {
  int remoteStarts = 0, adStarts = 0;
  AppServices::InitRemoteServices = [&] { ++remoteStarts; };
  AppServices::InitAds = [&] { ++adStarts; };
  nf::installContent(app);
  // The loading screen first; the menu comes 1.5 s later.
  run("wait 1");
  EXPECT_TRUE(screens().empty());
  run("wait 1");
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu", "PrivacyPolicyAsk"}));

  // The back key does nothing on the prompt, however often.
  run("back\nframes 40\nback\nframes 40\n");
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu", "PrivacyPolicyAsk"}));

  // The policy opens in the browser and the prompt stays.
  std::string urls = run("click BtnPrivacyClick\nwait 0.6\nurls\n");
  EXPECT_NE(urls.find(PrivacyPolicyAsk::privacyPolicyUrl), std::string::npos) << urls;
  EXPECT_EQ(pref("PrivacyPolicy"), 0);
  EXPECT_EQ(screens().back(), "PrivacyPolicyAsk");

  // Accepting is stored at once; the menu then sends a new player into a square game.
  run("click BtnAcceptClick");
  EXPECT_EQ(pref("PrivacyPolicy"), 1);
  run("wait 1");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  EXPECT_EQ(pref("FromLoading"), 1);
  EXPECT_EQ(remoteStarts, 1);
  EXPECT_EQ(adStarts, 1);
  EXPECT_TRUE(profile().currentSquareShape);
  EXPECT_FALSE(profile().isContinue);
  EXPECT_FALSE(profile().isDaily);
}

TEST_F(AppTest, HomeAfterTheTutorialIsTheIdleMenu) {
  returningPlayer();
  start();
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
  run("wait 3");
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
  // Back on the menu asks whether to quit.
  run("back\nframes 2");
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu", "QuitGamePopup"}));
}

TEST_F(AppTest, ContinueIsOfferedOnlyForASavedGame) {
  returningPlayer();
  start();
  EXPECT_FALSE(shown("Continue"));
  EXPECT_NE(runRaw("click BtnContinueClick").status, 0);

  pref("GameStatus", 1);
  // A fresh menu (as on returning home) reads the status again.
  StackManager::Instance()->OnBackButtonPressed(true);
  StackManager::Instance()->SpawnUIScreen("MainMenu", false, 0, true, true);
  run("wait 0.6");
  ASSERT_TRUE(shown("Continue"));
  run("click BtnContinueClick\nwait 0.5");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  EXPECT_TRUE(profile().isContinue);
  EXPECT_FALSE(profile().isDaily);
  EXPECT_TRUE(profile().currentSquareShape);
}

TEST_F(AppTest, ANewGameLeftBeforeItsFirstDropLeavesNothingToContinue) {
  returningPlayer();
  pref("GameStatus", 1);
  pref("CurrentScore", 740);
  start();
  ASSERT_TRUE(shown("Continue"));
  run("click BtnPlayClick");
  // The old game is gone with its status and score, at the press.
  EXPECT_EQ(pref("GameStatus"), 0);
  EXPECT_EQ(pref("CurrentScore"), 0);
  run("wait 2.5\nclick BtnPauseClick\nwait 1\nclick BtnHomeClick\nwait 1.5");
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
  EXPECT_FALSE(shown("Continue"));
  EXPECT_TRUE(shown("NormalNewGame"));
}

TEST_F(AppTest, DailyChallengeShowsItsIntroductionOnce) {
  returningPlayer();
  start();
  run("click BtnDailyChallengeClick\nwait 0.5");
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu", "DailyChallengeIntro"}));
  EXPECT_TRUE(profile().isDaily);
  EXPECT_FALSE(profile().isContinue);
  // The game opens 0.3 s after the introduction was closed, not before.
  run("click BtnOkClick\nwait 0.45");
  EXPECT_EQ(pref("IsDailyIntro"), 1);
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
  run("wait 0.5");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));

  // Home again: the introduction has been seen, the game opens straight away.
  run("wait 2.5\nclick BtnPauseClick\nwait 1\nclick BtnHomeClick\nwait 1.5");
  ASSERT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
  run("click BtnDailyChallengeClick\nwait 0.5");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
}

TEST_F(AppTest, ContinuingADailyChallengeNeverShowsTheIntroduction) {
  returningPlayer();
  pref("GameStatusDaily", 1);
  start();
  EXPECT_TRUE(shown("BtnDailyChallenge/DCCountinuetxt"));
  EXPECT_FALSE(shown("BtnDailyChallenge/DCPlayTxt"));
  run("click BtnDailyChallengeClick\nwait 0.5");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  EXPECT_TRUE(profile().isDaily);
  EXPECT_TRUE(profile().isContinue);
}

TEST_F(AppTest, TheHexButtonAfterADailyGameClearsTheDailyAndContinueFlags) {
  returningPlayer();
  start();
  profile().isDaily = true;
  profile().isContinue = true;
  run("click BtnPlayClick_Hex");
  EXPECT_FALSE(profile().currentSquareShape);
  EXPECT_FALSE(profile().isDaily);
  EXPECT_FALSE(profile().isContinue);
  EXPECT_EQ(profile().row, 9);
  EXPECT_EQ(profile().column, 9);
}

}  // namespace
}  // namespace ninefold::testing
