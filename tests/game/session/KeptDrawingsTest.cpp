// The screen renderer keeps the graphics that stand still as recorded drawings and replays
// them; through a drag that turns the line preview on and off, a drop that clears a row and a
// column, and the clear animation, every frame must be the same bytes as drawing everything.
#include "SessionFixture.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Font.h"
#include "tests/game/common/Pictures.h"

namespace ninefold::testing {
namespace {

class KeptDrawings : public SessionTest {
 protected:
  // A second renderer draws every graphic every time; a system after both compares them.
  void attachReference() {
    reference = std::make_unique<nf::ScreenRenderer>(*world, fonts);
    reference->keepStillGraphics = false;
    compareSystem = world->addSystem(nf::Phase::Render, [this](nf::World&) {
      ++compared;
      const nf::ImageDiff d = nf::compareImages(renderer->framebuffer(), reference->framebuffer(), 0);
      if (d.pixelsOver > 0) ++framesDiffering;
    });
  }
  void TearDown() override {
    if (world) world->removeSystem(compareSystem);
    reference.reset();
    SessionTest::TearDown();
  }
  std::unique_ptr<nf::ScreenRenderer> reference;
  int compareSystem = 0;
  int compared = 0, framesDiffering = 0;
};

TEST_F(KeptDrawings, EveryFrameMatchesDrawingEverything) {
  fonts = &testFonts();
  // Every cell filled but the diagonal: a single square over a hole previews its row and its
  // column, and dropped there clears both.
  std::vector<std::string> rows;
  for (int r = 0; r < 9; ++r) {
    std::string row(9, '#');
    row[static_cast<size_t>(r)] = '.';
    rows.push_back(row);
  }
  const rules::BoardGrid colors = gridFromPicture({"123456789", "234567891", "345678912", "456789123", "567891234",
                                               "678912345", "789123456", "891234567", "912345678"});
  writeSavedGame(gridFromPicture(rows), colors, "12-104,12-106,12-103", false, 40);
  launch({.isContinue = true});
  attachReference();
  wait(1.0);
  // Along row 4 over filled cells and the hole, then down onto the hole and let go.
  ASSERT_TRUE(dragTo(1, 4, 0));
  const nf::Vec2 pitch = screenCentreOf(*cell(4, 1)->node()) - screenCentreOf(*cell(4, 0)->node());
  nf::Vec2 p = heldPointer();
  for (int step = 0; step < 8 * 3; ++step) {
    p = p + pitch * (1.f / 3.f);
    router->move(p);
    frames(1);
  }
  EXPECT_TRUE(renderer->keptBytes() > 0) << "still graphics were kept";
  router->move(p - pitch * 4.f);
  frames(3);
  router->up(p - pitch * 4.f);
  wait(1.5);
  EXPECT_GT(game->totalScore, 40) << "the drop cleared its lines";
  EXPECT_GT(compared, 150);
  EXPECT_EQ(framesDiffering, 0);
}

}  // namespace
}  // namespace ninefold::testing
