// The rescue offer at game over: its price and buttons from the (clamped) rescue count, coins
// strictly above the price with the rescue armed before the coins go, closing or a failed video
// ending the game, a watched video arming the bomb, and the limit of five offers in a game.
#include "engine/ui/Text.h"
#include "game/Controllers/RescueDialog.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace ninefold::testing {
namespace {

class Rescue : public DialogApp {
 protected:
  void SetUp() override {
    DialogApp::SetUp();
    install();
    session = makeSession();
    ASSERT_NE(session, nullptr);
    prefs->setInt("FirstLevelLoad", 1);  // not the device's first game over
  }
  // The game-over routine as the move check starts it, reaching its rescue offer.
  nf::Node* offer() {
    session->StartLevelComplete(0);
    wait(0.6);
    return top() == "RescueDialog" ? StackManager::Instance()->PeekScreen() : nullptr;
  }
  std::string priceText(nf::Node* d) {
    return d->findDeep("CoinBtn")->findChild("Free")->getComponent<nf::Text>()->text;
  }
  void setCoins(int c) { profile->UpdateUserCoins(c - profile->GetUserCoins()); }

  GamePlay* session = nullptr;
};

// The game keeps its rescue count and reads "RescueCnt" when it continues: each count is stored
// before a continued game opens, as a game killed after that many offers leaves it.
TEST_F(Rescue, PriceAndButtonsFollowTheRescueCountKeptInsideTheLimit) {
  struct Case {
    int stored, next;
    const char* price;
    bool video;
  };
  const Case cases[] = {{0, 1, "200 Coins", true},  {1, 2, "400 Coins", false}, {3, 4, "800 Coins", false},
                        {4, 5, "1,000 Coins", false}, {-3, 1, "200 Coins", true}, {12, 5, "1,000 Coins", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    TearDown();
    DialogApp::SetUp();
    install();
    prefs->setInt("RescueCnt", c.stored);
    profile->isContinue = true;
    session = makeSession();
    ASSERT_NE(session, nullptr);
    nf::Node* d = StackManager::Instance()->SpawnUIScreen("RescueDialog", false, 0, true, true);
    wait(0.5);
    ASSERT_NE(d, nullptr);
    auto* r = d->getComponent<RescueScreen>();
    // The offer on screen is counted only once the player acts on it.
    EXPECT_EQ(prefs->getInt("RescueCnt", -9), c.stored);
    EXPECT_EQ(r->rescueCnt, c.next);
    EXPECT_EQ(r->coinVal, 200 * c.next);
    EXPECT_EQ(priceText(d), c.price);
    EXPECT_EQ(r->videoBtn->activeSelf(), c.video);
    EXPECT_EQ(r->MainContent->sizeDelta.y, c.video ? 575.f : 475.f);
    if (!c.video) {
      EXPECT_EQ(r->CoinBtn->anchoredPosition.y, -355.f);
    }
    r->isVideoClicked = true;  // leave without ending the game
    StackManager::Instance()->PopScreeen();
    d->destroy();
    step();
    EXPECT_EQ(prefs->getInt("RescueCnt", -9), c.next);
    EXPECT_EQ(session->gameState().RescueCnt, c.next);
  }
}

TEST_F(Rescue, CoinsBuyTheRescueOnlyAboveThePriceAndArmItBeforeTheCoinsGo) {
  setCoins(200);
  ASSERT_NE(offer(), nullptr);
  ASSERT_TRUE(pressAndSettle("CoinBtnPressed"));
  EXPECT_EQ(top(), "RescueDialog") << "200 coins do not buy a rescue at 200";
  EXPECT_EQ(profile->GetUserCoins(), 200);

  setCoins(201);
  int armedWhenCoinsMoved = -1;
  nf::ScopedConnection watch = UserProfile::UpdateCoinValue.connect(
      [&](int32_t) { armedWhenCoinsMoved = prefs->getInt("BlastActivate", 0); });
  const int runs = session->gameOverRuns();
  ASSERT_TRUE(pressAndSettle("CoinBtnPressed"));
  EXPECT_EQ(top(), "GamePlay");
  EXPECT_EQ(profile->GetUserCoins(), 1);
  EXPECT_EQ(armedWhenCoinsMoved, 1);
  EXPECT_TRUE(session->bombArmed());
  EXPECT_FALSE(session->IsRescueAvailable);
  wait(1.0);
  EXPECT_EQ(session->gameOverRuns(), runs) << "a bought rescue does not end the game";
  EXPECT_EQ(session->state(), GamePlay::SessionState::Playing);
}

TEST_F(Rescue, ClosingTheOfferEndsTheGame) {
  for (bool backKey : {false, true}) {
    SCOPED_TRACE(backKey);
    TearDown();
    SetUp();
    ASSERT_NE(offer(), nullptr);
    const int runs = session->gameOverRuns();
    if (backKey)
      StackManager::Instance()->OnBackButtonPressed(false);
    else
      ASSERT_TRUE(press("BtnCloseClicked"));
    wait(0.4);
    EXPECT_TRUE(session->isRescueDone);
    EXPECT_EQ(session->gameOverRuns(), runs + 1);
    wait(1.5);
    EXPECT_EQ(top(), "LevelCompleteDialog");
  }
}

TEST_F(Rescue, TheVideoButtonOfflineKeepsTheOfferUnderTheMessage) {
  fakes.network.state = nf::Reachability::None;
  ASSERT_NE(offer(), nullptr);
  ASSERT_TRUE(pressAndSettle("BtnVideoClick"));
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay", "RescueDialog", "CommonPopup"}));
}

TEST_F(Rescue, AWatchedVideoArmsTheBombAndAnyOtherOutcomeEndsTheGame) {
  struct Case {
    const char* what;
    bool adService, fill, watched, rescued;
  };
  const Case cases[] = {{"watched", true, true, true, true},
                        {"closed early", true, true, false, false},
                        {"no fill", true, false, false, false},
                        {"no ad network", false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    nf::Services::current().ads = c.adService ? &fakes.ads : nullptr;
    fakes.ads.fill = c.fill;
    installAds();
    ASSERT_NE(offer(), nullptr);
    const int runs = session->gameOverRuns();
    ASSERT_TRUE(pressAndSettle("BtnVideoClick"));
    EXPECT_EQ(top(), "GamePlay");
    fakes.deliverAll();
    if (fakes.ads.showing()) fakes.ads.closeShowing(c.watched);
    fakes.deliverAll();
    wait(2.5);
    EXPECT_EQ(session->bombArmed(), c.rescued);
    EXPECT_EQ(session->gameOverRuns(), c.rescued ? runs : runs + 1);
    EXPECT_EQ(top(), c.rescued ? "GamePlay" : "LevelCompleteDialog");
  }
}

TEST_F(Rescue, AGameOffersAtMostFiveRescuesAtRisingPrices) {
  setCoins(100000);
  std::vector<int> prices;
  for (int i = 0; i < 6; ++i) {
    nf::Node* d = offer();
    if (!d) break;
    prices.push_back(d->getComponent<RescueScreen>()->coinVal);
    ASSERT_TRUE(pressAndSettle("CoinBtnPressed"));
    ASSERT_TRUE(session->bombArmed());
    session->DisableBombPower();  // play on; nothing fits again
  }
  EXPECT_EQ(prices, (std::vector<int>{200, 400, 600, 800, 1000}));
  wait(2.0);
  EXPECT_EQ(top(), "LevelCompleteDialog") << "the sixth game over ends the game";
  EXPECT_EQ(prefs->getInt("RescueCnt", -1), 0);
}

}  // namespace
}  // namespace ninefold::testing
