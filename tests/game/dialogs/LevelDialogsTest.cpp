// The level-complete dialog (score against the earlier best, the one-time review request, the
// daily result, new game / play again / home), the level-up reward and the daily intro.
#include "engine/scene/Resources.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/Text.h"
#include "game/Controllers/RemoteConfigHandler.h"
#include "game/Scripts/UI_Dialogs/LevelCompleteDialog.h"
#include "game/Scripts/UI_Dialogs/LevelUpPopup.h"
#include "game/Localization/Formatting.h"
#include "game/Templates/UiKit.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace ninefold::testing {
namespace {

// Opens the level-complete, level-up and daily intro dialogs as a game would and checks their
// nodes, the stored values, the screen stack and the analytics events. The main menu and review
// screens can be bare nodes built here, because the tests look only at their names on the stack.
// Score and earlier best are put on the session before the dialog opens. Several tests run
// TearDown and SetUp by hand for each case, which replaces the world, the profile, the preferences
// and, where there is one, the session, so values set on them must come after SetUp.
std::unique_ptr<nf::Node> plainScreen(const char* name) {
  auto n = std::make_unique<nf::Node>(name);
  n->stretchToParent();
  n->addComponent<nf::PointerReceiver>();
  return n;
}

class LevelComplete : public DialogApp {
 protected:
  void SetUp() override {
    DialogApp::SetUp();
    nf::Resources::registerTemplate("MainMenu", [] { return plainScreen("MainMenu"); });
    // SetUp can run several times in one program, and a review screen that is already registered
    // is kept.
    if (!nf::Resources::hasTemplate("GoogleReviewScreen"))
      nf::Resources::registerTemplate("GoogleReviewScreen", [] { return plainScreen("GoogleReviewScreen"); });
    install();
    session = makeSession();
    ASSERT_NE(session, nullptr);
  }
  LevelCompleteDialog* openDialog(int score, int earlierBest) {
    session->totalScore = score;
    session->bestScoreBeforeGameOver = earlierBest;
    nf::Node* d = open("LevelCompleteDialog");
    return d ? d->getComponent<LevelCompleteDialog>() : nullptr;
  }
  // Counts the parents too: a node that is switched on under a hidden parent is not shown, and
  // neither is an empty handle.
  static bool shown(const nf::Handle<nf::Node>& n) { return n.get() && n->activeInHierarchy(); }
  GamePlay* session = nullptr;
};

// Only a score strictly above the earlier best is new, so 100 against 100 is not. Comparing with
// the stored best would never find one: in the last case 2914 is already stored, and the dialog
// must use 2760 instead.
TEST_F(LevelComplete, TheFinalScoreIsComparedWithTheBestBeforeThisGameOver) {
  struct Case {
    int score, earlierBest, stored;
    bool newBest;
  };
  // The session has already stored a new best when the dialog opens.
  const Case cases[] = {{100, 0, 100, true}, {100, 100, 100, false}, {90, 100, 100, false}, {2914, 2760, 2914, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    TearDown();
    SetUp();
    prefs->setInt("BestScore", c.stored);
    // Empties the event list, so that the first event read later comes from opening the dialog.
    fakes.analytics.takeEvents();
    // The fakes are not rebuilt between cases and may still hold an earlier best_score, so the
    // check is for a change against this copy.
    const auto propertiesBefore = fakes.analytics.userProperties();
    LevelCompleteDialog* d = openDialog(c.score, c.earlierBest);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->newBestShown(), c.newBest);
    EXPECT_EQ(shown(d->ComfetiParticles), c.newBest);
    EXPECT_EQ(d->ScoreContainer->findChild("NewBest")->activeSelf(), c.newBest);
    EXPECT_EQ(d->text_Score->text, formatNumber(c.score));
    // A lower score must not overwrite the best: 90 against a stored 100 leaves 100.
    EXPECT_EQ(prefs->getInt("BestScore", -1), std::max(c.stored, c.score));
    const auto events = fakes.analytics.takeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().name, "level_complete");
    EXPECT_EQ(fakes.analytics.userProperties() != propertiesBefore, c.newBest);
    if (c.newBest) {
      EXPECT_EQ(fakes.analytics.userProperties().at("best_score"), std::to_string(c.score));
    }
    EXPECT_FALSE(shown(d->btnPlayAgain));
    EXPECT_TRUE(shown(d->btnNewGame));
    EXPECT_TRUE(shown(d->btnMain));
  }
}

