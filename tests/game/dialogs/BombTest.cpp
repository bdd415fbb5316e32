// The bomb button and its refill dialog: counts, arming and returning, the video badge, the
// purchase for coins (bombs stored before coins) or a rewarded video, and the armed bomb a
// finished game left behind.
#include "engine/ui/Text.h"
#include "game/Scripts/Gameplay/BombPower.h"
#include "game/Scripts/Gameplay/BombPurchase.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace ninefold::testing {
namespace {

// Plays the bomb button and its purchase dialog inside a real game session and follows three
// things: the stored count, the armed flag in the preferences and the badge on the button. The
// count lives both in the preferences and in the button's own field, so a test that needs a given
// count sets the two together, and calls SetBombUI where the badge matters. SetUp needs its order:
// services first, then the session, then the button found on the session's node.
class Bomb : public DialogApp {
 protected:
  void SetUp() override {
    DialogApp::SetUp();
    install();
    session = makeSession();
    ASSERT_NE(session, nullptr);
    button = session->BombPower->getComponent<BombUIManage>();
    ASSERT_NE(button, nullptr);
  }
  // The count badge takes precedence: the video badge is looked at only when the count is hidden,
  // and "none" means that neither is switched on.
  std::string badge() {
    nf::Node* count = button->BombCountObj.get();
    if (!count->activeSelf()) return button->videoAdObj->activeSelf() ? "video" : "none";
    return count->findChild("BombCount")->getComponent<nf::Text>()->text;
  }
  // The fallback of -99 keeps a count that was never stored apart from a real 0.
  int stored() { return prefs->getInt("TotalBombCount", -99); }
  bool armed() { return prefs->getInt("BlastActivate", 0) == 1; }

  GamePlay* session = nullptr;
  BombUIManage* button = nullptr;
};

TEST_F(Bomb, ANewPlayerArmsTwoBombsAndThenSeesTheVideoBadge) {
  EXPECT_EQ(badge(), "2");
  ASSERT_TRUE(pressAndSettle("BtnBombClick"));
  EXPECT_TRUE(armed());
  EXPECT_TRUE(session->bombArmed());
  EXPECT_EQ(stored(), 1);
  EXPECT_EQ(badge(), "1");
  EXPECT_EQ(session->gameState().TotalBombCount, 1) << "the button shows the game's count";
  EXPECT_FALSE(button->pressable()) << "not pressable while armed";
  // press returns false only when no visible button has the handler, so an armed button is missing
  // from that list rather than ignoring the click.
  EXPECT_FALSE(press("BtnBombClick"));
  // A drop while armed gives the bomb back.
  session->DisableBombPower();
  step();
  EXPECT_FALSE(armed());
  EXPECT_EQ(stored(), 2);
  EXPECT_EQ(badge(), "2");
  // Arming again takes the next one.
  ASSERT_TRUE(pressAndSettle("BtnBombClick"));
  EXPECT_EQ(stored(), 1);
  EXPECT_TRUE(armed());
}

TEST_F(Bomb, TheLastBombLeavesTheVideoBadgeAndAPressOpensTheRefill) {
  prefs->setInt("TotalBombCount", 1);
  button->TotalBombCount = 1;
  button->SetBombUI();
  ASSERT_TRUE(pressAndSettle("BtnBombClick"));
  EXPECT_EQ(stored(), 0);
  EXPECT_EQ(badge(), "video");
  // A press that leaves one bomb locks the button, as the test above shows, but one that leaves
  // none must not, or the refill could not be reached.
  EXPECT_TRUE(button->pressable());
  ASSERT_TRUE(pressAndSettle("BtnBombClick"));
  EXPECT_EQ(top(), "BombPurchase");
  EXPECT_EQ(stored(), 0);
}

TEST_F(Bomb, AVideoSetsTheCountToTwoWithTheBadgeCountingUp) {
  prefs->setInt("TotalBombCount", 0);
  button->TotalBombCount = 0;
  button->SetBombUI();
  SessionAds::OnAdVideoCompleted.raise(AdPlacement::Rescue);  // not ours
  EXPECT_EQ(stored(), 0);
  SessionAds::OnAdVideoCompleted.raise(AdPlacement::BombPower);
  EXPECT_EQ(stored(), 2);
  std::vector<std::string> shown;
  for (int i = 0; i < 120; ++i) {
    step();
    const std::string b = badge();
    // Only changes are recorded, so the 120 frames shrink to the order in which the badges
    // appeared.
    if (shown.empty() || shown.back() != b) shown.push_back(b);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"video", "1", "2"}));
  EXPECT_EQ(logLinesWith("VideoCollectAnim"), 3);
  // A failed video gives nothing.
  prefs->setInt("TotalBombCount", 0);
  button->TotalBombCount = 0;
  SessionAds::OnAdVideoFailed.raise(AdPlacement::BombPower);
  EXPECT_EQ(stored(), 0);
}

