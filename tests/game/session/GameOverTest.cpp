// The game-over sequence: straight to the level-complete dialog the first time on a device, a
// rescue offer later; one routine at a time; never under the pause dialog; the best score
// stored with the end of the saved game; videos and interstitials that never come.
#include <algorithm>

#include "SessionFixture.h"
#include "game/Controllers/RescueDialog.h"

namespace ninefold::testing {
namespace {

const std::vector<std::string> kFull(9, "#########");

class GameOverTest : public SessionTest {
 protected:
  // A continued game on a full board: the move check at start finds nothing that fits.
  void launchLostGame(int score = 0) {
    writeSavedGame(gridFromPicture(kFull), gridFromPicture(kFull), "12-101,12-102", false, score);
    launch({.isContinue = true});
  }
  int countOnStack(const std::string& name) const {
    const auto names = stack()->StackNames();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
};

TEST_F(GameOverTest, FirstGameOverOnADeviceGoesStraightToLevelComplete) {
  launchLostGame(120);
  EXPECT_EQ(game->state(), GamePlay::SessionState::GameOverRunning);
  wait(2.0);
  EXPECT_EQ(topScreen(), "LevelCompleteDialog");
  EXPECT_TRUE(game->isLevelCompleted);
  EXPECT_EQ(prefs->getInt("FirstLevelLoad", 0), 1);
  EXPECT_EQ(prefs->getInt("GameStatus", -1), 0);
  EXPECT_EQ(prefs->getInt("CurrentScore", -1), 0);
  const ProgressRead saved = savedBoard();
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved.grids, rules::BoardGrids{});
}

TEST_F(GameOverTest, ANewBestIsStoredWithTheEndOfTheGameAndTheDialogKeepsTheOldOne) {
  prefsOnDisk().setInt("BestScore", 300);
  launchLostGame(500);
  wait(2.0);
  EXPECT_EQ(prefs->getInt("BestScore", 0), 500);
  EXPECT_EQ(game->bestScoreBeforeGameOver, 300);
}

TEST_F(GameOverTest, LaterGameOversOfferTheRescueAndAFailedVideoEndsTheGame) {
  prefsOnDisk().setInt("FirstLevelLoad", 1);
  launchLostGame();
  wait(0.2);
  ASSERT_EQ(topScreen(), "RescueDialog");
  EXPECT_EQ(game->state(), GamePlay::SessionState::RescueOffered);
  // The first offer of the game, not counted until the player acts on it.
  EXPECT_EQ(StackManager::Instance()->PeekScreen()->getComponent<RescueScreen>()->rescueCnt, 1);
  EXPECT_EQ(prefs->getInt("RescueCnt", 0), 0);
  // No ad network: the video cannot be shown, which counts as a video that paid nothing.
  fakes->network.state = nf::Reachability::LocalArea;
  nf::Services::current().ads = nullptr;
  wait(0.6);
  ASSERT_TRUE(clickButton("BtnVideoClick"));
  wait(1.5);
  EXPECT_EQ(topScreen(), "LevelCompleteDialog");
  EXPECT_EQ(countOnStack("LevelCompleteDialog"), 1);
  EXPECT_EQ(game->gameOverRuns(), 2);
}

TEST_F(GameOverTest, ANegativeStoredRescueCountIsReadAsNone) {
  prefsOnDisk().setInt("FirstLevelLoad", 1);
  prefsOnDisk().setInt("RescueCnt", -4);
  launchLostGame();
  wait(0.2);
  ASSERT_EQ(topScreen(), "RescueDialog");
  const RescueScreen* offer = StackManager::Instance()->PeekScreen()->getComponent<RescueScreen>();
  EXPECT_EQ(offer->rescueCnt, 1);
  EXPECT_EQ(offer->coinVal, 200);
}

TEST_F(GameOverTest, OnlyOneGameOverRoutineRunsAtATime) {
  launchLostGame();
  ASSERT_EQ(game->gameOverRuns(), 1);
  // Two more move checks while it runs (a blast and a quick drop each schedule one).
  game->invoke("CheckForNextMove", 0.2);
  game->invoke("CheckForNextMove", 0.6);
  game->StartLevelComplete(0.5f);
  wait(3.0);
  EXPECT_EQ(game->gameOverRuns(), 1);
  EXPECT_EQ(countOnStack("LevelCompleteDialog"), 1);
  EXPECT_EQ(stack()->StackNames(), (std::vector<std::string>{"GamePlay", "LevelCompleteDialog"}));
}

TEST_F(GameOverTest, AGameOverWaitsForThePauseDialogToClose) {
  launchLostGame();
  ASSERT_NE(stack()->SpawnUIScreen("PauseDialog", false, 0, true, true), nullptr);
  wait(3.0);
  EXPECT_EQ(topScreen(), "PauseDialog");
  EXPECT_FALSE(game->isLevelCompleted);
  stack()->OnBackButtonPressed(true);
  wait(1.0);
  EXPECT_EQ(stack()->StackNames(), (std::vector<std::string>{"GamePlay", "LevelCompleteDialog"}));
}

TEST_F(GameOverTest, AnInterstitialThatNeverClosesIsGivenUpAfterABoundedWait) {
  bool shown = false;
  SessionAds::interstitialAvailable = [] { return true; };
  SessionAds::showInterstitial = [&shown] { return shown = true; };
  SessionAds::interstitialShowing = [] { return true; };
  launchLostGame();
  wait(2.0);
  EXPECT_TRUE(shown);
  EXPECT_NE(topScreen(), "LevelCompleteDialog");
  wait(GamePlay::kInterstitialWaitLimit);
  EXPECT_EQ(topScreen(), "LevelCompleteDialog");
  const auto log = nf::Log::drain();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                          [](const std::string& l) { return l.find("did not report its close") != std::string::npos; }));
}

}  // namespace
}  // namespace ninefold::testing
