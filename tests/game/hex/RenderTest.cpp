// The hex game screen drawn at phone and tablet sizes: a busy board with a block held where it
// would complete two lines (their preview in the block's colour), and the bomb's aim. The
// pictures land in NF_HEX_PNG_DIR (or the test temp folder) for a look; a few pixel probes
// check what the look promises.
#include <cstdlib>

#include "engine/render/Bitmap.h"
#include "engine/render/Font.h"
#include "tests/game/hex/HexFixture.h"
#include "tests/game/common/Pictures.h"

namespace ninefold::testing {
namespace {

std::string pngPath(const std::string& name) { return picturePath("NF_HEX_PNG_DIR", name); }

struct ScreenCase {
  const char* name;
  nf::Vec2 size;
};

class HexScreenRender : public HexSessionTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  nf::Color pixelAt(nf::Vec2 p) {
    return nf::pixelColor(renderer->framebuffer().at(static_cast<int>(p.x), static_cast<int>(p.y)));
  }
  // A board in play: squares of several colours, row 4 and the left cross of column 6 one
  // cell short at (4, 6).
  void busyBoard() {
    const int colours[] = {4, 6, 8, 9, 3, 2};
    int k = 0;
    auto put = [&](int r, int c) {
      Piece* p = hexCell(r, c);
      if (!p || p->isPlacedTag()) return;
      fillHexCell(r, c, colours[k++ % 6]);
    };
    for (int c = 0; c <= 8; ++c)
      if (c != 6) put(4, c);
    for (int r = 2; r <= 8; ++r)
      if (r != 4) put(r, 6);
    for (HexAxial p : std::vector<HexAxial>{{0, 0}, {0, 1}, {1, 0}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {6, 3}, {7, 4},
                                            {7, 7}, {8, 8}, {8, 7}, {5, 8}, {3, 4}, {1, 4}})
      put(p.row, p.col);
  }
};

TEST_P(HexScreenRender, AHeldBlockPreviewsTheLinesItWouldComplete) {
  const ScreenCase& c = GetParam();
  fonts = &testFonts();
  prefsOnDisk().setInt("BestScore", 2760);
  launchHex(c.size);
  wait(1.2);
  busyBoard();
  offerHex(14, 0, 107);  // the flower
  offerHex(9, 1, 108);
  offerHex(11, 2, 102);
  game->CheckForNextMove();
  // A single hex onto (4, 6) completes row 4 and column 6.
  offerHex(0, 1, 101);
  ASSERT_TRUE(dragToHex(1, 4, 6));
  renderer->render();
  EXPECT_TRUE(nf::writePng(renderer->framebuffer(), pngPath(std::string("hex_hold_") + c.name + ".png")));
  // Both lines are lit in the held block's pink, far from the block.
  for (HexAxial p : std::vector<HexAxial>{{4, 0}, {8, 6}}) {
    const nf::Color px = pixelAt(screenCentreOf(*hexCell(p.row, p.col)->node()));
    EXPECT_GT(px.r, 0.85f) << p.row << "," << p.col;
    EXPECT_LT(px.g, 0.6f) << p.row << "," << p.col;
  }
  // An empty cell stays dark.
  const nf::Color empty = pixelAt(screenCentreOf(*hexCell(5, 2)->node()));
  EXPECT_LT(empty.r + empty.g + empty.b, 0.8f);
  router->up(pointer);
  frames(1);
}

TEST_P(HexScreenRender, TheBombAimLightsItsArea) {
  const ScreenCase& c = GetParam();
  fonts = &testFonts();
  launchHex(c.size);
  wait(1.2);
  busyBoard();
  game->BombClick();
  router->down(cellPoint(3, 3));
  frames(1);
  wait(0.3);
  renderer->render();
  EXPECT_TRUE(nf::writePng(renderer->framebuffer(), pngPath(std::string("hex_bomb_") + c.name + ".png")));
  // An empty cell of the area glows warm; one outside it does not.
  const nf::Color inside = pixelAt(screenCentreOf(*hexCell(2, 3)->node()));
  const nf::Color outside = pixelAt(screenCentreOf(*hexCell(6, 2)->node()));
  EXPECT_GT(inside.r, inside.b + 0.1f);
  EXPECT_LT(outside.r, outside.b);
  router->up(cellPoint(3, 3) + nf::Vec2{0, 2000});
  frames(1);
}

TEST_P(HexScreenRender, TheFinishedBoardSitsInTheLevelCompleteDialog) {
  const ScreenCase& c = GetParam();
  fonts = &testFonts();
  prefsOnDisk().setInt("FirstLevelLoad", 0);
  launchHex(c.size);
  wait(1.2);
  busyBoard();
  for (const auto& h : hex()->listOfPieces)
    if (!h->isPlacedTag() && (h->rowId + h->colId) % 3 != 0) fillHexCell(h->rowId, h->colId);
  game->totalScore = 1840;
  game->CheckForNextMove();
  wait(4.0);
  ASSERT_EQ(topScreen(), "LevelCompleteDialog");
  renderer->render();
  EXPECT_TRUE(nf::writePng(renderer->framebuffer(), pngPath(std::string("hex_over_") + c.name + ".png")));
  // The board lies inside the screen, below the dialog's title.
  const nf::Rect r = nf::layout::screenRect(*hex()->node());
  EXPECT_GT(r.x, 0);
  EXPECT_LT(r.right(), c.size.x);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HexScreenRender,
                         ::testing::Values(ScreenCase{"phone", {1080, 1920}}, ScreenCase{"tablet", {1536, 2048}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ninefold::testing
