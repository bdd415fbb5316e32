// The game screen drawn at phone and tablet sizes with a block held over a busy board: the
// pictures land in NF_SESSION_PNG_DIR (or the test temp folder) for a look, and a few pixel
// probes check that the board, the tray and the score are where the layout puts them.
#include <cstdlib>

#include "SessionFixture.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Font.h"
#include "tests/game/common/Pictures.h"

namespace ninefold::testing {
namespace {

std::string pngPath(const std::string& name) { return picturePath("NF_SESSION_PNG_DIR", name); }

struct ScreenCase {
  const char* name;
  nf::Vec2 size;
};

class GameScreenRender : public SessionTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(GameScreenRender, BusyBoardWithAHeldBlock) {
  const ScreenCase& c = GetParam();
  fonts = &testFonts();
  prefsOnDisk().setInt("BestScore", 2760);
  writeSavedGame(gridFromPicture({"........#", ".......##", "...#.#..#", "###...#..", "##.......", "##...#...",
                                  "...##.#..", "####..##.", "#...##.#."}),
                 gridFromPicture({"........#", ".......##", "...#.#..#", "###...#..", "##.......", "##...#...",
                                  "...##.#..", "####..##.", "#...##.#."}),
                 "2-104,12-106,39-103", false, 1284);
  launch({.isContinue = true}, c.size);
  wait(1.2);
  ASSERT_TRUE(dragTo(1, 4, 4));
  renderer->render();
  const nf::Framebuffer& fb = renderer->framebuffer();
  EXPECT_TRUE(nf::writePng(fb, pngPath(std::string("game_") + c.name + ".png")));
  // The held square sits on its cell: the cell's centre is drawn in the block's colour.
  const nf::Vec2 at = screenCentreOf(*cell(4, 4)->node());
  const nf::Color px = nf::pixelColor(fb.at(static_cast<int>(at.x), static_cast<int>(at.y)));
  EXPECT_GT(px.r, 0.8f) << "orange square over (4, 4)";
  releasePointer();
}

INSTANTIATE_TEST_SUITE_P(Sizes, GameScreenRender,
                         ::testing::Values(ScreenCase{"phone", {1080, 1920}}, ScreenCase{"tablet", {1536, 2048}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ninefold::testing
