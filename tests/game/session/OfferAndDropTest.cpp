// New offers, drops through the pointer, refused releases and the saves that follow them.
#include <algorithm>
#include <set>

#include "SessionFixture.h"
#include "game/Rules/OfferGeneration.h"
#include "game/Rules/OfferRecord.h"

namespace ninefold::testing {
namespace {

using OfferTest = SessionTest;

TEST_F(OfferTest, NewGameOffersThreeBlocksInSlotOrderFromTheLowBands) {
  ASSERT_NE(launch(), nullptr);
  ASSERT_EQ(game->currentGivenBlocks.size(), 3u);
  const rules::BlockClassLists lists;
  const std::string record = prefs->getString("GamePlayBlocks", "NA");
  const rules::RestoredOffer back = rules::GenerateAllBlocksAlongContinue(record, 44);
  ASSERT_EQ(back.blocks.size(), 3u);
  for (int slot = 0; slot < 3; ++slot) {
    PieceManager* pm = trayPiece(slot);
    ASSERT_NE(pm, nullptr) << slot;
    EXPECT_EQ(trayBlock(slot)->anchoredPosition, rules::traySlotPosition(slot));
    EXPECT_EQ(back.blocks[static_cast<size_t>(slot)].templateIndex, pm->pieceId);
    EXPECT_EQ(back.blocks[static_cast<size_t>(slot)].colorCode, pm->colorCode);
    // Below 400 points no extreme block is drawn.
    auto cls = lists.classOfNumber(pm->pieceId + 1);
    ASSERT_TRUE(cls.has_value());
    EXPECT_NE(*cls, rules::BlockClass::Extreme);
  }
}

TEST_F(OfferTest, FirstTutorialStepOffersTheSingleSquareInTheMiddle) {
  prefsOnDisk().setInt("HelpShow", 0);
  launch();
  ASSERT_EQ(game->currentGivenBlocks.size(), 1u);
  ASSERT_NE(trayPiece(1), nullptr);
  EXPECT_EQ(trayPiece(1)->pieceId, 12);
  EXPECT_EQ(prefs->getInt("HelpShow", -1), 1);
}

}  // namespace
}  // namespace ninefold::testing

