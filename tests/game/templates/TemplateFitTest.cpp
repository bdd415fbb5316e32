// Every authored block, square and hex, fits an empty board and no full one.
#include <gtest/gtest.h>

#include "game/Rules/HexFit.h"
#include "game/Rules/SquareFit.h"
#include "game/Templates/BlockTemplates.h"
#include "game/Templates/HexBlockTemplates.h"
#include "tests/game/rules_hex/HexFixtures.h"
#include "tests/game/rules_square/SquareFixtures.h"

namespace ninefold {
namespace {

// Runs each authored block through the fit test for its kind of board, once on an empty board and
// once on a full one. The empty board shows that no shape is too large to be placed, the full one
// that a placement needs free cells.
TEST(SquareFit, EveryTemplateFitsAnEmptyBoardAndNoFullOne) {
  using rules::testing::emptyBoard;
  using rules::testing::fullBoard;
  for (const auto& t : squareBlockTemplates()) {
    EXPECT_TRUE(rules::CheckForMultipleRowPices(emptyBoard(), t.piceseDetails)) << t.name;
    EXPECT_FALSE(rules::CheckForMultipleRowPices(fullBoard(), t.piceseDetails)) << t.name;
  }
}

TEST(HexFit, EveryTemplateFitsTheEmptyBoardAndNoneAFullOne) {
  HexBoard empty, full;
  // A new HexBoard has no occupied cells, so only this one needs preparing.
  test::occupyAll(full);
  for (const HexBlockTemplate& t : hexBlocks()) {
    EXPECT_TRUE(CheckForMultipleRowPices(empty, t.piceseDetails)) << t.name;
    EXPECT_FALSE(CheckForMultipleRowPices(full, t.piceseDetails)) << t.name;
  }
}

}  // namespace
}  // namespace ninefold
