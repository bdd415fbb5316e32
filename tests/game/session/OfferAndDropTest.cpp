// New offers, drops through the pointer, refused releases and the saves that follow them.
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
