// Keyboard play as a desktop or browser player plays it, through the harness's key command and
// nothing else once the app is up: the menu's buttons by Tab and Enter, a tray block chosen,
// moved over the board cell by cell and dropped, lines cleared, a game played to its end and
// the level-complete dialog left for the menu; the hex board the same way; Escape putting a
// block back and being the back key otherwise; the bomb armed, aimed cell by cell, fired and
// disarmed on both boards, and the pause button reached.
#include <set>

#include "engine/scene/Layout.h"
#include "engine/ui/Button.h"
#include "tests/scenarios/ScenarioFixture.h"

namespace ninefold::scenario {
namespace {

class KeyboardTest : public ScenarioTest {
 protected:
  void key(const std::string& name, double wait = 0.1) { run("key " + name + "\nwait " + std::to_string(wait)); }

  std::string focusedHandler() {
    nf::Button* b = app->keyRouter().focusedButton();
    return b ? b->handler : std::string();
  }
  // Tab until the button with that press handler has the focus (every visible button is
  // reached within as many presses as there are buttons).
  void focus(const std::string& handler) {
    for (int i = 0; i < 12 && focusedHandler() != handler; ++i) key("Tab", 0.02);
    ASSERT_EQ(focusedHandler(), handler);
  }
  GamePlay& play() { return *GamePlay::Instance(); }
  // Tab until the keys' choice is `which` (a block, the bomb or the pause button).
  void choose(GamePlay::KeyChoice which) {
    for (int i = 0; i < 6 && play().keyChoice() != which; ++i) key("Tab", 0.02);
    ASSERT_EQ(play().keyChoice(), which);
  }
  // The focus ring surrounds the node at `path`.
  void expectRingAround(const std::string& path) {
    nf::Node* ring = app->keyRouter().ring();
    ASSERT_TRUE(ring && ring->activeInHierarchy()) << path;
    const nf::Rect r = nf::layout::screenRect(*ring);
    const Json n = node(path)["rect"];
    const float cx = static_cast<float>(n[0].number() + n[2].number() / 2);
    const float cy = static_cast<float>(n[1].number() + n[3].number() / 2);
    EXPECT_NEAR(r.center().x, cx, 2) << path;
    EXPECT_NEAR(r.center().y, cy, 2) << path;
    EXPECT_GE(r.w, n[2].number() - 1) << path;
  }
  // Board cells whose fit highlight is lit.
  std::set<std::pair<int, int>> litCells() {
    std::set<std::pair<int, int>> out;
    for (const nf::Handle<Piece>& h : play().listOfPieces)
      if (const Piece* p = h.get(); p && p->highlighterImage.get() && p->highlighterImage.get()->activeInHierarchy())
        out.insert({p->rowId, p->colId});
    return out;
  }
  int placedCells() {
    int n = 0;
    for (const Json& c : game()["cells"].items()) n += c["placed"].integer() == 1;
    return n;
  }

