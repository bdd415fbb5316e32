// A game survives the app being killed: ninefold-headless is ended with SIGKILL between two
// commands (nothing runs after the last frame, as when the system kills a phone app), started
// again on the same data folder, and the player continues the same board, offer and score —
// also when the kill comes while a clear's points are still on their way to the score. Also
// what only the shipped program shows: its ad banner over the game screen.
#include "tests/scenarios/ScenarioFixture.h"

namespace ninefold::scenario {
namespace {

std::vector<std::string> args(const TempFolder& data) { return {"--data", data.path, "--size", "360", "640", "--dpi", "140"}; }

// What the player sees of a board and a tray, for comparing two launches.
struct Seen {
  std::vector<std::array<int, 4>> cells;  // row, col, placed, colour
  std::vector<std::array<int, 3>> tray;   // slot, template, colour code
  std::vector<Shape> shapes;
  int score = 0;
  bool operator==(const Seen&) const = default;
};

Seen seen(const Json& g) {
  Seen s;
  for (const Json& c : g["cells"].items())
    s.cells.push_back({c["row"].integer(), c["col"].integer(), c["placed"].integer(),
                       c["placed"].integer() == 1 ? c["color"].integer() : 0});
  for (const TrayBlock& b : trayOf(g)) {
    s.tray.push_back({b.slot, b.pieceId, b.code});
    s.shapes.push_back(b.shape);
  }
  s.score = g["score"].integer();
  return s;
}

// A returning player's first lines: consent given and tutorial done before the menu shows.
const char* kReturning = "pref set int PrivacyPolicy 1\npref set int HelpShow 3\n";

TEST(SaveKillTest, AKilledGameContinuesWithTheSameBoardOfferAndScore) {
  TempFolder data;
  Seen before;
  {
    HeadlessProcess app(args(data));
    ASSERT_TRUE(app.started());
    app.send(std::string(kReturning) + "wait 2\nclick BtnPlayClick\nwait 1.2");
    ASSERT_EQ(app.ask("screens")["stack"][0].text(), "GamePlay");
    // Four drops, each saved at once.
    for (int i = 0; i < 4; ++i) {
      Json g = app.ask("game");
      std::optional<Move> m = chooseMove(SquareModel::fromGame(g), trayOf(g), Style::AvoidLines);
      ASSERT_TRUE(m);
      app.send("place " + std::to_string(m->slot) + " " + std::to_string(m->row) + " " + std::to_string(m->col) +
               "\nwait 0.7");
    }
    before = seen(app.ask("game"));
    EXPECT_GT(before.score, 0);
    EXPECT_EQ(app.ask("prefs")["int"]["GameStatus"].integer(), 1);
    app.kill();
  }
  EXPECT_TRUE(data.exists("progress.xml"));

  HeadlessProcess again(args(data));
  again.send("wait 2");
  EXPECT_EQ(again.ask("screens")["stack"][0].text(), "MainMenu");
  EXPECT_TRUE(again.ask("node Continue")["visible"].boolean());
  again.send("click BtnContinueClick\nwait 1.2");
  Json g = again.ask("game");
  EXPECT_EQ(seen(g), before);
  // And the game goes on from there.
  std::optional<Move> m = chooseMove(SquareModel::fromGame(g), trayOf(g), Style::AvoidLines);
  ASSERT_TRUE(m);
  SquareModel model = SquareModel::fromGame(g);
  const TrayBlock* b = nullptr;
  const std::vector<TrayBlock> tray = trayOf(g);
  for (const TrayBlock& t : tray)
    if (t.slot == m->slot) b = &t;
  const DropOutcome o = model.drop(b->shape, m->row, m->col);
  again.send("place " + std::to_string(m->slot) + " " + std::to_string(m->row) + " " + std::to_string(m->col) +
             "\nwait 0.7");
  Json after = again.ask("game");
  EXPECT_EQ(after["score"].integer(), before.score + o.points);
  EXPECT_EQ(SquareModel::fromGame(after).filled, model.filled);
  EXPECT_EQ(again.ask("prefs")["int"]["CurrentScore"].integer(), before.score + o.points);
  EXPECT_EQ(again.finish(), 0);
}

TEST(SaveKillTest, AKillWhileAClearScoresKeepsItsPoints) {
  TempFolder data;
  // An earlier life left this game: row 0 full but for its first cell, 100 points, and an
  // offer of one square (slot 0) and a block of template 7 (slot 2).
  data.write("progress.xml", progressWithRowZeroOpen());
  {
    HeadlessProcess app(args(data));
    app.send(std::string(kReturning) +
             "pref set int GameStatus 1\npref set int CurrentScore 100\npref set text GamePlayBlocks 12-101,NA-102,7-103\n"
             "wait 2\nclick BtnContinueClick\nwait 1.2");
    Json g = app.ask("game");
    EXPECT_EQ(g["score"].integer(), 100);
    SquareModel model = SquareModel::fromGame(g);
    EXPECT_EQ(model.count(), 8);
    std::vector<TrayBlock> tray = trayOf(g);
    ASSERT_EQ(tray.size(), 2u);
    EXPECT_EQ((std::array<int, 3>{tray[0].slot, tray[0].pieceId, tray[0].code}), (std::array<int, 3>{0, 12, 101}));
    EXPECT_EQ((std::array<int, 3>{tray[1].slot, tray[1].pieceId, tray[1].code}), (std::array<int, 3>{2, 7, 103}));
    for (const Json& c : g["cells"].items())
      if (c["placed"].integer() == 1) {
        EXPECT_EQ(c["color"].integer(), 3);
      }

    // The square completes the row; the app dies before the points reach the score.
    app.send("place 0 0 0");
    EXPECT_EQ(app.ask("game")["score"].integer(), 100);
    app.kill();
  }

  HeadlessProcess again(args(data));
  again.send("wait 2\nclick BtnContinueClick\nwait 1.2");
  Json g = again.ask("game");
  // 9 cells at 2 points: the row's points were saved with the cleared board.
  EXPECT_EQ(g["score"].integer(), 118);
  EXPECT_EQ(SquareModel::fromGame(g).count(), 0);
  std::vector<TrayBlock> tray = trayOf(g);
  ASSERT_EQ(tray.size(), 1u);
  EXPECT_EQ((std::array<int, 3>{tray[0].slot, tray[0].pieceId, tray[0].code}), (std::array<int, 3>{2, 7, 103}));
  EXPECT_EQ(again.finish(), 0);
}

// The program as shipped shows the ad banner at the bottom of the screen: the bomb button must
// stay pressable above it. Disabled until the game screen keeps its controls clear of the
// banner: at 1080 x 1920 the banner covers the button (BombPower at y 1755 to 1895), the tap
// lands on the banner and no bomb is armed.
TEST(ShippedAppTest, TheBombButtonIsNotCoveredByTheBanner) {
  TempFolder data;
  HeadlessProcess app({"--data", data.path});
  app.send(std::string(kReturning) + "wait 2\nclick BtnPlayClick\nwait 1.2");
  Json g = app.ask("game");
  std::optional<Move> m = chooseMove(SquareModel::fromGame(g), trayOf(g), Style::AvoidLines);
  ASSERT_TRUE(m);
  app.send("place " + std::to_string(m->slot) + " " + std::to_string(m->row) + " " + std::to_string(m->col) +
           "\nwait 3\nclick BtnBombClick\nwait 1");
  g = app.ask("game");
  EXPECT_TRUE(g["bomb"]["armed"].boolean());
  EXPECT_EQ(g["bomb"]["count"].integer(), 1);
  EXPECT_EQ(app.finish(), 0);
}

}  // namespace
}  // namespace ninefold::scenario
