// The rescue bought with coins: a continued game whose only block fits nowhere ends at once,
// the offer asks 200 coins (200 exactly is not enough), paying arms a free bomb, the blast
// makes room and play goes on with the rescue counted for this game.
#include "tests/scenarios/ScenarioFixture.h"

namespace ninefold::scenario {
namespace {

// Every cell full but the diagonal (r, r): no line is complete and four in a column fit nowhere.
std::string diagonalBoard() {
  std::array<std::string, 9> blocks, colours;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      blocks[static_cast<size_t>(r)] += std::string(c ? "," : "") + (r == c ? "0" : "1");
      colours[static_cast<size_t>(r)] += std::string(c ? "," : "") + (r == c ? "0" : "1");
    }
  }
  return progressXml(blocks, colours);
}

TEST_F(ScenarioTest, ARescueBoughtWithCoinsArmsAFreeBombAndPlayGoesOn) {
  data.write("progress.xml", diagonalBoard());
  launchReturning([](nf::App& a) {
    a.prefs().setInt("GameStatus", 1);
    a.prefs().setInt("CurrentScore", 300);
    a.prefs().setString("GamePlayBlocks", "7-101");
    a.prefs().setInt("FirstLevelLoad", 1);
    a.prefs().setInt("UserCoins", 200);
  });
  run("wait 2\nclick BtnContinueClick\nwait 1.2");
  Json g = game();
  std::vector<TrayBlock> tray = trayOf(g);
  ASSERT_EQ(tray.size(), 1u);
  EXPECT_EQ(tray[0].shape, (Shape{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
  SquareModel model = SquareModel::fromGame(g);
  EXPECT_FALSE(model.fitsAnywhere(tray[0].shape));
  EXPECT_NEAR(tray[0].alpha, 0.3, 1e-4);

  // Nothing fits: the rescue is offered (not the device's first game over).
  run("wait 2");
  ASSERT_EQ(screens(), (std::vector<std::string>{"GamePlay", "RescueDialog"}));
  // The offer on screen is not used up until the player acts on it.
  EXPECT_EQ(prefInt("RescueCnt"), 0);
  EXPECT_TRUE(textShown("200 Coins"));
  // 200 coins do not buy it.
  run("click CoinBtnPressed\nwait 0.6");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay", "RescueDialog"}));
  EXPECT_EQ(prefInt("UserCoins"), 200);
  // 201 do, leaving 1; the bomb is armed without taking one from the count.
  run("pref set int UserCoins 201\nclick CoinBtnPressed\nwait 0.8");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  EXPECT_EQ(prefInt("UserCoins"), 1);
  EXPECT_EQ(prefInt("RescueCnt"), 1);
  g = game();
  EXPECT_TRUE(g["bomb"]["armed"].boolean());
  EXPECT_EQ(g["bomb"]["count"].integer(), 2);
  EXPECT_FALSE(g["over"].boolean());

  // The blast on the centre frees column 4 from row 2 to 6: the block fits again.
  const DropOutcome blast = model.bomb(4, 4);
  EXPECT_EQ(blast.points, 20);
  run("bomb 4 4\nwait 1");
  g = game();
  EXPECT_EQ(SquareModel::fromGame(g).filled, model.filled);
  EXPECT_EQ(g["score"].integer(), 320);
  EXPECT_NEAR(trayOf(g)[0].alpha, 1.0, 1e-4);
  run("place 0 2 4\nwait 0.6");
  g = game();
  EXPECT_EQ(g["score"].integer(), 324);
  EXPECT_FALSE(g["over"].boolean());
  EXPECT_EQ(top(), "GamePlay");
  // The rescue stays counted for the rest of this game.
  EXPECT_EQ(prefInt("RescueCnt"), 1);
}

}  // namespace
}  // namespace ninefold::scenario
