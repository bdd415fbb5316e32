// A hex game on the game screen, played through the pointer: the board in the square board's
// place, offers from the hex set, points on every drop, the bomb aimed and fired on the hex
// board, game over, and the saved square game left exactly as it was.
#include <algorithm>
#include <set>

#include "engine/ui/Image.h"
#include "game/Scripts/Gameplay/HexInspect.h"
#include "game/Templates/HexBlockTemplates.h"
#include "tests/game/hex/HexFixture.h"

namespace ninefold::testing {
namespace {

TEST_F(HexSessionTest, AHexGameStartsOnTheHexBoardWithThreeHexBlocks) {
  ASSERT_NE(launchHex(), nullptr);
  wait(0.5);
  ASSERT_NE(hex(), nullptr);
  EXPECT_EQ(game->squareBoard(), nullptr);
  EXPECT_EQ(game->state(), GamePlay::SessionState::Playing);
  EXPECT_EQ(game->listOfPieces.size(), 61u);
  EXPECT_EQ(game->GridBoardTransform.get(), hex()->node());
  EXPECT_EQ(hex()->node()->name(), "GridBoardTransform");
  EXPECT_FLOAT_EQ(game->currentScale.x, 0.725f);
  EXPECT_FLOAT_EQ(hex()->node()->localScale.x, 0.725f);
  EXPECT_EQ(game->currentBlocks.size(), hexBlocks().size());
  ASSERT_EQ(game->currentGivenBlocks.size(), 3u);
  for (int slot = 0; slot < 3; ++slot) {
    const PieceManager* pm = trayPiece(slot);
    ASSERT_NE(pm, nullptr) << slot;
    ASSERT_GE(pm->pieceId, 0);
    ASSERT_LT(pm->pieceId, static_cast<int>(hexBlocks().size()));
    EXPECT_EQ(pm->piceseDetails.size(), hexBlocks()[static_cast<size_t>(pm->pieceId)].piceseDetails.size());
    EXPECT_NE(pm->node()->name().find("HexGroup"), std::string::npos);
    EXPECT_GE(pm->colorCode, 101);
  }
}

TEST_F(HexSessionTest, EveryDropScoresItsSquaresAndLinesAddTheirOwnPoints) {
  launchHex();
  wait(1.2);
  offerHex(2, 0, 101);  // three in a row
  ASSERT_TRUE(placeHex(0, 4, 0));
  wait(0.1);
  EXPECT_EQ(game->totalScore, 3);
  EXPECT_EQ(hexPlacedCount(), 3);
  EXPECT_EQ(hexCell(4, 2)->grassCounts, 1);
  // Complete row 0 (5 cells) with a pair: 2 for the squares and 100 for the line.
  for (int c = 0; c <= 2; ++c) fillHexCell(0, c);
  offerHex(1, 1, 103);
  wait(0.6);
  ASSERT_TRUE(placeHex(1, 0, 3));
  wait(2.0);
  EXPECT_EQ(game->totalScore, 3 + 2 + 100);
  EXPECT_EQ(hexPlacedCount(), 3);
  // The session's state value holds the hex board the cells show.
  const HexBoard* state = game->gameState().hex();
  ASSERT_NE(state, nullptr);
  for (HexAxial p : state->creationOrder())
    EXPECT_EQ(state->at(p)->state == HexCellState::Occupied, hexCell(p.row, p.col)->isPlacedTag());
  EXPECT_EQ(game->gameState().totalScore, game->totalScore);
}

TEST_F(HexSessionTest, ARefusedBlockFliesBackAndLeavesTheBoard) {
  launchHex();
  wait(1.2);
  offerHex(3, 0);  // four in a row does not fit at the end of row 0
  ASSERT_TRUE(dragToHex(0, 0, 3));
  EXPECT_TRUE(game->allCollided_Temp.empty());
  router->up(pointer);
  frames(1);
  wait(0.5);
  EXPECT_EQ(hexPlacedCount(), 0);
  EXPECT_EQ(game->totalScore, 0);
  EXPECT_EQ(game->pickObjRectTrans.get(), nullptr);
}

TEST_F(HexSessionTest, HoldingABlockThatWouldCompleteALineLightsIt) {
  launchHex();
  wait(1.2);
  for (int c = 0; c <= 2; ++c) fillHexCell(0, c);
  offerHex(1, 0, 105);
  ASSERT_TRUE(dragToHex(0, 0, 3));
  int lit = 0;
  for (int c = 0; c <= 4; ++c) {
    const nf::Node* layer = hexCell(0, c)->layer(kHoveredLayer);
    lit += layer->activeSelf();
    EXPECT_FLOAT_EQ(layer->getComponent<nf::Image>()->color.r, nf::Color::rgba8(200, 129, 255).r);
  }
  EXPECT_EQ(lit, 5);
  router->up(pointer);
  frames(1);
}

// A finger that wanders off the fit and comes back to the same cells finds the whole preview
// lit again, not only the cells under the block.
TEST_F(HexSessionTest, TheLinePreviewComesBackWithTheBlock) {
  struct Case {
    const char* block;
    HexAxial at;                   // where its first unit hex goes
    HexLineDirection direction;    // the line it completes
    int line;
    int lit;                       // the line and the cells under the block
  };
  const Case cases[] = {
      {"HexGroup_Triangle", {6, 5}, HexLineDirection::StraightRow, 7, 8},
      {"HexGroup_LeftCross2", {3, 2}, HexLineDirection::LeftCross, 2, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    launchHex();
    wait(1.2);
    int templateIndex = -1;
    for (size_t i = 0; i < hexBlocks().size(); ++i)
      if (hexBlocks()[i].name == c.block) templateIndex = static_cast<int>(i);
    ASSERT_GE(templateIndex, 0);
    std::vector<HexAxial> under;
    for (HexAxial o : hexBlocks()[static_cast<size_t>(templateIndex)].piceseDetails)
      under.push_back({c.at.row + o.row, c.at.col + o.col});
    for (HexAxial p : lineCells(c.direction, c.line))
      if (std::find(under.begin(), under.end(), p) == under.end()) fillHexCell(p.row, p.col);
    offerHex(templateIndex, 1, 105);
    ASSERT_TRUE(dragToHex(1, c.at.row, c.at.col));
    auto lit = [&] {
      return static_cast<int>(placesWhere(*hex(), [](const Piece& p) { return layerShown(&p, kHoveredLayer); }).size());
    };
    EXPECT_EQ(lit(), c.lit) << "held on the fit";
    // Most of a cell down in three moves, then straight back.
    const float pitch = cellPoint(5, 4).y - cellPoint(4, 4).y;
    const nf::Vec2 held = pointer;
    bool offTheFit = false;
    for (int i = 1; i <= 3; ++i) {
      router->move(held + nf::Vec2{0, 0.7f * pitch * static_cast<float>(i) / 3.f});
      frames(2);
      offTheFit = offTheFit || game->allcollidePiceList.size() != under.size();
    }
    EXPECT_TRUE(offTheFit) << "the squares touched other cells on the way";
    router->move(held);
    frames(4);
    EXPECT_EQ(game->allCollided_Temp.size(), under.size()) << "back on the same cells";
    EXPECT_EQ(lit(), c.lit) << "back on the fit";
    router->up(held);
    frames(1);
  }
}

TEST_F(HexSessionTest, TheBombAimsWhereTheFingerIsAndFiresWhereItLetsGo) {
  launchHex();
  wait(1.2);
  fillHex(hex()->boardData().creationOrder());
  game->BombClick();
  ASSERT_TRUE(game->bombArmed());
  // Down on the centre: the area lights; off the board: the aim goes; back on a cell: again.
  router->down(cellPoint(4, 4));
  frames(1);
  EXPECT_EQ(hex()->bombAdjacents.size(), 19u);
  router->move(cellPoint(4, 4) + nf::Vec2{0, 900});
  frames(1);
  EXPECT_TRUE(hex()->bombAdjacents.empty());
  router->move(cellPoint(0, 0));
  frames(1);
  EXPECT_EQ(hex()->bombAdjacents.size(), 9u);
  // Letting go off the board keeps the bomb armed.
  router->move(cellPoint(4, 4) + nf::Vec2{0, 900});
  frames(1);
  router->up(cellPoint(4, 4) + nf::Vec2{0, 900});
  frames(1);
  EXPECT_TRUE(game->bombArmed());
  EXPECT_TRUE(hex()->bombAdjacents.empty());
  EXPECT_EQ(hexPlacedCount(), 61);
  // A tap on the centre fires: 19 cells clear, five reports, the move check follows.
  router->down(cellPoint(4, 4));
  frames(1);
  router->up(cellPoint(4, 4));
  frames(1);
  EXPECT_FALSE(game->bombArmed());
  wait(0.1);
  EXPECT_EQ(hexPlacedCount(), 61 - 19);
  EXPECT_EQ(game->owedPoints(), 380);
  wait(2.0);
  EXPECT_EQ(game->totalScore, 380);
  EXPECT_FALSE(profile->blastActivate());
}

TEST_F(HexSessionTest, NoBlockFittingEndsTheGame) {
  prefsOnDisk().setInt("FirstLevelLoad", 0);
  launchHex();
  wait(1.2);
  fillHex(hex()->boardData().creationOrder());
  game->CheckForNextMove();
  wait(3.0);
  EXPECT_TRUE(game->isLevelCompleted);
  EXPECT_EQ(topScreen(), "LevelCompleteDialog");
}

// The saved square game: its progress file and every preference that belongs to it.
struct SavedSquareGame {
  std::string file;
  int GameStatus, GameStatusDaily, CurrentScore, RescueCnt, DailyProgress;
  std::string GamePlayBlocks, GamePlayBlocksDaily;
  bool operator==(const SavedSquareGame&) const = default;
};

class HexLeavesTheSquareGame : public HexSessionTest {
 protected:
  SavedSquareGame read(nf::PreferenceStore& p) {
    nf::DataFolder folder(fs, "/data/files");
    SavedSquareGame s;
    s.file = folder.readText(kProgressFileName).value_or("") + "|" + folder.readText(kProgressDailyFileName).value_or("");
    s.GameStatus = p.getInt("GameStatus", -7);
    s.GameStatusDaily = p.getInt("GameStatusDaily", -7);
    s.CurrentScore = p.getInt("CurrentScore", -7);
    s.RescueCnt = p.getInt("RescueCnt", -7);
    s.DailyProgress = p.getInt("DailyProgress", -7);
    s.GamePlayBlocks = p.getString("GamePlayBlocks", "-");
    s.GamePlayBlocksDaily = p.getString("GamePlayBlocksDaily", "-");
    return s;
  }
};

TEST_F(HexLeavesTheSquareGame, AWholeHexGameChangesNothingOfTheSavedGames) {
  const rules::BoardGrid board = gridFromPicture({"#........", ".#.......", "..#......", "...#.....", "....#....",
                                              ".....#...", "......#..", ".......#.", "########."});
  writeSavedGame(board, board, "12-101,3-102,NA-103", false, 1234);
  writeSavedGame(board, board, "4-105,NA-101,NA-102", true);
  prefsOnDisk().setInt("RescueCnt", 2);
  prefsOnDisk().setInt("DailyProgress", 33);
  prefsOnDisk().setInt("FirstLevelLoad", 1);  // the rescue is offered, and declined
  const SavedSquareGame before = read(prefsOnDisk());
  const auto intsBefore = prefsOnDisk().ints();
  const auto floatsBefore = prefsOnDisk().floats();
  const auto textsBefore = prefsOnDisk().texts();

  launchHex();
  wait(1.2);
  offerHex(2, 0, 101);
  ASSERT_TRUE(placeHex(0, 4, 0));
  for (int c = 0; c <= 2; ++c) fillHexCell(0, c);
  offerHex(1, 1);
  wait(0.6);
  ASSERT_TRUE(placeHex(1, 0, 3));
  game->BombClick();
  router->down(cellPoint(4, 1));
  frames(1);
  router->up(cellPoint(4, 1));
  wait(1.0);
  fillHex(hex()->boardData().creationOrder());
  game->CheckForNextMove();
  wait(2.0);
  ASSERT_EQ(topScreen(), "RescueDialog");
  stack()->OnBackButtonPressed(true);  // the rescue is let go
  wait(3.0);
  ASSERT_TRUE(game->isLevelCompleted);
  const auto log = nf::Log::drain();
  EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.find("a hex game keeps no saved state") != std::string::npos;
  })) << "the session never even asks";
  kill();
  EXPECT_EQ(read(prefsOnDisk()), before);
  // Beyond the saved games only what belongs to the player changes: the best score, the
  // level-up meter, the bombs, the first game over (and the audio switches the app stores at
  // its first launch). Every other key reads as it did.
  const std::set<std::string> playerWide = {
      "BestScore",      "LevelUpProgress", "LevelUpStartCount", "LevelUpEndCount", "TotalBombCount",
      "BlastActivate",  "FirstLevelLoad",  "MainMenuBGSound",   "isMusicEnabled",  "isSoundEnabled",
      "isVibrateEnabled"};
  auto unchanged = [&](const auto& was, const auto& now) {
    std::set<std::string> keys;
    for (const auto& [k, v] : was) keys.insert(k);
    for (const auto& [k, v] : now) keys.insert(k);
    for (const std::string& k : keys) {
      if (playerWide.count(k)) continue;
      const bool inWas = was.count(k) != 0, inNow = now.count(k) != 0;
      EXPECT_EQ(inWas, inNow) << k;
      if (inWas && inNow) {
        EXPECT_EQ(was.at(k), now.at(k)) << k;
      }
    }
  };
  unchanged(intsBefore, prefsOnDisk().ints());
  unchanged(floatsBefore, prefsOnDisk().floats());
  unchanged(textsBefore, prefsOnDisk().texts());