  // Chooses the block of `slot`, lifts it, walks it to (row, col) one cell per arrow and drops
  // it. Rows of the square board count from its bottom: Up adds one.
  void playByKeys(const Move& m) {
    for (int i = 0; i < 4 && play().keyChosenSlot() != m.slot; ++i) key("Tab", 0.02);
    ASSERT_EQ(play().keyChosenSlot(), m.slot);
    key("Enter", 0.3);
    ASSERT_TRUE(play().keyHolding());
    for (int steps = 0; steps < 20 && play().keyHeldCell() != std::make_pair(m.row, m.col); ++steps) {
      const auto [r, c] = play().keyHeldCell();
      key(r < m.row ? "Up" : r > m.row ? "Down" : c < m.col ? "Right" : "Left", 0.05);
      const auto [r2, c2] = play().keyHeldCell();
      ASSERT_LT(std::abs(r2 - m.row) + std::abs(c2 - m.col), std::abs(r - m.row) + std::abs(c - m.col))
          << "an arrow did not bring the block nearer to " << m.row << "," << m.col;
    }
    ASSERT_EQ(play().keyHeldCell(), std::make_pair(m.row, m.col));
    key("Enter", 0.05);
    EXPECT_FALSE(play().keyHolding());
  }
};

TEST_F(KeyboardTest, FromTheMenuToAClearingDropAndAGameOverWithKeysOnly) {
  data.write("progress.xml", progressWithRowZeroOpen());
  launchReturning([](nf::App& a) {
    a.prefs().setInt("GameStatus", 1);
    a.prefs().setInt("CurrentScore", 5);
    a.prefs().setString("GamePlayBlocks", "12-101,12-102,12-103");
  });
  run("wait 2");
  focus("BtnContinueClick");
  key("Enter", 1.5);
  ASSERT_EQ(top(), "GamePlay");

  // Nothing chosen yet: no ring. Tab chooses a block and the ring shows round it.
  EXPECT_EQ(play().keyChosenSlot(), -1);
  key("Tab");
  EXPECT_NE(play().keyChosenSlot(), -1);
  ASSERT_TRUE(app->keyRouter().ring());
  EXPECT_TRUE(app->keyRouter().ring()->activeInHierarchy());

  // The single square into the open first cell of the bottom row: the row clears.
  SquareModel model = SquareModel::fromGame(game());
  int score = game()["score"].integer();
  const DropOutcome clear = model.drop({{0, 0}}, 0, 0);
  ASSERT_EQ(clear.lines, 1);
  playByKeys({play().keyChosenSlot(), 0, 0});
  run("wait 0.8");
  Json g = game();
  EXPECT_EQ(g["score"].integer(), score + clear.points);
  EXPECT_EQ(SquareModel::fromGame(g).filled, model.filled);

  // On to the end, careless about lines so the board fills; a level-up popup is collected by
  // keys too.
  for (int drop = 0; drop < 150 && !HasFailure(); ++drop) {
    if (top() == "LevelUp") {
      run("wait 3.2");
      focus("OnLevelUpClick");
      key("Enter", 1);
    }
    g = game();
    if (g["over"].boolean() || top() != "GamePlay") break;
    std::optional<Move> m = chooseMove(SquareModel::fromGame(g), trayOf(g), Style::AvoidLines);
    if (!m) break;
    playByKeys(*m);
    run("wait 0.6");
    EXPECT_FALSE(play().keyHolding());
  }
  ASSERT_FALSE(HasFailure());
  run("wait 3");
  ASSERT_EQ(top(), "LevelCompleteDialog");
  EXPECT_TRUE(game()["over"].boolean());
  focus("BtnMainClick");
  key("Enter", 1.5);
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
}

TEST_F(KeyboardTest, EscapePutsAHeldBlockBackThenIsTheBackKey) {
  continueSavedGame(progressWithRowZeroOpen(), "12-101,12-102,12-103", 0);
  const Json before = game();
  key("Tab");
  key("Enter", 0.3);
  ASSERT_TRUE(play().keyHolding());
  EXPECT_TRUE(play().pickObjRectTrans.get());
  key("Escape", 0.5);
  EXPECT_FALSE(play().keyHolding());
  EXPECT_FALSE(play().pickObjRectTrans.get());
  EXPECT_EQ(top(), "GamePlay");
  EXPECT_EQ(trayOf(game()).size(), trayOf(before).size());
  // The block is still chosen: Escape lets it go, and the next one is the back key.
  key("Escape", 0.2);
  EXPECT_EQ(play().keyChosenSlot(), -1);
  key("Escape", 0.6);
  EXPECT_EQ(top(), "PauseDialog");
  key("Escape", 0.8);
  EXPECT_EQ(top(), "GamePlay");
}

TEST_F(KeyboardTest, ABlockHeldByKeysShowsTheFitOfADragAndDropsWhereItFits) {
  continueSavedGame(progressWithRowZeroOpen(), "12-101,12-102,12-103", 0);
  key("Tab");
  key("Enter", 0.3);
  ASSERT_TRUE(play().keyHolding());
  // Held over a free cell: that cell is the fit, highlighted as under a finger.
  run("frames 3");
  ASSERT_EQ(play().allCollided_Temp.size(), 1u);
  const auto [r, c] = play().keyHeldCell();
  EXPECT_EQ(play().allCollided_Temp.front()->rowId, r);
  EXPECT_EQ(play().allCollided_Temp.front()->colId, c);
  // Down to the bottom row, where every cell but the first is taken: no fit there, and Enter
  // keeps the block held.
  for (int i = 0; i < 9 && play().keyHeldCell().first > 0; ++i) key("Down", 0.05);
  for (int i = 0; i < 9 && play().keyHeldCell().second < 4; ++i) key("Right", 0.05);
  ASSERT_EQ(play().keyHeldCell(), std::make_pair(0, 4));
  run("frames 3");
  EXPECT_TRUE(play().allCollided_Temp.empty());
  key("Enter", 0.3);
  EXPECT_TRUE(play().keyHolding());
  EXPECT_EQ(trayOf(game()).size(), 3u);
  // One row up is free: the drop is taken.
  key("Up", 0.05);
  run("frames 3");
  key("Enter", 0.8);
  EXPECT_FALSE(play().keyHolding());
  EXPECT_EQ(trayOf(game()).size(), 2u);
  EXPECT_EQ(SquareModel::fromGame(game()).at(1, 4), true);
}

TEST_F(KeyboardTest, OnTheHexBoardTheArrowsWalkRowsAndGoStraightUp) {
  launchReturning();
  run("wait 2");
  focus("BtnPlayClick_Hex");
  key("Enter", 1.8);
  ASSERT_EQ(top(), "GamePlay");
  ASSERT_EQ(game()["mode"].text(), "hex");
  key("Tab");
  key("Enter", 0.3);
  ASSERT_TRUE(play().keyHolding());
  auto cellCentre = [&](std::pair<int, int> rc) {
    Piece* p = nullptr;
    for (const nf::Handle<Piece>& h : play().listOfPieces)
      if (h.get() && h.get()->rowId == rc.first && h.get()->colId == rc.second) p = h.get();
    return p ? nf::layout::screenRect(*p->node()).center() : nf::Vec2{-1, -1};
  };
  // Right stays in the row and moves right on screen.
  const auto start = play().keyHeldCell();
  key("Right", 0.05);
  const auto right = play().keyHeldCell();
  EXPECT_EQ(right.first, start.first);
  EXPECT_GT(cellCentre(right).x, cellCentre(start).x);
  // Up twice: two rows higher on screen, within a cell of the column it was moved to (the
  // rows are offset by half a cell; where the block fits either neighbour the way up comes
  // back over the same column).
  key("Up", 0.05);
  key("Up", 0.05);
  const auto up = play().keyHeldCell();
  const float pitch = cellCentre(right).x - cellCentre(start).x;
  EXPECT_EQ(up.first, right.first + 2);
  EXPECT_LT(cellCentre(up).y, cellCentre(right).y - pitch);
  EXPECT_LE(std::fabs(cellCentre(up).x - cellCentre(right).x), pitch + 1);
  // Over the empty board it fits wherever it lies wholly on it, and Enter drops it: a hex
  // drop scores its squares.
  run("frames 3");
  ASSERT_EQ(static_cast<int>(play().allCollided_Temp.size()), play().curTotalChildPieces);
  key("Enter", 1);
  EXPECT_FALSE(play().keyHolding());
  EXPECT_GT(game()["score"].integer(), 0);
}

// The bomb by keys on the square board: Tab reaches its button, Enter arms it, the first arrow
// puts the aim on the board's middle cell, the arrows walk it one cell a press, Enter fires
// there; armed again, Escape disarms and gives the bomb back.
TEST_F(KeyboardTest, TheBombIsArmedAimedAndFiredByKeysOnTheSquareBoard) {
  continueSavedGame(progressWithRowZeroOpen(), "12-101,12-102,12-103", 0);
  ASSERT_EQ(game()["bomb"]["count"].integer(), 2);
  choose(GamePlay::KeyChoice::Bomb);
  expectRingAround("BombPower");
  key("Enter", 0.5);
  ASSERT_TRUE(game()["bomb"]["armed"].boolean());
  EXPECT_EQ(game()["bomb"]["count"].integer(), 1);
  EXPECT_FALSE(play().keyAiming());

  key("Down", 0.05);
  ASSERT_TRUE(play().keyAiming());
  EXPECT_EQ(play().keyHeldCell(), std::make_pair(4, 4));
  // Down toward the bottom row, one cell a press, the ring on the aimed cell.
  for (int row = 3; row >= 0; --row) {
    key("Down", 0.05);
    EXPECT_EQ(play().keyHeldCell(), std::make_pair(row, 4));
  }
  key("Right", 0.05);
  EXPECT_EQ(play().keyHeldCell(), std::make_pair(0, 5));
  EXPECT_TRUE(game()["bomb"]["armed"].boolean());  // aiming fires nothing
  // The area it would blast is lit: the cell, its eight neighbours and the cells two away in
  // a line, as far as they lie on the board.
  EXPECT_EQ(litCells(), (std::set<std::pair<int, int>>{{0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {1, 4}, {1, 5}, {1, 6}, {2, 5}}));

  SquareModel model = SquareModel::fromGame(game());
  const DropOutcome blast = model.bomb(0, 5);
  ASSERT_GT(blast.cellsCleared, 0);
  key("Enter", 1);
  Json g = game();
  EXPECT_FALSE(g["bomb"]["armed"].boolean());
  EXPECT_FALSE(play().keyAiming());
  EXPECT_EQ(g["bomb"]["count"].integer(), 1);
  EXPECT_EQ(SquareModel::fromGame(g).filled, model.filled);
  EXPECT_EQ(g["score"].integer(), blast.points);
  EXPECT_TRUE(litCells().empty());

  // Armed once more, then Escape: disarmed, the bomb back in the count, the game still on top.
  choose(GamePlay::KeyChoice::Bomb);
  key("Enter", 0.5);
  ASSERT_TRUE(game()["bomb"]["armed"].boolean());
  EXPECT_EQ(game()["bomb"]["count"].integer(), 0);
  key("Up", 0.05);
  key("Escape", 0.3);
  g = game();
  EXPECT_FALSE(g["bomb"]["armed"].boolean());
  EXPECT_EQ(g["bomb"]["count"].integer(), 1);
  EXPECT_EQ(top(), "GamePlay");
  EXPECT_EQ(SquareModel::fromGame(g).filled, model.filled);
}

// On the hex board: a block dropped by keys, then the bomb armed and aimed from the cell the
// block was dropped on, walked along the row and back, and fired there.
TEST_F(KeyboardTest, TheBombIsAimedCellByCellAndFiredByKeysOnTheHexBoard) {
  launchReturning();
  run("wait 2");
  focus("BtnPlayClick_Hex");
  key("Enter", 1.8);
  ASSERT_EQ(game()["mode"].text(), "hex");
  key("Tab");
  key("Enter", 0.3);
  ASSERT_TRUE(play().keyHolding());
  run("frames 3");
  const auto dropped = play().keyHeldCell();
  key("Enter", 1);
  ASSERT_FALSE(play().keyHolding());
  const int before = placedCells();
  ASSERT_GT(before, 0);

  choose(GamePlay::KeyChoice::Bomb);
  key("Space", 0.5);
  ASSERT_TRUE(game()["bomb"]["armed"].boolean());
  key("Right", 0.05);
  ASSERT_TRUE(play().keyAiming());
  EXPECT_EQ(play().keyHeldCell(), dropped);  // the aim starts where the keys last were
  key("Right", 0.05);
  EXPECT_EQ(play().keyHeldCell(), std::make_pair(dropped.first, dropped.second + 1));
  key("Left", 0.05);
  EXPECT_EQ(play().keyHeldCell(), dropped);
  key("Space", 1.2);
  EXPECT_FALSE(game()["bomb"]["armed"].boolean());
  EXPECT_LT(placedCells(), before);
}

// The pause button is one more stop of Tab after the tray and the bomb; Enter opens the pause.
TEST_F(KeyboardTest, TabReachesThePauseButtonAndEnterPauses) {
  continueSavedGame(progressWithRowZeroOpen(), "12-101,12-102,12-103", 0);
  choose(GamePlay::KeyChoice::Pause);
  expectRingAround("BtnPause");
  key("Enter", 1);
  EXPECT_EQ(top(), "PauseDialog");
  key("Escape", 0.8);
  EXPECT_EQ(top(), "GamePlay");
  // Past the pause button Tab goes round to the leftmost block, and Left from there back to it.
  key("Tab");
  ASSERT_EQ(play().keyChoice(), GamePlay::KeyChoice::Block);
  key("Left");
  EXPECT_EQ(play().keyChoice(), GamePlay::KeyChoice::Pause);
}

}  // namespace
}  // namespace ninefold::scenario