namespace ninefold::testing {
namespace {

using DropTest = SessionTest;

// Single squares everywhere make placements independent of the random draw.
const char* kThreeSquares = "12-101,12-102,12-103";

TEST_F(DropTest, DropThroughThePointerFillsTheCellScoresAndMarksItsOwnEntry) {
  writeSavedGame(rules::BoardGrid{}, rules::BoardGrid{}, kThreeSquares);
  launch({.isContinue = true});
  ASSERT_EQ(game->currentGivenBlocks.size(), 3u);
  ASSERT_TRUE(place(1, 4, 4));
  EXPECT_TRUE(cell(4, 4)->isPlacedTag());
  EXPECT_EQ(cell(4, 4)->grassCounts, 2);  // colour code 102
  EXPECT_EQ(placedCount(), 1);
  EXPECT_EQ(game->totalScore, 1);
  EXPECT_EQ(game->pickObjRectTrans.get(), nullptr);
  EXPECT_EQ(game->currentGivenBlocks.size(), 2u);
  // The middle entry, not the first one holding the same template.
  EXPECT_EQ(prefs->getString("GamePlayBlocks", ""), "12-101,NA-102,12-103");
}

// The session's state value is what the board shows: the drop, its points and the level-up
// meter's step are in it.
TEST_F(DropTest, TheGameStateHoldsTheBoardTheCellsShowAndTheScore) {
  writeSavedGame(rules::BoardGrid{}, rules::BoardGrid{}, kThreeSquares);
  launch({.isContinue = true});
  ASSERT_TRUE(place(1, 4, 4));
  const rules::GameState& state = game->gameState();
  ASSERT_NE(state.square(), nullptr);
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) EXPECT_EQ(state.square()->at({r, c}).placedTag(), cell(r, c)->isPlacedTag()) << r << c;
  EXPECT_EQ(state.square()->at({4, 4}).grassCounts, 2);
  EXPECT_EQ(state.totalScore, 1);
  // The drop stepped the level-up meter, which is stored as it stands in the state.
  EXPECT_TRUE(state.levelUpEnabled);
  EXPECT_GT(state.levelUp.LevelUpProgress, 0.f);
  EXPECT_FLOAT_EQ(state.levelUp.LevelUpProgress, prefs->getFloat("LevelUpProgress", -1.f));
}

// The tray nodes show the state's tray: the same blocks in the same slots, and the record the
// state keeps is the one stored, through drops and the offer dealt when the tray empties.
TEST_F(DropTest, TheTrayNodesShowTheStatesTrayAndItsRecordIsStored) {
  writeSavedGame(rules::BoardGrid{}, rules::BoardGrid{}, kThreeSquares);
  launch({.isContinue = true});
  const auto trayMatches = [this](const char* when) {
    const rules::GameState& state = game->gameState();
    ASSERT_EQ(state.tray.size(), game->currentGivenBlocks.size()) << when;
    for (size_t i = 0; i < state.tray.size(); ++i) {
      const PieceManager* pm = game->currentGivenBlocks[i].get()->getComponent<PieceManager>();
      EXPECT_EQ(pm->placePos, state.tray[i].offered.slot) << when << " " << i;
      EXPECT_EQ(pm->pieceId, state.tray[i].offered.templateIndex) << when << " " << i;
      EXPECT_EQ(pm->colorCode, state.tray[i].offered.colorCode) << when << " " << i;
      EXPECT_EQ(pm->piceseDetails, state.tray[i].shape) << when << " " << i;
    }
    EXPECT_EQ(state.offerRecord, prefs->getString("GamePlayBlocks", "")) << when;
  };
  trayMatches("continued");
  EXPECT_EQ(game->gameState().offerRecord, kThreeSquares);
  ASSERT_TRUE(place(2, 0, 0));
  trayMatches("one dropped");
  EXPECT_EQ(game->gameState().offerRecord, "12-101,12-102,NA-103");
  wait(0.6);
  ASSERT_TRUE(place(0, 8, 8));
  wait(0.6);
  ASSERT_TRUE(place(1, 4, 4));
  wait(0.6);
  ASSERT_EQ(game->gameState().tray.size(), 3u) << "the emptied tray is dealt anew";
  trayMatches("dealt anew");
  // A board reset takes the tray with it, from the state as from the screen.
  game->ResetGrid();
  EXPECT_TRUE(game->gameState().tray.empty());
  EXPECT_TRUE(game->currentGivenBlocks.empty());
}

// A clear's points are owed from the drop until its floating score lands: the score shown
// takes them only then, while the stored score counts them from the drop on.
TEST_F(DropTest, AClearsPointsAreOwedUntilTheirFloatingScoreLands) {
  // Row 0 (the picture's last line) full but for its last cell.
  const rules::BoardGrid row = gridFromPicture({".........", ".........", ".........", ".........", ".........",
                                            ".........", ".........", ".........", "########."});
  writeSavedGame(row, row, kThreeSquares, false, 50);
  launch({.isContinue = true});
  ASSERT_TRUE(place(0, 0, 8));
  EXPECT_EQ(game->gameState().owedPoints, 18);
  EXPECT_EQ(game->totalScore, 50);
  EXPECT_EQ(prefs->getInt("CurrentScore", -1), 68);
  wait(2.0);
  EXPECT_EQ(game->gameState().owedPoints, 0);
  EXPECT_EQ(game->totalScore, 68);
  EXPECT_EQ(prefs->getInt("CurrentScore", -1), 68);
}

TEST_F(DropTest, ReleaseWithoutAFitFliesTheBlockBackAndChangesNothing) {
  writeSavedGame(rules::BoardGrid{}, rules::BoardGrid{}, kThreeSquares);
  launch({.isContinue = true});
  nf::Node* block = trayBlock(0);
  const nf::Vec3 trayScale = block->localScale;
  nf::Node* b = trayBlock(0);
  const nf::Vec2 start = pressPointOf(*b);
  router->down(start);
  frames(1);
  ASSERT_NE(game->pickObjRectTrans.get(), nullptr);
  EXPECT_EQ(block->localScale, (nf::Vec3{0, 0, 0}));
  // Up beside the board, in the top bar.
  for (int i = 1; i <= 10; ++i) {
    router->move(start + nf::Vec2{0, -120.f * i});
    frames(1);
  }
  router->up(start + nf::Vec2{0, -1200});
  frames(1);
  EXPECT_EQ(placedCount(), 0);
  EXPECT_EQ(game->totalScore, 0);
  wait(0.3);
  EXPECT_EQ(game->pickObjRectTrans.get(), nullptr);
  EXPECT_EQ(block->localScale, trayScale);
  EXPECT_EQ(game->currentGivenBlocks.size(), 3u);
  EXPECT_EQ(prefs->getString("GamePlayBlocks", ""), kThreeSquares);
}

TEST_F(DropTest, MovingAwayFromTheFitForgetsItSoTheReleaseIsRefused) {
  writeSavedGame(rules::BoardGrid{}, rules::BoardGrid{}, kThreeSquares);
  launch({.isContinue = true});
  ASSERT_TRUE(dragTo(2, 4, 4));
  ASSERT_EQ(game->allCollided_Temp.size(), 1u);
  // Far from the board: the fit is dropped.
  router->move({540, 200});
  frames(2);
  EXPECT_TRUE(game->allCollided_Temp.empty());
  router->up({540, 200});
  frames(1);
  wait(0.3);
  EXPECT_EQ(placedCount(), 0);
}

// The preview of the line a held block completes stays lit while the finger wanders off the
// fit and back to the same cells (the square board's highlight is a layer of its own).
TEST_F(DropTest, TheLinePreviewStaysWithABlockThatWandersBack) {
  rules::BoardGrid blocks{}, colors{};
  for (int c = 0; c < 9; ++c)
    if (c != 4) blocks[4][static_cast<size_t>(c)] = 1, colors[4][static_cast<size_t>(c)] = 3;
  writeSavedGame(blocks, colors, kThreeSquares);
  launch({.isContinue = true});
  auto lit = [&] {
    int n = 0;
    for (const auto& h : board()->listOfPieces)
      if (const Piece* p = h.get()) n += p->layer(kHoveredLayer)->activeSelf();
    return n;
  };
  auto fitShown = [&] { return cell(4, 4)->layer(kSquareHighlighter)->activeSelf(); };
  ASSERT_TRUE(dragTo(1, 4, 4));
  EXPECT_EQ(lit(), 8) << "the eight squares of the row";
  EXPECT_TRUE(fitShown());
  const float pitch = screenCentreOf(*cell(5, 4)->node()).y - screenCentreOf(*cell(4, 4)->node()).y;
  const nf::Vec2 held = heldPointer();
  // Half a cell down: the square touches two cells, so no fit, and the last one is kept.
  router->move(held + nf::Vec2{0, 0.5f * pitch});
  frames(2);
  EXPECT_EQ(game->allcollidePiceList.size(), 2u) << "between two cells";
  EXPECT_EQ(game->allCollided_Temp.size(), 1u);
  router->move(held);
  frames(4);
  ASSERT_EQ(game->allCollided_Temp.size(), 1u);
  EXPECT_EQ(lit(), 8);
  EXPECT_TRUE(fitShown());
  releasePointer();
}

struct SaveCase {
  const char* name;
  int helpShow;
  bool saved;
};

class SaveAfterDropTest : public SessionTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveAfterDropTest, SavesAfterEveryDropOnlyOnceTheTutorialIsOver) {
  const SaveCase& c = GetParam();
  prefsOnDisk().setInt("HelpShow", c.helpShow);
  launch();
  const size_t offered = game->currentGivenBlocks.size();
  ASSERT_NE(trayPiece(1), nullptr);
  // The middle block with its first square on the centre: on the empty board it fits, and on
  // the tutorial's board the centre is the one cell open.
  ASSERT_TRUE(place(1, 4, 4));
  ASSERT_EQ(game->currentGivenBlocks.size(), offered - 1);
  EXPECT_EQ(prefs->getInt("GameStatus", 0), c.saved ? 1 : 0);
  const ProgressRead saved = savedBoard();
  if (c.saved) {
    ASSERT_TRUE(saved.ok());
    int occupied = 0;
    for (const auto& row : saved.grids.blocks)
      for (int v : row) occupied += v;
    EXPECT_EQ(occupied, placedCount());
    EXPECT_EQ(prefs->getInt("CurrentScore", -1), game->totalScore);
  } else {
    EXPECT_FALSE(saved.ok() && saved.grids.blocks[4][4] != 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Tutorial, SaveAfterDropTest,
                         ::testing::Values(SaveCase{"Over", 3, true}, SaveCase{"FirstStep", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DropTest, ContinueRestoresBoardOfferAndScore) {
  launch();
  ASSERT_TRUE(place(0, 4, 4));
  const int score = game->totalScore;
  std::vector<std::pair<int, int>> tray;
  for (int slot = 0; slot < 3; ++slot)
    if (PieceManager* pm = trayPiece(slot)) tray.push_back({pm->pieceId, pm->colorCode});
  std::vector<bool> placed;
  for (const auto& h : board()->listOfPieces) placed.push_back(h->isPlacedTag());
  kill();
  launch({.isContinue = true});
  EXPECT_EQ(game->totalScore, score);
  std::vector<std::pair<int, int>> trayAfter;
  for (int slot = 0; slot < 3; ++slot)
    if (PieceManager* pm = trayPiece(slot)) trayAfter.push_back({pm->pieceId, pm->colorCode});
  EXPECT_EQ(trayAfter, tray);
  std::vector<bool> placedAfter;
  for (const auto& h : board()->listOfPieces) placedAfter.push_back(h->isPlacedTag());
  EXPECT_EQ(placedAfter, placed);
}

}  // namespace
}  // namespace ninefold::testing