  // And the square game continues as it was left.
  launch({.isContinue = true});
  wait(1.2);
  EXPECT_EQ(placedCount(), 16);
  EXPECT_EQ(game->totalScore, 1234);
}

TEST_F(HexSessionTest, ASecondHexGameHasSixtyOneCells) {
  launchHex();
  wait(1.2);
  ASSERT_TRUE(placeHex(0, 4, 4) || placeHex(1, 4, 4) || placeHex(2, 4, 4));
  // The same screen starts again: the old cells leave every list.
  game->ResetGrid();
  game->SetCurrentMode();
  frames(2);
  EXPECT_EQ(game->listOfPieces.size(), 61u);
  EXPECT_EQ(hex()->listOfPieces.size(), 61u);
  EXPECT_EQ(hexPlacedCount(), 0);
  EXPECT_EQ(game->currentGivenBlocks.size(), 3u);
  int cellNodes = 0;
  for (const auto& c : hex()->node()->children()) cellNodes += c->getComponent<Piece>() != nullptr;
  EXPECT_EQ(cellNodes, 61);
  // A new game screen as well.
  launchHex();
  wait(1.2);
  EXPECT_EQ(game->listOfPieces.size(), 61u);
}

TEST_F(HexSessionTest, StartingAgainWithinAClearLeavesTheNewBoardAlone) {
  launchHex();
  wait(1.2);
  for (int c = 0; c <= 3; ++c) fillHexCell(0, c);
  offerHex(0, 0);
  ASSERT_TRUE(dragToHex(0, 0, 4));
  router->up(pointer);
  frames(1);
  ASSERT_TRUE(hex()->clearPending());
  game->ResetGrid();
  game->SetCurrentMode();
  for (int c = 0; c <= 1; ++c) fillHexCell(0, c);
  wait(0.2);
  EXPECT_EQ(hexPlacedCount(), 2);
  EXPECT_FALSE(hex()->clearPending());
}

}  // namespace
}  // namespace ninefold::testing

