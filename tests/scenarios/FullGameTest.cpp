// Whole games played to their end as a returning player plays them: every drop checked against
// the rules (points, cleared lines, greyed-out blocks, the level-up meter and its popup), the
// first game over of the device going straight to the level-complete dialog, the second
// offering the rescue, and the level-complete dialog's buttons.
#include "tests/scenarios/ScenarioFixture.h"

namespace ninefold::scenario {
namespace {

std::string grouped(int v) {
  std::string digits = std::to_string(v), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

class FullGameTest : public ScenarioTest {
 protected:
  // The meter as the rules run it: every score update with progress adds 0.025 in single
  // precision, and reaching 1 moves both level labels up and empties it.
  struct Meter {
    float fill = 0;
    int level = 0;
    bool due = false;
    void update() {
      fill += 0.025f;
      if (fill >= 1.f) fill = 0, ++level, due = true;
    }
  };

  // Plays until no offered block fits; returns the final score. Collects every level-up popup
  // on the way. `style` picks the first `styledDrops` moves; a careless player then ends it.
  int playToTheEnd(Style style, int styledDrops = 200, int maxDrops = 150) {
    int score = game()["score"].integer();
    for (int drop = 0; drop < maxDrops; ++drop) {
      if (top() == "LevelUp") collectLevelUp();
      Json g = game();
      EXPECT_FALSE(g["over"].boolean());
      SquareModel model = SquareModel::fromGame(g);
      expectTrayLook(g);
      std::optional<Move> m = chooseMove(model, trayOf(g), drop < styledDrops ? style : Style::AvoidLines);
      if (!m) return score;
      // A level-up popup opens 0.8 s after the drop whose move check finds it due.
      const bool popup = meter.due || meter.fill + 0.025f >= 1.f;
      playAndCheck(model, score, *m, popup ? 0.9 : 0);
      meter.update();
      Json after = game();
      EXPECT_NEAR(after["meter"]["fill"].number(), meter.fill, 1e-4) << "drop " << drop;
      EXPECT_EQ(after["meter"]["level"].integer(), meter.level);
      EXPECT_EQ(after["meter"]["next"].integer(), meter.level + 1);
      if (::testing::Test::HasFailure()) return score;
    }
    ADD_FAILURE() << "the game did not end within " << maxDrops << " drops";
    return score;
  }

  // The level-up popup pays 25 coins and leaves through its collect button once its
  // animation has let input back.
  void collectLevelUp() {
    EXPECT_TRUE(meter.due);
    meter.due = false;
    EXPECT_EQ(prefInt("UserCoins", 500), coins + 25);
    coins += 25;
    run("wait 3.2\nclick OnLevelUpClick\nwait 1");
    EXPECT_EQ(top(), "GamePlay");
  }

  Meter meter;
  int coins = 500;
};

TEST_F(FullGameTest, TheFirstGameOverEndsStraightAwayTheSecondOffersTheRescue) {
  launchReturning();
  run("wait 2\nclick BtnPlayClick\nwait 1.2");
  ASSERT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  Json g = game();
  EXPECT_EQ(g["score"].integer(), 0);
  EXPECT_EQ(g["best"].integer(), 0);
  EXPECT_EQ(trayOf(g).size(), 3u);

  // First game: a careless player fills the board fast.
  const int first = playToTheEnd(Style::AvoidLines);
  ASSERT_FALSE(HasFailure());
  EXPECT_GT(first, 0);
  EXPECT_EQ(prefInt("GameStatus"), 1);  // saved after every drop until the end
  run("wait 2.5");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay", "LevelCompleteDialog"}));
  EXPECT_TRUE(game()["over"].boolean());
  EXPECT_TRUE(textShown(std::to_string(first)) || textShown(grouped(first))) << first;
  EXPECT_EQ(prefInt("BestScore"), first);
  EXPECT_EQ(prefInt("FirstLevelLoad"), 1);
  EXPECT_EQ(prefInt("GameStatus"), 0);
  EXPECT_EQ(prefInt("CurrentScore"), 0);
  EXPECT_EQ(prefInt("RescueCnt"), 0);

  // New game: a fresh board that shows the best score to beat.
  run("click BtnNewGameClick\nwait 1.8");
  ASSERT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  g = game();
  EXPECT_EQ(g["score"].integer(), 0);
  EXPECT_EQ(g["best"].integer(), first);
  EXPECT_FALSE(g["over"].boolean());
  EXPECT_EQ(SquareModel::fromGame(g).count(), 0);

  // Second game, played row by row: this game over offers the rescue at 200 coins with a
  // video.
  const int second = playToTheEnd(Style::First, 16);
  ASSERT_FALSE(HasFailure());
  run("wait 2.5");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay", "RescueDialog"}));
  EXPECT_EQ(prefInt("RescueCnt"), 0);  // counted once the player acts on it
  EXPECT_TRUE(textShown("200 Coins"));
  EXPECT_TRUE(node("videoBtn")["visible"].boolean());
  EXPECT_FALSE(game()["over"].boolean());

  // The meter carried over from the first game and filled during the second; its popup was
  // collected on the way.
  EXPECT_GE(meter.level, 1);
  EXPECT_FALSE(meter.due);

  // Closing the offer ends the game.
  run("click BtnCloseClicked\nwait 1.5");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay", "LevelCompleteDialog"}));
  EXPECT_TRUE(game()["over"].boolean());
  EXPECT_EQ(prefInt("BestScore"), std::max(first, second));
  EXPECT_EQ(prefInt("RescueCnt"), 0);
  EXPECT_EQ(prefInt("GameStatus"), 0);

  // Home: the menu with the best score and nothing to continue.
  run("click BtnMainClick\nwait 1.2");
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
  EXPECT_EQ(ask("game")["game"].type(), Json::Type::Null);
  EXPECT_TRUE(textShown(std::to_string(std::max(first, second))) || textShown(grouped(std::max(first, second))));
  EXPECT_FALSE(node("Continue")["visible"].boolean());
}

}  // namespace
}  // namespace ninefold::scenario
