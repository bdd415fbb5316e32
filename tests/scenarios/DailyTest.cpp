// The daily challenge started from the menu: its introduction the first time, the board with
// nine counter cells (all at 2 for a player whose best is at most 1000), no score and no
// level-up meter on screen, its own saved game, and continuing it from the menu without the
// introduction.
#include "tests/scenarios/ScenarioFixture.h"

namespace ninefold::scenario {
namespace {

std::vector<std::array<int, 3>> counters(const Json& g) {
  std::vector<std::array<int, 3>> out;
  for (const Json& c : g["cells"].items())
    if (!c["counter"].isNull()) out.push_back({c["row"].integer(), c["col"].integer(), c["counter"].integer()});
  return out;
}

TEST_F(ScenarioTest, TheDailyChallengeFromTheMenuShowsItsIntroOnceAndContinues) {
  launchReturning();
  run("wait 2\nclick BtnDailyChallengeClick\nwait 0.6");
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu", "DailyChallengeIntro"}));
  run("click BtnOkClick\nwait 0.5");
  EXPECT_EQ(prefInt("IsDailyIntro"), 1);
  run("wait 1");
  ASSERT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));

  Json g = game();
  EXPECT_TRUE(g["daily"].boolean());
  EXPECT_EQ(g["mode"].text(), "square");
  const std::vector<std::array<int, 3>> start = counters(g);
  ASSERT_EQ(start.size(), 9u);
  for (const auto& c : start) {
    EXPECT_EQ(c[2], 2);
    EXPECT_FALSE(c[0] == 8 && c[1] == 8) << "the last cell is never a counter";
  }
  // Counter cells are occupied from the start.
  EXPECT_EQ(SquareModel::fromGame(g).count(), 9);
  EXPECT_FALSE(g["meter"]["shown"].boolean());
  EXPECT_FALSE(node("ScoreArea")["visible"].boolean());
  EXPECT_TRUE(node("BombPower")["visible"].boolean());

  // A drop saves the daily game, not the normal one; the score is not stored.
  SquareModel model = SquareModel::fromGame(g);
  int score = g["score"].integer();
  std::optional<Move> m = chooseMove(model, trayOf(g), Style::AvoidLines);
  ASSERT_TRUE(m);
  playAndCheck(model, score, *m);
  const Json played = game();
  EXPECT_EQ(prefInt("GameStatusDaily"), 1);
  EXPECT_NE(prefInt("GameStatus"), 1);
  EXPECT_TRUE(data.exists("progress_daily.xml"));
  EXPECT_FALSE(prefs()["int"].has("CurrentScore"));

  // Home, then the daily button again: straight back into the same board.
  run("click BtnPauseClick\nwait 0.5\nclick BtnHomeClick\nwait 1");
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
  EXPECT_TRUE(node("DCCountinuetxt")["visible"].boolean());
  run("click BtnDailyChallengeClick\nwait 1.2");
  ASSERT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  g = game();
  EXPECT_TRUE(g["daily"].boolean());
  EXPECT_EQ(counters(g), start);
  EXPECT_EQ(SquareModel::fromGame(g).filled, SquareModel::fromGame(played).filled);
}

}  // namespace
}  // namespace ninefold::scenario
