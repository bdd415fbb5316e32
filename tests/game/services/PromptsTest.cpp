// The prompts that talk to the store: the review request after a new best score and its flow
// (once at a time, outliving its screen), the update prompt across sessions, the cross-promotion
// popup, and the consent error popup.
#include "engine/ui/PointerReceiver.h"
#include "game/Controllers/ReviewManagerController.h"
#include "game/Scripts/UI_Dialogs/ConsentError.h"
#include "game/Scripts/UI_TextSet/SudokuAdsPopup.h"
#include "tests/game/services/ServicesFixture.h"

namespace ninefold::testing {
namespace {

using Prompts = ServicesApp;

// ---- Review ----

TEST_F(Prompts, ANewBestScoreThatIsNotTheFirstOpensTheReviewRequestOnce) {
  // In each row the run ends 100 points above earlierBest, so every row is a new best. With 500
  // the score is 600 and the request opens. With 0 the score is 100, which is the first best ever,
  // so nothing opens.
  struct Case {
    const char* name;
    int earlierBest;
    bool reviewEnabled;
    bool opens;
  };
  const Case cases[] = {
      {"second best", 500, true, true},
      {"first best ever", 0, true, false},
      {"switched off remotely", 500, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this wipe, the ReviewDoneNew value of 1 left by the first row would still be there
    // for the later rows, which expect 0.
    prefs->deleteAll();
    relaunch();
    // The handler's values stood in for, as a fetch would set them.
    RemoteValueHook::current = [on = c.reviewEnabled] {
      // The flag is captured by copy, so the hook keeps its own value and holds no reference to
      // the loop's row. The other remote values stay at their defaults.
      RemoteValues v;
      v.IsReviewEnable = on;
      return v;
    };
    profile->setBestScore(c.earlierBest);
    nf::Node* screen = canvas->createChild("GamePlay");
    screen->stretchToParent();
    screen->addComponent<nf::PointerReceiver>();
    GamePlay* g = screen->addComponent<GamePlay>();
    StackManager::Instance()->PushScreen(screen);
    step();
    // totalScore and bestScoreBeforeGameOver are set by hand in place of a played session. They
    // must be in place before the dialog is spawned, because the review decision compares them.
    g->totalScore = c.earlierBest + 100;
    g->bestScoreBeforeGameOver = c.earlierBest;
    StackManager::Instance()->SpawnUIScreen("LevelCompleteDialog", false, true);
    // The two waits bracket the delay. The request must still be closed 1.9 s after the dialog was
    // spawned and open by 2.2 s. In the rows that open nothing, the second check confirms that it
    // stayed closed.
    wait(1.9);
    EXPECT_NE(top(), "GoogleReviewScreen");
    wait(0.3);
    EXPECT_EQ(top() == "GoogleReviewScreen", c.opens);
    // The key is written only when the request really opens, so a first best or a remote
    // switch-off does not use up the player's one request.
    EXPECT_EQ(prefs->getInt("ReviewDoneNew", 0), c.opens ? 1 : 0);
    EXPECT_EQ(contains(eventNames(), "review_screen"), c.opens);
  }
}

TEST_F(Prompts, LikeStartsTheReviewFlowWhichOutlivesTheScreen) {
  install();
  StackManager::Instance()->SpawnUIScreen("GoogleReviewScreen", false, true);
  wait(0.6);
  // Called for its side effect: it takes the events logged so far, review_screen among them, so
  // that the exact list below starts at the button press.
  eventNames();
  ASSERT_TRUE(pressAndSettle("OnLikeButtonClick"));
  EXPECT_NE(top(), "GoogleReviewScreen");
  // The screen has already left the stack while the flow is still waiting for its answers, so the
  // flow cannot depend on the screen's lifetime.
  EXPECT_TRUE(ReviewManagerController::reviewFlowRunning());
  settle();
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"review_like", "review_request", "review_launch", "review_finished"}));
  EXPECT_FALSE(ReviewManagerController::reviewFlowRunning());
  EXPECT_EQ(fakes.review.launches(), 1);
}

TEST_F(Prompts, NotReallyOnlyLogsAndCloses) {
  install();
  StackManager::Instance()->SpawnUIScreen("GoogleReviewScreen", false, true);
  wait(0.6);
  eventNames();
  ASSERT_TRUE(pressAndSettle("OnNoButtonPressed"));
  settle();
  EXPECT_EQ(eventNames(), std::vector<std::string>{"review_not_really"});
  EXPECT_NE(top(), "GoogleReviewScreen");
  // The log alone would not prove that the store was left out of it, so the fake's request counter
  // is checked too.
  EXPECT_EQ(fakes.review.requests(), 0);
}

