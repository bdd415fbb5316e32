// The screen renderer keeps the graphics that stand still as recorded drawings and replays
// them, the still bottom of the drawing order flattened into one composite; through a drag that
// turns the line preview on and off, a drop that clears a row and a column, the clear animation
// and a resize, every frame must be the same bytes as drawing everything.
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
      if (renderer->compositeMembers() > 0) ++comparedFlat;
      const nf::ImageDiff d = nf::compareImages(renderer->framebuffer(), reference->framebuffer(), 0);
      if (d.pixelsOver > 0) ++framesDiffering;
    });
  }
  void TearDown() override {
    if (world) world->removeSystem(compareSystem);
    reference.reset();
    SessionTest::TearDown();
  }
  // What the renderer's composite holds when it holds everything on screen.
  size_t graphicsOnScreen() {
    std::vector<nf::UiItem> items;
    nf::collectUi(*world, items);
    return items.size();
  }
  std::unique_ptr<nf::ScreenRenderer> reference;
  int compareSystem = 0;
  int compared = 0, comparedFlat = 0, framesDiffering = 0;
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
  EXPECT_EQ(renderer->compositeMembers(), graphicsOnScreen()) << "the still screen is laid as one composite";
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
  wait(1.0);
  EXPECT_EQ(renderer->compositeMembers(), graphicsOnScreen()) << "flattened again once the board stands still";
  EXPECT_GT(compared, 200);
  EXPECT_GT(comparedFlat, 100);
  EXPECT_EQ(framesDiffering, 0);
}

TEST_F(KeptDrawings, AResizedScreenIsFlattenedAgain) {
  fonts = &testFonts();
  launch();
  attachReference();
  wait(1.0);
  ASSERT_GT(renderer->compositeMembers(), 0u);
  for (nf::Vec2 size : {nf::Vec2{1080, 1500}, nf::Vec2{900, 1920}}) {
    world->setScreen({size, 1, {0, 0, size.x, size.y}, 420});
    frames(1);
    EXPECT_EQ(renderer->compositeMembers(), 0u) << "the composite of the old size is not laid";
    wait(1.0);
    EXPECT_EQ(renderer->compositeMembers(), graphicsOnScreen()) << size.x << " x " << size.y;
  }
  EXPECT_EQ(framesDiffering, 0);
}

}  // namespace
}  // namespace ninefold::testing
