// The harness's game commands themselves: `game` with and without a game screen, `place` on
// every screen shape (its path is measured on the layout, so a tablet works like a phone) and
// the placements it must refuse without touching the game, `bomb` off the board.
#include "engine/render/Bitmap.h"
#include "tests/scenarios/ScenarioFixture.h"

namespace ninefold::scenario {
namespace {

TEST_F(ScenarioTest, GameIsNullWithoutAGameScreenAndPlayCommandsFailThere) {
  launchReturning();
  run("wait 2");
  EXPECT_EQ(run("game"), (std::vector<std::string>{"{\"game\":null}"}));
  EXPECT_EQ(status("place 0 4 4"), 2);
  EXPECT_NE(lastError.find("no game screen"), std::string::npos) << lastError;
  EXPECT_EQ(status("bomb 4 4"), 2);
}

TEST_F(ScenarioTest, GameDescribesEveryCellAndTheOffer) {
  continueSavedGame(progressWithRowZeroOpen(), "12-101,NA-102,7-103", 5);
  Json g = game();
  for (const char* key : {"mode", "daily", "groups", "score", "best", "cells", "tray", "bomb", "meter", "over"})
    EXPECT_TRUE(g.has(key)) << key;
  ASSERT_EQ(g["cells"].size(), 81u);
  for (size_t i = 0; i < 81; ++i) {
    const Json& c = g["cells"][i];
    EXPECT_EQ(c["id"].integer(), static_cast<int>(i) + 1);
    EXPECT_EQ(c["row"].integer(), static_cast<int>(i) / 9);
    EXPECT_EQ(c["col"].integer(), static_cast<int>(i) % 9);
    const bool occupied = i >= 1 && i <= 8;
    EXPECT_EQ(c["placed"].integer(), occupied ? 1 : -1) << i;
    EXPECT_EQ(c["tag"].text(), occupied ? "placed" : "Untagged") << i;
    EXPECT_EQ(c["color"].integer(), occupied ? 3 : 0) << i;
    EXPECT_EQ(c["box"].boolean(), !occupied) << i;
    EXPECT_TRUE(c["counter"].isNull());
  }
  std::vector<TrayBlock> tray = trayOf(g);
  ASSERT_EQ(tray.size(), 2u);
  EXPECT_EQ(tray[0].slot, 0);
  EXPECT_EQ(tray[0].code, 101);
  EXPECT_EQ(tray[0].shape, (Shape{{0, 0}}));
  EXPECT_EQ(tray[1].slot, 2);
  EXPECT_EQ(tray[1].pieceId, 7);
  EXPECT_EQ(tray[1].code, 103);
  EXPECT_EQ(g["score"].integer(), 5);
  EXPECT_FALSE(g["over"].boolean());
  EXPECT_FALSE(g["daily"].boolean());
  EXPECT_FALSE(g["groups"].boolean());
}

TEST_F(ScenarioTest, PlaceRefusesWhatCannotBePlayedAndChangesNothing) {
  continueSavedGame(progressWithRowZeroOpen(), "12-101,NA-102,7-103", 5);
  const Json before = game();
  // An empty slot, an occupied cell, a cell off the board, a slot that does not exist, words.
  for (const char* line : {"place 1 4 4", "place 0 0 3", "place 0 9 0", "place 0 -1 2", "place 3 4 4", "place 0 4",
                           "place a b c", "bomb 9 9"}) {
    EXPECT_EQ(status(line), 2) << line;
    EXPECT_FALSE(lastError.empty()) << line;
  }
  const Json after = game();
  EXPECT_EQ(after["score"].integer(), before["score"].integer());
  EXPECT_EQ(SquareModel::fromGame(after).filled, SquareModel::fromGame(before).filled);
  EXPECT_EQ(trayOf(after).size(), 2u);
  // The block of slot 2 placed so that a square would leave the board is refused as well.
  const Shape shape = trayOf(after)[1].shape;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c)
      if (!SquareModel::cellsOf(shape, r, c)) {
        EXPECT_EQ(status("place 2 " + std::to_string(r) + " " + std::to_string(c)), 2) << r << "," << c;
        return;
      }
}

// What the screen shows where the cells are: a dropped square in its block's colour, the
// restored squares in theirs, an empty cell dark.
TEST_F(ScenarioTest, ADroppedSquareShowsItsBlocksColourOnScreen) {
  continueSavedGame(progressWithRowZeroOpen(), "12-101,12-105,12-103", 0);
  run("place 0 5 5\nwait 0.6");
  const Json g = game();
  std::string dropped, restored, empty;
  for (const Json& c : g["cells"].items()) {
    const int r = c["row"].integer(), col = c["col"].integer();
    const std::string id = std::to_string(c["id"].integer());
    if (r == 5 && col == 5) dropped = id;
    if (r == 0 && col == 1) restored = id;
    if (r == 7 && col == 7) empty = id;
  }
  const std::string shot = data.file("board.png");
  run("screenshot " + shot);
  nf::Bitmap bmp;
  ASSERT_TRUE(nf::readPng(shot, bmp));
  // A point inside the tile, off its centre (where a colour-blind symbol may sit).
  auto sample = [&](const std::string& id) {
    const Json r = node(id)["rect"];
    const int x = static_cast<int>(r[0].number() + r[2].number() * 0.3), y = static_cast<int>(r[1].number() + r[3].number() * 0.5);
    const uint32_t p = bmp.at(x, y);
    return std::array<int, 3>{static_cast<int>(nf::pixelR(p)), static_cast<int>(nf::pixelG(p)), static_cast<int>(nf::pixelB(p))};
  };
  const auto pink = sample(dropped), blue = sample(restored), dark = sample(empty);
  // c1 (254, 99, 131) for colour code 101; c3 (144, 145, 252) for colour index 3.
  EXPECT_GT(pink[0], 180);
  EXPECT_GT(pink[0], pink[1] + 60);
  EXPECT_GT(pink[0], pink[2] + 40);
  EXPECT_GT(blue[2], 170);
  EXPECT_GT(blue[2], blue[0] + 50);
  for (int k = 0; k < 3; ++k) EXPECT_LT(dark[static_cast<size_t>(k)], 110) << k;
}

// The drag path follows the real layout at other screen shapes too.
class PlaceOnScreens : public ScenarioTest, public ::testing::WithParamInterface<nf::Vec2> {};

TEST_P(PlaceOnScreens, EveryPlacementOfASquareLandsOnItsCell) {
  data.write("progress.xml", progressWithRowZeroOpen());
  launch(
      [](nf::App& a) {
        a.prefs().setInt("PrivacyPolicy", 1);
        a.prefs().setInt("HelpShow", 3);
        a.prefs().setInt("GameStatus", 1);
        a.prefs().setString("GamePlayBlocks", "12-101,12-102,12-103");
      },
      GetParam());
  run("wait 2\nclick BtnContinueClick\nwait 1.2");
  // Corners and the middle, from each slot.
  const int cells[3][2] = {{8, 0}, {8, 8}, {4, 4}};
  for (int slot = 0; slot < 3; ++slot) {
    run("place " + std::to_string(slot) + " " + std::to_string(cells[slot][0]) + " " + std::to_string(cells[slot][1]) +
        "\nwait 0.6");
    SquareModel m = SquareModel::fromGame(game());
    EXPECT_TRUE(m.at(cells[slot][0], cells[slot][1])) << slot;
    EXPECT_EQ(m.count(), 9 + slot);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PlaceOnScreens,
                         ::testing::Values(nf::Vec2{360, 640}, nf::Vec2{1080, 1920}, nf::Vec2{768, 1024},
                                           nf::Vec2{360, 800}));

}  // namespace
}  // namespace ninefold::scenario
