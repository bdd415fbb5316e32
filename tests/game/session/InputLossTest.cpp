// A drag whose input goes away (the back key opens the pause dialog, the app loses focus) ends
// as a refused release: the block flies back and the late release changes nothing. Also the
// tutorial's restart and a broken level-up value read back.
#include <cmath>

#include "SessionFixture.h"

namespace ninefold::testing {
namespace {

const char* kThreeSquares = "12-101,12-102,12-103";

using InputLossTest = SessionTest;

TEST_F(InputLossTest, BackKeyDuringADragRefusesTheRelease) {
  writeSavedGame(rules::BoardGrid{}, rules::BoardGrid{}, kThreeSquares);
  launch({.isContinue = true});
  ASSERT_TRUE(dragTo(0, 4, 4));
  ASSERT_EQ(game->allCollided_Temp.size(), 1u) << "the block fits where it is held";
  wait(0.6);  // the press's own input lock is over
  nf::BackKey::press();
  frames(2);
  ASSERT_EQ(topScreen(), "PauseDialog");
  releasePointer();
  wait(0.4);
  EXPECT_EQ(placedCount(), 0);
  EXPECT_EQ(game->pickObjRectTrans.get(), nullptr);
  EXPECT_EQ(game->currentGivenBlocks.size(), 3u);
  EXPECT_NE(trayBlock(0)->localScale.x, 0.f);
}

TEST_F(InputLossTest, FocusLossDuringADragRefusesTheRelease) {
  writeSavedGame(rules::BoardGrid{}, rules::BoardGrid{}, kThreeSquares);
  launch({.isContinue = true});
  ASSERT_TRUE(dragTo(1, 2, 2));
  world->setAppPaused(true);
  frames(1);
  world->setAppPaused(false);
  releasePointer();
  wait(0.4);
  EXPECT_EQ(placedCount(), 0);
  EXPECT_EQ(game->currentGivenBlocks.size(), 3u);
}

TEST_F(InputLossTest, AnInterruptedTutorialStartsAgainWhileAFinishedOneStays) {
  struct Case {
    int helpShow;
    int after;
  };
  for (Case c : {Case{0, 0}, Case{3, 3}}) {
    prefsOnDisk().setInt("HelpShow", c.helpShow);
    launch();
    screenNode->destroy();
    frames(1);
    EXPECT_EQ(prefs->getInt("HelpShow", -1), c.after) << c.helpShow;
    kill();
  }
}

TEST_F(InputLossTest, ABrokenLevelUpProgressReadsAsAnEmptyMeter) {
  writeSavedGame(rules::BoardGrid{}, rules::BoardGrid{}, kThreeSquares);
  prefsOnDisk().setFloat("LevelUpProgress", std::nanf(""));
  launch({.isContinue = true});
  ASSERT_TRUE(place(0, 4, 4));
  const float p = prefs->getFloat("LevelUpProgress", -1);
  EXPECT_TRUE(std::isfinite(p));
  EXPECT_FLOAT_EQ(p, 0.025f);
}

}  // namespace
}  // namespace ninefold::testing
