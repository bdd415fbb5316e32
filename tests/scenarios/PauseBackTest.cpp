// The pause dialog and the back key where they meet play: the back key in the middle of a drag
// (the held block goes back to the tray and its release drops nothing, even over a fit),
// the back key and the pause button right after a drop that clears a line (refused while the
// drop's input lock lasts, then the dialog opens and the clear's points still arrive under
// it), and home from the pause dialog with the game left to continue.
#include "engine/scene/Layout.h"
#include "game/Scripts/Gameplay/PieceManager.h"
#include "tests/scenarios/ScenarioFixture.h"

namespace ninefold::scenario {
namespace {

// Three single squares on offer over a board whose row 0 lacks its first cell.
constexpr const char* kThreeSquares = "12-101,12-102,12-103";

std::string cellName(const Json& g, int row, int col) {
  for (const Json& c : g["cells"].items())
    if (c["row"].integer() == row && c["col"].integer() == col) return std::to_string(c["id"].integer());
  return "?";
}

TEST_F(ScenarioTest, TheBackKeyDuringADragSendsTheBlockBackAndItsReleaseDropsNothing) {
  continueSavedGame(progressWithRowZeroOpen(), kThreeSquares, 0);
  Json g = game();
  const std::string cell = cellName(g, 0, 0);

  // Pick the square in slot 0 and hold it over cell (0, 0), where it fits: the cell lights up.
  const nf::Vec2 press = centreOf("GridPiecesParent/SquareGroup1/Square_0/img_block");
  nf::Vec2 pointer = press + nf::Vec2{0, -40};
  run("down " + at(press) + "\nmove " + at(pointer) + "\nwait 0.25");
  nf::Node* held = GamePlay::Instance()->pickObjRectTrans.get();
  ASSERT_NE(held, nullptr);
  const nf::Vec2 square = nf::layout::screenRect(*held->getComponent<PieceManager>()->unitSquares().front()).center();
  const nf::Vec2 target = pointer + (centreOf(cell) - square);
  const float pitch = centreOf(cellName(g, 1, 0)).y - centreOf(cell).y;
  run("move " + at(target + nf::Vec2{0, -pitch}) + "\nmove " + at(target) + "\nframes 2");
  EXPECT_TRUE(node(cell + "/img_Hovered2")["visible"].boolean());

  // Back: the pause dialog opens and the block goes home.
  run("back\nframes 2");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay", "PauseDialog"}));
  run("up " + at(target) + "\nwait 0.5");
  g = game();
  EXPECT_EQ(g["score"].integer(), 0);
  EXPECT_EQ(SquareModel::fromGame(g).count(), 8);
  EXPECT_EQ(trayOf(g).size(), 3u);
  EXPECT_FALSE(node("/" + cell + "/img_Hovered2")["visible"].boolean());
  EXPECT_TRUE(node("/GridPiecesParent/SquareGroup1/Square_0/img_block")["visible"].boolean());

  // Back on the dialog resumes; the same block then drops as usual and clears the row.
  run("back\nwait 0.6");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  run("place 0 0 0\nwait 0.7");
  g = game();
  EXPECT_EQ(g["score"].integer(), 18);
  EXPECT_EQ(SquareModel::fromGame(g).count(), 0);
}

TEST_F(ScenarioTest, BackAndPauseRightAfterAClearingDropWaitForItsLockThenThePointsArriveUnderTheDialog) {
  continueSavedGame(progressWithRowZeroOpen(), kThreeSquares, 40);
  EXPECT_EQ(game()["score"].integer(), 40);

  // The release locks input for 0.4 s: the back key and the pause button do nothing yet.
  run("place 0 0 0\nback\nclick BtnPauseClick\nwait 0.2");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  // Once the lock is over, the back key pauses while the row's points are still on their way.
  run("wait 0.2\nback\nframes 2");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay", "PauseDialog"}));
  run("wait 1");
  Json g = game();
  EXPECT_EQ(g["score"].integer(), 58);
  EXPECT_EQ(SquareModel::fromGame(g).count(), 0);
  EXPECT_EQ(prefInt("CurrentScore"), 58);
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay", "PauseDialog"}));
  run("click BtnResumeClick\nwait 0.6");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  // Play goes on with the two squares left.
  EXPECT_EQ(trayOf(game()).size(), 2u);
  run("place 1 4 4\nwait 0.6");
  EXPECT_EQ(game()["score"].integer(), 59);
}

TEST_F(ScenarioTest, HomeFromThePauseDialogLeavesTheGameToContinue) {
  continueSavedGame(progressWithRowZeroOpen(), kThreeSquares, 7);
  run("place 2 5 5\nwait 0.6\nclick BtnPauseClick\nwait 0.5");
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay", "PauseDialog"}));
  const Json before = game();
  EXPECT_EQ(before["score"].integer(), 8);
  run("click BtnHomeClick\nwait 1");
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
  EXPECT_TRUE(node("Continue")["visible"].boolean());
  run("click BtnContinueClick\nwait 1.2");
  Json g = game();
  EXPECT_EQ(g["score"].integer(), 8);
  EXPECT_EQ(SquareModel::fromGame(g).filled, SquareModel::fromGame(before).filled);
  EXPECT_EQ(trayOf(g).size(), 2u);
}

}  // namespace
}  // namespace ninefold::scenario