namespace ninefold::testing {
namespace {

TEST_F(HexSessionTest, TheInspectorFindsCellsByAxialIndexAndTestsDropsLikeTheGame) {
  launchHex();
  wait(1.2);
  EXPECT_STREQ(inspect::boardMode(*game), "hex");
  EXPECT_EQ(inspect::boardCellAt(*game, 4, 4)->pieceId, 31);
  EXPECT_EQ(inspect::boardCellAt(*game, 0, 5), nullptr);
  EXPECT_EQ(inspect::boardCellAt(*game, 9, 9), nullptr);
  const std::vector<PieceAlignment> arc{{0, 0}, {0, 1}, {1, 2}};
  const std::vector<Piece*> cells = inspect::cellsUnder(*game, arc, 3, 3);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[2], hexCell(4, 5));
  EXPECT_TRUE(inspect::boardTakes(*game, cells));
  fillHexCell(4, 5);
  EXPECT_FALSE(inspect::boardTakes(*game, cells));
  EXPECT_TRUE(inspect::cellsUnder(*game, arc, 0, 4).empty()) << "(0, 5) is an empty place of the array";
  EXPECT_EQ(inspect::bombTapLayer(*hexCell(4, 5))->name(), kPlacedLayer);
  EXPECT_EQ(inspect::bombTapLayer(*hexCell(4, 4))->name(), kDefaultLayer);
  game->BombClick();
  router->down(cellPoint(4, 4));
  frames(1);
  EXPECT_EQ(inspect::bombAim(*game).size(), 19u);
  router->up(cellPoint(4, 4) + nf::Vec2{0, 2000});
  frames(1);
}

}  // namespace
}  // namespace ninefold::testing