TEST_F(Prompts, OnlyOneReviewFlowRunsAtATime) {
  install();
  EXPECT_TRUE(ReviewManagerController::RequestReviewFlow());
  // The second call is refused while the first is still waiting, and the refusal is reported
  // through the return value. The count of 1 below shows that it sent no request of its own.
  EXPECT_FALSE(ReviewManagerController::RequestReviewFlow());
  settle();
  EXPECT_EQ(fakes.review.requests(), 1);
  EXPECT_TRUE(ReviewManagerController::RequestReviewFlow());  // the first one ended
}

TEST_F(Prompts, AReviewServiceErrorEndsTheFlowSilently) {
  struct Case {
    bool requestOk, launchOk;
    std::vector<std::string> events;
  };
  // The flow has two steps that can fail. A failed request stops before review_launch is logged. A
  // failed launch logs both names but never review_finished.
  for (const Case& c : {Case{false, true, {"review_request"}}, Case{true, false, {"review_request", "review_launch"}}}) {
    relaunch();
    fakes.review.requestOk = c.requestOk;
    fakes.review.launchOk = c.launchOk;
    eventNames();
    ReviewManagerController::RequestReviewFlow();
    settle();
    EXPECT_EQ(eventNames(), c.events);
    // The running flag has to be cleared on the error paths as well. If it stayed set, later
    // requests in the same run would be refused.
    EXPECT_FALSE(ReviewManagerController::reviewFlowRunning());
  }
}

TEST_F(Prompts, AFlowDroppedWithTheProfileFreesTheNextOne) {
  install();
  ReviewManagerController::RequestReviewFlow();
  // There is no settle() before this, so the flow is still waiting when its node goes. It never
  // reaches its normal end, and the running flag must be cleared all the same.
  profile->node()->destroy();
  step(2);  // gone at the end of a frame, its routines dropped at the next tick
  EXPECT_FALSE(ReviewManagerController::reviewFlowRunning());
}

// ---- Update ----

class Updates : public ServicesApp {
 protected:
  // One launch at session count `n` (the counter is set so that this launch is number n).
  // Returns whether the update flow was offered.
  bool launchAt(int n) {
    prefs->setInt("currentSessionCount", n - 1);
    // The fake counts flows over the whole test, so one launch is judged by the change in the
    // count, not by its total.
    const int before = fakes.update.flowsStarted();
    relaunch();
    settle();
    return fakes.update.flowsStarted() > before;
  }
};

TEST_F(Updates, ADeclinedUpdateComesBackFiveSessionsLater) {
  acceptPrivacy();
  fakes.update.offer = nf::FakeUpdate::Offer::Immediate;
  fakes.update.flowAnswer = nf::UpdateFlowResult::Declined;
  EXPECT_TRUE(launchAt(10));
  // A declined prompt stores the session at which to ask again: 10 + 5 = 15. Sessions 11 to 14
  // stay quiet, session 15 asks, and the key moves on to 20.
  EXPECT_EQ(prefs->getInt("UpdateGame", 0), 15);
  EXPECT_EQ(fakes.update.lastFlowType(), nf::UpdateType::Immediate);
  for (int n = 11; n <= 14; ++n) EXPECT_FALSE(launchAt(n)) << n;
  EXPECT_TRUE(launchAt(15));
  EXPECT_EQ(prefs->getInt("UpdateGame", 0), 20);
}

TEST_F(Updates, ASessionThatPassedWithoutACheckDoesNotLoseThePrompt) {
  acceptPrivacy();
  fakes.update.offer = nf::FakeUpdate::Offer::Immediate;
  EXPECT_TRUE(launchAt(10));
  EXPECT_FALSE(launchAt(14));
  // The due session is a threshold, not an exact match: 16 is past the stored 15, so the prompt
  // comes. An equality test would lose it for good once 15 had been skipped.
  EXPECT_TRUE(launchAt(16));  // 15 was counted by a return, without a launch
}

