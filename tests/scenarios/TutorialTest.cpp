// The first launch as a new player meets it: the privacy prompt, then straight into the
// tutorial game, each step played by dragging its one square onto the only cell that takes
// it, and the first normal drop after the tutorial, which is the first one saved.
#include "tests/scenarios/ScenarioFixture.h"

namespace ninefold::scenario {
namespace {

int placedCount(const Json& g) {
  int n = 0;
  for (const Json& c : g["cells"].items()) n += c["placed"].integer() == 1;
  return n;
}

// The cells whose overlap box is on: the only ones that take a square.
std::vector<std::array<int, 2>> openCells(const Json& g) {
  std::vector<std::array<int, 2>> out;
  for (const Json& c : g["cells"].items())
    if (c["box"].boolean()) out.push_back({c["row"].integer(), c["col"].integer()});
  return out;
}

bool placedAt(const Json& g, int r, int c) {
  for (const Json& cell : g["cells"].items())
    if (cell["row"].integer() == r && cell["col"].integer() == c) return cell["placed"].integer() == 1;
  return false;
}

// One tutorial step: one square in the middle slot, the board prefilled along `line` (a row or
// a column through the centre) but for the centre, and only the centre open.
void expectTutorialStep(const Json& g, bool row) {
  EXPECT_EQ(placedCount(g), 8);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(placedAt(g, row ? 4 : k, row ? k : 4), k != 4) << k;
  EXPECT_EQ(openCells(g), (std::vector<std::array<int, 2>>{{4, 4}}));
  std::vector<TrayBlock> tray = trayOf(g);
  ASSERT_EQ(tray.size(), 1u);
  EXPECT_EQ(tray[0].slot, 1);
  EXPECT_EQ(tray[0].pieceId, 12);
  EXPECT_EQ(tray[0].shape, (Shape{{0, 0}}));
  EXPECT_GE(tray[0].code, 101);
  EXPECT_LE(tray[0].code, 109);
}

TEST_F(ScenarioTest, FirstLaunchPlaysTheWholeTutorialThenSavesTheFirstNormalDrop) {
  launch();
  run("wait 2");
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu", "PrivacyPolicyAsk"}));
  EXPECT_EQ(prefInt("PrivacyPolicy"), 0);

  // Accepting is stored at once; a new player is then sent into the tutorial game.
  run("click BtnAcceptClick");
  EXPECT_EQ(prefInt("PrivacyPolicy"), 1);
  run("wait 1.5");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  Json g = game();
  EXPECT_EQ(g["mode"].text(), "square");
  EXPECT_FALSE(g["daily"].boolean());
  EXPECT_EQ(g["score"].integer(), 0);
  EXPECT_EQ(prefInt("HelpShow"), 1);
  {
    SCOPED_TRACE("row step");
    expectTutorialStep(g, true);
  }
  const TrayBlock first = trayOf(g).front();
  EXPECT_EQ(prefs()["text"]["GamePlayBlocks"].text(), "12-" + std::to_string(first.code));

  // Only the centre takes the square: anywhere else the drop cannot be made.
  EXPECT_EQ(status("place 1 0 0"), 2);
  EXPECT_EQ(status("place 1 4 3"), 2);

  // Step one: the row clears, 9 cells at 2 points; the drop itself scores nothing.
  run("place 1 4 4\nwait 0.7");
  g = game();
  EXPECT_EQ(g["score"].integer(), 18);
  EXPECT_EQ(placedCount(g), 0);
  EXPECT_FALSE(g["over"].boolean());
  // Nothing is saved while the tutorial runs.
  EXPECT_NE(prefInt("GameStatus"), 1);
  EXPECT_FALSE(data.exists("progress.xml"));

  // A second after the clear the column step is laid out.
  run("wait 1");
  EXPECT_EQ(prefInt("HelpShow"), 2);
  g = game();
  {
    SCOPED_TRACE("column step");
    expectTutorialStep(g, false);
  }
  run("place 1 4 4\nwait 0.7");
  g = game();
  EXPECT_EQ(g["score"].integer(), 36);
  EXPECT_EQ(placedCount(g), 0);

  // The tutorial is over: every cell takes squares, three blocks are offered, two score
  // updates moved the level-up meter, and still nothing was saved.
  run("wait 1");
  EXPECT_EQ(prefInt("HelpShow"), 3);
  g = game();
  EXPECT_EQ(openCells(g).size(), 81u);
  std::vector<TrayBlock> tray = trayOf(g);
  ASSERT_EQ(tray.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(tray[static_cast<size_t>(k)].slot, k);
  EXPECT_NEAR(g["meter"]["fill"].number(), 0.05, 1e-5);
  EXPECT_TRUE(g["meter"]["shown"].boolean());
  EXPECT_NE(prefInt("GameStatus"), 1);
  EXPECT_FALSE(data.exists("progress.xml"));

  // The first drop of the normal game is saved with its score.
  SquareModel model = SquareModel::fromGame(g);
  int score = 36;
  std::optional<Move> m = chooseMove(model, tray, Style::First);
  ASSERT_TRUE(m);
  playAndCheck(model, score, *m);
  EXPECT_EQ(prefInt("GameStatus"), 1);
  EXPECT_EQ(prefInt("CurrentScore"), score);
  EXPECT_TRUE(data.exists("progress.xml"));
}

TEST_F(ScenarioTest, WithGroupsTheTutorialEndsWithTheCentreGroupAndBlocksAreUncoloured) {
  groups = true;
  launch();
  run("wait 2\nclick BtnAcceptClick\nwait 1.5");
  Json g = game();
  EXPECT_TRUE(g["groups"].boolean());
  EXPECT_EQ(trayOf(g).front().code, 0);
  run("place 1 4 4\nwait 1.7");
  EXPECT_EQ(prefInt("HelpShow"), 2);
  run("place 1 4 4\nwait 1.7");
  EXPECT_EQ(prefInt("HelpShow"), 3);
  EXPECT_EQ(game()["score"].integer(), 36);

  // The group step: rows 4 and 5 filled across the centre group, row 3 of it open, three
  // squares in a row on offer.
  g = game();
  EXPECT_EQ(placedCount(g), 6);
  for (int r = 3; r <= 5; ++r)
    for (int c = 3; c <= 5; ++c) EXPECT_EQ(placedAt(g, r, c), r != 3) << r << "," << c;
  EXPECT_EQ(openCells(g), (std::vector<std::array<int, 2>>{{3, 3}, {3, 4}, {3, 5}}));
  std::vector<TrayBlock> tray = trayOf(g);
  ASSERT_EQ(tray.size(), 1u);
  EXPECT_EQ(tray[0].slot, 1);
  EXPECT_EQ(tray[0].pieceId, 0);
  EXPECT_EQ(tray[0].shape, (Shape{{0, 0}, {0, 1}, {0, 2}}));
  EXPECT_EQ(status("place 1 3 2"), 2);

  // The group clears: 9 cells at 2 points. The tutorial is over a second later.
  run("place 1 3 3\nwait 0.7");
  g = game();
  EXPECT_EQ(g["score"].integer(), 54);
  EXPECT_EQ(placedCount(g), 0);
  run("wait 1");
  EXPECT_EQ(prefInt("HelpShow"), 4);
  g = game();
  EXPECT_EQ(openCells(g).size(), 81u);
  tray = trayOf(g);
  ASSERT_EQ(tray.size(), 3u);
  for (const TrayBlock& b : tray) EXPECT_EQ(b.code, 0);
  // A drop in the groups game leaves the cells' colour unset.
  SquareModel model = SquareModel::fromGame(g);
  int score = 54;
  std::optional<Move> m = chooseMove(model, tray, Style::First);
  ASSERT_TRUE(m);
  playAndCheck(model, score, *m);
  const Json after = game();
  for (const Json& c : after["cells"].items()) EXPECT_EQ(c["color"].integer(), 0);
  EXPECT_EQ(prefInt("GameStatus"), 1);
}

// The bomb would empty cells a step needs (the column step could never be completed and no
// cell would take the next blocks), so it is not offered until the tutorial is over.
TEST_F(ScenarioTest, TheBombIsOfferedOnlyOnceTheTutorialIsOver) {
  launch();
  run("wait 2\nclick BtnAcceptClick\nwait 1.5");
  auto bombButtonShown = [&] { return node("BombPower")["visible"].boolean(); };
  EXPECT_FALSE(bombButtonShown()) << "row step";
  run("place 1 4 4\nwait 1.7");
  ASSERT_EQ(prefInt("HelpShow"), 2);
  EXPECT_FALSE(bombButtonShown()) << "column step";
  EXPECT_EQ(status("click BtnBombClick"), 2) << "no bomb button to press";
  // A tap on the column where a bomb would have gone off changes nothing.
  run("bomb 3 4\nwait 1");
  Json g = game();
  EXPECT_FALSE(g["bomb"]["armed"].boolean());
  EXPECT_EQ(g["bomb"]["count"].integer(), 2);
  expectTutorialStep(g, false);
  run("place 1 4 4\nwait 1.7");
  EXPECT_EQ(prefInt("HelpShow"), 3);
  EXPECT_EQ(game()["score"].integer(), 36);
  EXPECT_FALSE(bombButtonShown()) << "the tutorial's last drop";

  // The first drop of the normal game brings the button, and the bomb works.
  g = game();
  SquareModel model = SquareModel::fromGame(g);
  int score = 36;
  std::optional<Move> m = chooseMove(model, trayOf(g), Style::First);
  ASSERT_TRUE(m);
  playAndCheck(model, score, *m);
  EXPECT_TRUE(bombButtonShown());
  run("click BtnBombClick\nwait 0.6");
  g = game();
  EXPECT_TRUE(g["bomb"]["armed"].boolean());
  EXPECT_EQ(g["bomb"]["count"].integer(), 1);
}

// The square of the next step is offered a quarter second after the clear, the step itself is
// laid out a second after it: a square dropped in between (on the centre, the one cell the
// column step leaves open) would make a column that never clears. It flies back instead.
TEST_F(ScenarioTest, ASquareDroppedBeforeTheNextStepIsLaidOutFliesBack) {
  launch();
  run("wait 2\nclick BtnAcceptClick\nwait 1.5\nplace 1 4 4\nwait 0.45");
  ASSERT_EQ(trayOf(game()).size(), 1u) << "the next square is on offer";
  EXPECT_EQ(status("place 1 4 4"), 2) << "refused";
  run("wait 1");
  Json g = game();
  ASSERT_EQ(prefInt("HelpShow"), 2);
  expectTutorialStep(g, false);
  run("place 1 4 4\nwait 1.7");
  EXPECT_EQ(prefInt("HelpShow"), 3);
  g = game();
  EXPECT_EQ(g["score"].integer(), 36);
  EXPECT_EQ(placedCount(g), 0);
  EXPECT_EQ(openCells(g).size(), 81u);
}

TEST_F(ScenarioTest, ATutorialLeftHalfwayStartsAgainAtItsFirstStep) {
  launch();
  run("wait 2\nclick BtnAcceptClick\nwait 1.5\nplace 1 4 4\nwait 0.7");
  EXPECT_EQ(game()["score"].integer(), 18);
  closeApp();

  // The next launch goes straight back into the tutorial, at the row step, with a new score.
  launch();
  run("wait 3");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  Json g = game();
  EXPECT_EQ(g["score"].integer(), 0);
  expectTutorialStep(g, true);
}

}  // namespace
}  // namespace ninefold::scenario