TEST_F(Bomb, CoinsBuyTwoBombsOnlyAboveThePriceAndTheBombsAreStoredFirst) {
  struct Case {
    int coins;
    bool bought;
  };
  for (Case c : {Case{400, false}, Case{401, true}, Case{5000, true}}) {
    SCOPED_TRACE(c.coins);
    prefs->setInt("TotalBombCount", 0);
    button->TotalBombCount = 0;
    button->SetBombUI();
    // UpdateUserCoins adds a difference, so the balance left by the case before is taken off:
    // after 401 - 400 = 1, the last case adds 4999 to reach 5000.
    profile->UpdateUserCoins(c.coins - profile->GetUserCoins());
    open("BombPurchase");
    int bombsWhenCoinsMoved = -1;
    // Connected after the balance is set up, so it hears the purchase alone. It reads the stored
    // bombs at the moment the coins change: 2 proves the bombs were written first, while 0 would
    // mean the player had paid before getting them.
    nf::ScopedConnection watch =
        UserProfile::UpdateCoinValue.connect([&](int32_t) { bombsWhenCoinsMoved = stored(); });
    ASSERT_TRUE(pressAndSettle("CoinBtnPressed"));
    if (c.bought) {
      EXPECT_EQ(profile->GetUserCoins(), c.coins - 400);
      EXPECT_EQ(stored(), 2);
      EXPECT_EQ(bombsWhenCoinsMoved, 2);
      EXPECT_EQ(badge(), "2");
      EXPECT_EQ(top(), "GamePlay");
    } else {
      EXPECT_EQ(profile->GetUserCoins(), c.coins);
      EXPECT_EQ(stored(), 0);
      EXPECT_EQ(top(), "BombPurchase");
      // A refused purchase leaves the dialog open, so it is closed here for the next case to start
      // from the game screen.
      ASSERT_TRUE(pressAndSettle("BtnCloseClicked"));
      EXPECT_EQ(top(), "GamePlay");
    }
  }
}

TEST_F(Bomb, TheVideoButtonOfflineShowsTheMessageAndKeepsTheDialog) {
  fakes.network.state = nf::Reachability::None;
  open("BombPurchase");
  ASSERT_TRUE(pressAndSettle("BtnVideoClick"));
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay", "BombPurchase", "CommonPopup"}));
  EXPECT_TRUE(StackManager::Instance()->PeekScreen()->findDeep("InternetError")->activeSelf());
}

TEST_F(Bomb, AWatchedVideoPaysTwoBombsAndAVideoThatCannotShowPaysNothing) {
  struct Case {
    const char* what;
    bool adService, fill, watched;
    int bombs;
  };
  const Case cases[] = {{"watched", true, true, true, 2},
                        {"closed early", true, true, false, 0},
                        {"no fill", true, false, false, 0},
                        {"no ad network", false, false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // Set before installAds(), which starts the ad layer and runs 4 s of frames. The fakes outlive
    // the repeated SetUp, so each case sets both the service and the fill.
    nf::Services::current().ads = c.adService ? &fakes.ads : nullptr;
    fakes.ads.fill = c.fill;
    installAds();
    prefs->setInt("TotalBombCount", 0);
    button->TotalBombCount = 0;
    button->SetBombUI();
    int failed = 0;
    nf::ScopedConnection f = SessionAds::OnAdVideoFailed.connect([&](AdPlacement p) {
      failed += p == AdPlacement::BombPower;
    });
    open("BombPurchase");
    ASSERT_TRUE(pressAndSettle("BtnVideoClick"));
    EXPECT_EQ(top(), "GamePlay") << "the dialog closes once the video is asked for";
    fakes.deliverAll();
    // Without fill or a network no video is showing and there is nothing to close. The second
    // delivery passes on what closing it produced.
    if (fakes.ads.showing()) fakes.ads.closeShowing(c.watched);
    fakes.deliverAll();
    wait(2.5);
    EXPECT_EQ(stored(), c.bombs);
    EXPECT_EQ(failed, c.bombs ? 0 : 1) << "every request ends in one outcome";
  }
}

TEST_F(Bomb, AnArmedBombLeftByAnEndedGameIsRefundedOnce) {
  prefs->setInt("TotalBombCount", 1);
  button->TotalBombCount = 1;
  prefs->setInt("BlastActivate", 1);
  EXPECT_TRUE(BombUIManage::DisarmAndRefund());
  EXPECT_EQ(stored(), 2);
  EXPECT_FALSE(armed());
  EXPECT_FALSE(BombUIManage::DisarmAndRefund());
  EXPECT_EQ(stored(), 2);
  // Without a live button the stored count still goes up.
  session->BombPower->destroy();
  step();
  prefs->setInt("BlastActivate", 1);
  EXPECT_TRUE(BombUIManage::DisarmAndRefund());
  EXPECT_EQ(stored(), 3);
}

}  // namespace
}  // namespace ninefold::testing
