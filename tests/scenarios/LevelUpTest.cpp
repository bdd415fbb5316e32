// A level-up earned by the drop that ends the game is paid before the game over goes on: the
// popup opens with its coins, is collected, and only then come the rescue offer or the
// level-complete dialog, whether the drop's points land at once or after a clear.
#include "tests/scenarios/ScenarioFixture.h"

namespace ninefold::scenario {
namespace {

// Every cell full but the diagonal (r, r) and the cells listed.
std::string diagonalBoardWithout(const std::vector<std::array<int, 2>>& alsoFree) {
  std::array<std::string, 9> blocks, colours;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      bool free = r == c;
      for (const auto& f : alsoFree) free = free || (f[0] == r && f[1] == c);
      blocks[static_cast<size_t>(r)] += std::string(c ? "," : "") + (free ? "0" : "1");
      colours[static_cast<size_t>(r)] += std::string(c ? "," : "") + (free ? "0" : "2");
    }
  return progressXml(blocks, colours);
}

TEST_F(ScenarioTest, ALevelUpEarnedByTheLastDropIsPaidBeforeTheGameOver) {
  struct Case {
    const char* name;
    bool rescueDue;           // not the device's first game over: the rescue is offered
    std::string board;
    std::string offer;        // a single square, and a block that fits nowhere
    std::array<int, 2> drop;  // where the single square goes
    std::string next;         // the dialog after the level-up
  };
  const std::vector<Case> cases = {
      // The drop completes nothing: its point lands at once.
      {"level complete, no clear", false, diagonalBoardWithout({{0, 1}}), "12-101,7-102", {0, 1}, "LevelCompleteDialog"},
      {"rescue, no clear", true, diagonalBoardWithout({{0, 1}}), "12-101,7-102", {0, 1}, "RescueDialog"},
      // The drop clears row 0 and column 0: its points land after the move check has run.
      {"level complete, after a clear", false, diagonalBoardWithout({}), "12-101,34-102", {0, 0}, "LevelCompleteDialog"},
      {"rescue, after a clear", true, diagonalBoardWithout({}), "12-101,34-102", {0, 0}, "RescueDialog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data.write("progress.xml", c.board);
    launchReturning([&](nf::App& a) {
      a.prefs().setInt("GameStatus", 1);
      a.prefs().setInt("CurrentScore", 120);
      a.prefs().setString("GamePlayBlocks", c.offer);
      a.prefs().setInt("FirstLevelLoad", c.rescueDue ? 1 : 0);
      a.prefs().setInt("RescueCnt", 0);
      a.prefs().setInt("UserCoins", 100);
      // One score update from full.
      a.prefs().setFloat("LevelUpProgress", 0.98f);
      a.prefs().setInt("LevelUpStartCount", 4);
      a.prefs().setInt("LevelUpEndCount", 5);
    });
    run("wait 2\nclick BtnContinueClick\nwait 1.2");
    ASSERT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
    Json g = game();
    const std::vector<TrayBlock> tray = trayOf(g);
    ASSERT_EQ(tray.size(), 2u);
    const TrayBlock& single = tray[0].shape.size() == 1 ? tray[0] : tray[1];
    EXPECT_EQ(g["meter"]["level"].integer(), 4);

    run("place " + std::to_string(single.slot) + " " + std::to_string(c.drop[0]) + " " + std::to_string(c.drop[1]) + "\nwait 2.5");
    g = game();
    EXPECT_EQ(g["meter"]["level"].integer(), 5);
    EXPECT_NEAR(g["meter"]["fill"].number(), 0, 1e-6);
    ASSERT_EQ(screens(), (std::vector<std::string>{"GamePlay", "LevelUp"})) << "the popup comes first";
    EXPECT_EQ(prefInt("UserCoins"), 125);
    EXPECT_TRUE(textShown("5"));

    run("wait 3.2\nclick OnLevelUpClick\nwait 3");
    EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay", c.next}));
    EXPECT_EQ(prefInt("UserCoins"), 125);
    closeApp();
  }
}

}  // namespace
}  // namespace ninefold::scenario