TEST_F(LevelComplete, TheReviewIsAskedOnceOnASecondNewBest) {
  world->persistentRoot().createChild("Remote")->addComponent<RemoteConfigHandler>();  // reviews allowed
  step();
  openDialog(300, 200);
  // The flag is stored and input locked within the 0.5 s that open() takes, well before the review
  // screen appears. That screen comes between 1.5 s and 2.7 s after the dialog opens.
  EXPECT_EQ(prefs->getInt("ReviewDoneNew", 0), 1);
  EXPECT_FALSE(InputController::canInput());
  wait(1.0);
  EXPECT_EQ(top(), "LevelCompleteDialog");
  wait(1.2);
  EXPECT_EQ(top(), "GoogleReviewScreen");
  // A first scoring game (earlier best 0) never asks.
  TearDown();
  SetUp();
  world->persistentRoot().createChild("Remote")->addComponent<RemoteConfigHandler>();  // reviews allowed
  step();
  openDialog(300, 0);
  // With the 0.5 s of open() this makes 3 s, longer than the review took to appear above.
  wait(2.5);
  EXPECT_EQ(prefs->getInt("ReviewDoneNew", 0), 0);
  EXPECT_EQ(top(), "LevelCompleteDialog");
}

TEST_F(LevelComplete, TheDailyResultNeedsNinetySixAndResetsTheProgress) {
  for (int progress : {95, 96}) {
    SCOPED_TRACE(progress);
    TearDown();
    SetUp();
    profile->isDaily = true;
    prefs->setInt("DailyProgress", progress);
    LevelCompleteDialog* d = openDialog(0, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(shown(d->TXT_CompletedDaily), progress >= 96);
    EXPECT_EQ(shown(d->TXT_FailedDaily), progress < 96);
    EXPECT_FALSE(d->text_Score->node()->parent()->activeSelf());
    // The progress goes back to 0 after a failed day as well as a completed one.
    EXPECT_EQ(prefs->getInt("DailyProgress", -1), 0);
    EXPECT_TRUE(shown(d->btnPlayAgain));
    EXPECT_FALSE(shown(d->btnNewGame));
  }
}

TEST_F(LevelComplete, NewGameAndPlayAgainStartASquareGameASecondLater) {
  struct Case {
    bool daily;
    const char* handler;
  };
  for (Case c : {Case{false, "BtnNewGameClick"}, Case{true, "BtnPlayAgainClick"}}) {
    SCOPED_TRACE(c.handler);
    TearDown();
    SetUp();
    profile->isDaily = c.daily;
    profile->currentSquareShape = false;  // even after a hex game
    profile->row = profile->column = 7;
    // The handle reads as null once the old session is destroyed, while the plain session pointer
    // would be left dangling.
    nf::Handle<GamePlay> old(session);
    openDialog(10, 50);
    ASSERT_TRUE(press(c.handler));
    // Looks into the gap between the two games: at 0.4 s the stack is empty, and by 1.4 s the new
    // game is on it.
    wait(0.4);
    EXPECT_TRUE(screens().empty()) << "the dialog and the game screen are gone";
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(profile->isDaily, c.daily);
    EXPECT_TRUE(profile->currentSquareShape);
    EXPECT_EQ(profile->row, 9);
    EXPECT_EQ(profile->column, 9);
    wait(1.0);
    EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  }
}

TEST_F(LevelComplete, HomeWaitsHalfASecondAndOpensTheMenu) {
  profile->isDaily = true;
  openDialog(10, 50);
  ASSERT_TRUE(press("BtnMainClick"));
  // The two waits bracket the half second: at 0.4 s the dialog is still on top, at 0.6 s the menu
  // has replaced the whole stack.
  wait(0.4);
  EXPECT_EQ(top(), "LevelCompleteDialog");
  wait(0.2);
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
  EXPECT_FALSE(profile->isDaily);
  EXPECT_TRUE(profile->isFromLevelComplete);
}

class LevelUp : public DialogApp {
 protected:
  void SetUp() override {
    DialogApp::SetUp();
    install();
    session = makeSession();
  }
  GamePlay* session = nullptr;
};

TEST_F(LevelUp, PaysTheCoinsAndCountsThemUpWhileTenCoinsFly) {
  profile->UpdateUserCoins(1000 - profile->GetUserCoins());
  prefs->setInt("LevelUpStartCount", 4);
  // Spawned directly because open() would let 0.5 s pass, and the payment has to be seen before
  // the first frame.
  nf::Node* d = StackManager::Instance()->SpawnUIScreen("LevelUp", false, 0, true, true);
  auto* popup = d->getComponent<LevelUpPopup>();
  EXPECT_EQ(profile->GetUserCoins(), 1025) << "paid as it opens";
  step();
  EXPECT_FALSE(InputController::canInput());
  EXPECT_EQ(popup->txt_levelup->text, "4");
  wait(0.1);
  EXPECT_EQ(popup->shownCoins(), 1000);
  int mostFlying = 0;
  std::vector<int> counts;
  for (int i = 0; i < 180; ++i) {
    step();
    int n = 0;
    for (auto& ch : d->find("MainContent")->children()) n += ch->name() == "FlyingCoin";
    mostFlying = std::max(mostFlying, n);
    // Only changed values are kept, so a count-up that skips no coin gives 1025 - 1000 + 1 = 26
    // entries.
    if (counts.empty() || counts.back() != popup->shownCoins()) counts.push_back(popup->shownCoins());
  }
  // This is the number in the air at the same moment, not the total launched.
  EXPECT_GE(mostFlying, 4);
  int left = 0;
  for (auto& ch : d->find("MainContent")->children()) left += ch->name() == "FlyingCoin";
  EXPECT_EQ(left, 0) << "every flying coin is removed when it lands";
  EXPECT_EQ(counts.back(), 1025);
  EXPECT_EQ(counts.size(), 26u) << "one step per coin from 1000 to 1025";
  EXPECT_TRUE(InputController::canInput());
}

TEST_F(LevelUp, CollectClosesAndAnInterstitialFollowsFromTheSecondLevelOn) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    TearDown();
    SetUp();
    int shown = 0;
    // Set after SetUp, which clears these hooks. The counter belongs to this pass, and the next
    // TearDown drops the hook that refers to it.
    SessionAds::interstitialAvailable = [] { return true; };
    SessionAds::showInterstitial = [&shown] {
      ++shown;
      return true;
    };
    prefs->setInt("LevelUpStartCount", level);
    open("LevelUp");
    wait(3.0);
    ASSERT_TRUE(pressAndSettle("OnLevelUpClick"));
    EXPECT_EQ(top(), "GamePlay");
    EXPECT_EQ(shown, level == 1 ? 0 : 1);
  }
}

// Has no game session, so the intro is the sole screen and closing it must leave the stack empty.
class DailyIntro : public DialogApp {};

TEST_F(DailyIntro, ClosingItAnyWayMarksItSeen) {
  for (bool backKey : {false, true}) {
    SCOPED_TRACE(backKey);
    TearDown();
    SetUp();
    install();
    open("DailyChallengeIntro");
    // Opening alone must not mark the intro as seen; the mark comes with closing.
    EXPECT_EQ(prefs->getInt("IsDailyIntro", 0), 0);
    if (backKey)
      StackManager::Instance()->OnBackButtonPressed(false);
    else
      ASSERT_TRUE(pressAndSettle("BtnOkClick"));
    step(2);
    EXPECT_TRUE(screens().empty());
    EXPECT_EQ(prefs->getInt("IsDailyIntro", 0), 1);
  }
}

}  // namespace
}  // namespace ninefold::testing
