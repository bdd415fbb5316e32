// The bomb as a player uses it: arm with the bomb button, fire with a tap on a cell (the
// 13-cell area, 2 points per square it clears, the blasted board saved), a drop while armed
// that gives the bomb back, a blast on empty cells, and the refill dialog at no bombs, which
// sells two bombs only for more than 400 coins.
#include "tests/scenarios/ScenarioFixture.h"

namespace ninefold::scenario {
namespace {

// Rows 0 to 2 full but for their first cell, in colour 5; three single squares on offer.
std::string busyBoard() {
  const std::string full = "0,1,1,1,1,1,1,1,1", colour = "0,5,5,5,5,5,5,5,5", empty = "0,0,0,0,0,0,0,0,0";
  return progressXml({full, full, full, empty, empty, empty, empty, empty, empty},
                     {colour, colour, colour, empty, empty, empty, empty, empty, empty});
}

TEST_F(ScenarioTest, TheBombArmsFiresComesBackOnADropAndIsBoughtForMoreThan400Coins) {
  continueSavedGame(busyBoard(), "12-101,12-102,12-103", 10);
  Json g = game();
  SquareModel model = SquareModel::fromGame(g);
  EXPECT_EQ(model.count(), 24);
  // A new player's two bombs; a continued game shows the button at once.
  EXPECT_EQ(g["bomb"]["count"].integer(), 2);
  EXPECT_FALSE(g["bomb"]["armed"].boolean());
  EXPECT_TRUE(node("BombPower")["visible"].boolean());

  // Arm: one bomb taken.
  run("click BtnBombClick\nwait 0.5");
  g = game();
  EXPECT_TRUE(g["bomb"]["armed"].boolean());
  EXPECT_EQ(g["bomb"]["count"].integer(), 1);
  EXPECT_EQ(prefInt("BlastActivate"), 1);
  EXPECT_EQ(prefInt("TotalBombCount"), 1);

  // Fire on (1, 4): the target, its eight neighbours and the cells two away in a line.
  const DropOutcome blast = model.bomb(1, 4);
  EXPECT_EQ(blast.cellsCleared, 11);
  run("bomb 1 4\nwait 1");
  g = game();
  EXPECT_FALSE(g["bomb"]["armed"].boolean());
  EXPECT_EQ(g["bomb"]["count"].integer(), 1);
  EXPECT_EQ(SquareModel::fromGame(g).filled, model.filled);
  EXPECT_EQ(g["score"].integer(), 10 + blast.points);
  EXPECT_EQ(prefInt("BlastActivate"), 0);
  EXPECT_EQ(prefInt("CurrentScore"), 10 + blast.points);
  // The blasted board is what a relaunch would continue.
  const std::string saved = data.read("progress.xml");
  EXPECT_NE(saved.find("<Row>0,1,1,0,0,0,1,1,1</Row>"), std::string::npos) << saved;

  // Armed, then a drop instead: the bomb comes back and the drop scores as usual.
  run("click BtnBombClick\nwait 0.5");
  EXPECT_EQ(game()["bomb"]["count"].integer(), 0);
  run("place 0 5 5\nwait 0.6");
  g = game();
  EXPECT_FALSE(g["bomb"]["armed"].boolean());
  EXPECT_EQ(g["bomb"]["count"].integer(), 1);
  EXPECT_EQ(g["score"].integer(), 10 + blast.points + 1);

  // The last bomb on cells with nothing around them: nothing cleared, nothing scored.
  run("click BtnBombClick\nwait 0.5\nbomb 7 7\nwait 1");
  g = game();
  EXPECT_FALSE(g["bomb"]["armed"].boolean());
  EXPECT_EQ(g["bomb"]["count"].integer(), 0);
  EXPECT_EQ(g["score"].integer(), 10 + blast.points + 1);

  // No bombs left: the button opens the refill dialog. 400 coins are not enough.
  run("pref set int UserCoins 400\nclick BtnBombClick\nwait 0.6");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay", "BombPurchase"}));
  run("click CoinBtnPressed\nwait 0.6");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay", "BombPurchase"}));
  EXPECT_EQ(prefInt("UserCoins"), 400);
  EXPECT_EQ(prefInt("TotalBombCount"), 0);
  // 401 coins buy two bombs and leave one.
  run("pref set int UserCoins 401\nclick CoinBtnPressed\nwait 0.8");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  EXPECT_EQ(prefInt("UserCoins"), 1);
  EXPECT_EQ(game()["bomb"]["count"].integer(), 2);
  EXPECT_EQ(prefInt("TotalBombCount"), 2);
}

}  // namespace
}  // namespace ninefold::scenario