TEST_F(Updates, NoUpdateFlexibleOnlyOrAFailedCheckResetTheKey) {
  struct Case {
    const char* name;
    nf::FakeUpdate::Offer offer;
    std::optional<int> error;
    const char* logged;
  };
  const Case cases[] = {
      {"none", nf::FakeUpdate::Offer::None, std::nullopt, nullptr},
      {"flexible", nf::FakeUpdate::Offer::Flexible, std::nullopt, nullptr},
      {"unknown error", nf::FakeUpdate::Offer::Immediate, 2, "there is some errors"},
      {"other error", nf::FakeUpdate::Offer::Immediate, 5, "there is no update for now"},
  };
  acceptPrivacy();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stored 15 is still ahead of session 11, yet the key must drop to 0, so the reset does
    // not wait for the due session.
    prefs->setInt("UpdateGame", 15);
    fakes.update.offer = c.offer;
    fakes.update.checkErrorCode = c.error;
    // Drops the lines logged so far, so that a match below can only come from this launch.
    logLines();
    EXPECT_FALSE(launchAt(11));
    // The default of -1 tells a stored 0 from a missing key; deleting the key would fail here.
    EXPECT_EQ(prefs->getInt("UpdateGame", -1), 0);
    if (c.logged) {
      bool found = false;
      for (const std::string& l : logLines()) found |= l.find(c.logged) != std::string::npos;
      EXPECT_TRUE(found);
    }
  }
}

TEST_F(Updates, TheFirstLaunchOfThisVersionClearsAnOldPromptSchedule) {
  acceptPrivacy();
  // An old schedule at 40 would hold the prompt back at session 3. The offer below can only come
  // if the key was cleared before it was compared.
  prefs->setInt("UpdateGame", 40);
  fakes.update.offer = nf::FakeUpdate::Offer::Immediate;
  EXPECT_TRUE(launchAt(3));
  EXPECT_EQ(prefs->getInt("GameUpdatePatch", 0), 1);
}

// ---- Cross-promotion ----

TEST_F(Prompts, TryNowRemembersTheClickLogsAndOpensTheSiblingStorePage) {
  install();
  StackManager::Instance()->SpawnUIScreen("SudokuAdsPopup", false, true);
  wait(0.6);
  eventNames();
  // Both recorders are emptied before the press, so the single event and the single link below
  // belong to the button.
  fakes.urls.take();
  ASSERT_TRUE(pressAndSettle("OnSudokuTryNow"));
  EXPECT_EQ(prefs->getInt("SudokuTryNowClick", 0), 1);
  EXPECT_EQ(eventNames(), std::vector<std::string>{"try_now_sudoku"});
  const std::vector<std::string> urls = fakes.urls.take();
  // This has to stop the test on a wrong count, because the next line reads urls[0].
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0], browserUrlFor(SudokuAdsPopup::StoreLink()));
  EXPECT_NE(top(), "SudokuAdsPopup");
  // %3D and %26 are the encoded forms of = and &. They keep utm_source and utm_campaign together
  // inside the one referrer parameter; a bare & would end it early.
  EXPECT_EQ(SudokuAdsPopup::StoreLink(),
            "market://details?id=" + SudokuAdsPopup::kSiblingStoreId + "&referrer=utm_source%3D" +
                SudokuAdsPopup::kReferrerSource + "%26utm_campaign%3D" + SudokuAdsPopup::kReferrerCampaign);
}

TEST_F(Prompts, LaterOnlyLogsAndCloses) {
  install();
  StackManager::Instance()->SpawnUIScreen("SudokuAdsPopup", false, true);
  wait(0.6);
  eventNames();
  fakes.urls.take();
  ASSERT_TRUE(pressAndSettle("OnLaterClick"));
  EXPECT_EQ(eventNames(), std::vector<std::string>{"later_sudoku"});
  EXPECT_TRUE(fakes.urls.take().empty());
  // Checks that the key is absent, not merely 0: declining must leave no trace of a click.
  EXPECT_FALSE(prefs->hasKey("SudokuTryNowClick"));
  EXPECT_NE(top(), "SudokuAdsPopup");
}

// ---- Consent error ----

TEST_F(Prompts, TheConsentErrorPopupShowsItsReasonAsPlainText) {
  install();
  nf::Node* n = StackManager::Instance()->SpawnUIScreen("ConsentError", false, true);
  ASSERT_NE(n, nullptr);
  // The line break and the tab stand next to each other and must come out as one space, so a run
  // of control characters collapses instead of giving one space each.
  n->getComponent<ConsentError>()->SetError("Form\n\tunavailable");
  step();
  EXPECT_EQ(n->findDeep("Error_MSG")->getComponent<nf::Text>()->text, "Form unavailable");
}

}  // namespace
}  // namespace ninefold::testing
