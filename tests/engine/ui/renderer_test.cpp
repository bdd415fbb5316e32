// The scene renderer's dirty rectangles: idle frames draw nothing, small changes redraw small
// areas, and whatever is redrawn matches a full redraw pixel for pixel.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SortOrder.h"

using namespace nf;
using nf::testing::UiFixture;

namespace {
struct RendererTest : UiFixture {
  std::vector<Node*> tiles;
  RendererTest() {
    Node* bg = world.root().createChild("bg");
    bg->stretchToParent();
    auto* img = bg->addComponent<Image>(Color::hex(0x1c2235));
    img->gradient = {true, {1.2f, 1.2f, 1.3f, 1}, {0.8f, 0.8f, 0.8f, 1}};
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c)
        tiles.push_back(tile(*bg, "t", {-400.f + c * 200, -400.f + r * 200}, {170, 170}, Color::hex(0x6fd1ff)));
    Node* label = bg->createChild("label");
    label->sizeDelta = {800, 120};
    label->anchoredPosition = {0, 700};
    label->addComponent<Text>("Ninefold 1,284", 90.f);
  }
  // The frame on screen must equal what a renderer drawing everything would make.
  void expectMatchesFullRedraw() {
    Bitmap incremental = renderer->framebuffer();
    renderer->invalidate();
    renderer->render();
    ImageDiff d = compareImages(incremental, renderer->framebuffer(), 0);
    EXPECT_EQ(d.pixelsOver, 0) << "max delta " << d.maxChannelDelta;
  }
  long tileArea() const { return long(170 * 0.5f + 40) * long(170 * 0.5f + 40); }
};
}  // namespace

TEST_F(RendererTest, IdleFrameDrawsNothing) {
  frame();
  EXPECT_TRUE(renderer->frameChanged());
  EXPECT_GT(renderer->pixelsDrawn(), 540L * 960L / 2);
  frame();
  EXPECT_FALSE(renderer->frameChanged());
  EXPECT_EQ(renderer->pixelsDrawn(), 0);
  EXPECT_TRUE(renderer->dirtyRects().empty());
}

TEST_F(RendererTest, ChangesRedrawOnlyTheirAreaAndMatchAFullRedraw) {
  struct Change {
    const char* what;
    void (*apply)(RendererTest& t);
    long maxArea;  // in tile areas
  };
  const Change changes[] = {
      {"move one tile", [](RendererTest& t) { t.tiles[7]->anchoredPosition.x += 20; }, 3},
      {"recolour one tile", [](RendererTest& t) { t.tiles[3]->getComponent<Image>()->color = Color::hex(0xff6b81); }, 2},
      {"hide one tile", [](RendererTest& t) { t.tiles[12]->setActive(false); }, 2},
      {"destroy one tile",
       [](RendererTest& t) {
         t.tiles[13]->destroy();
         t.frame();  // still drawn in the frame it was destroyed in, gone from the next
       },
       2},
      {"raise one tile above its neighbours",
       [](RendererTest& t) {
         t.tiles[1]->anchoredPosition.x += 100;
         t.tiles[1]->setAsLastSibling();
       },
       6},
      {"ring border width", [](RendererTest& t) { t.tiles[20]->getComponent<Image>()->borderWidth = 12; }, 2},
      {"lift onto a sort layer", [](RendererTest& t) { t.tiles[6]->addComponent<SortOrder>(5); }, 2},
  };
  frame();
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    Bitmap before = renderer->framebuffer();
    c.apply(*this);
    frame();
    // Nothing outside the dirty rectangles changed.
    const Bitmap& f = renderer->framebuffer();
    long outside = 0;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) {
        bool in = false;
        for (auto& r : renderer->dirtyRects()) in = in || (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1);
        if (!in && f.at(x, y) != before.at(x, y)) ++outside;
      }
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(renderer->frameChanged());
    long area = 0;
    for (auto& r : renderer->dirtyRects()) area += long(r.x1 - r.x0) * long(r.y1 - r.y0);
    EXPECT_GT(area, 0);
    EXPECT_LE(area, c.maxArea * tileArea());
    expectMatchesFullRedraw();
    frame();
    EXPECT_EQ(renderer->pixelsDrawn(), 0);
  }
}

TEST_F(UiFixture, MasksClipChildrenAndResizeRedrawsEverything) {
  Node* win = world.root().createChild("win");
  win->sizeDelta = {300, 300};
  win->addComponent<Image>(Color::hex(0x2a3150), Sprite::rounded(40));
  win->addComponent<Mask>();
  tile(*win, "big", {150, 150}, {300, 300}, Color::hex(0xffd54a));
  frame();
  // The child sticks out at the top-right (canvas scale 0.5: the window spans 195..345 x
  // 405..555, the tile 270..420 x 330..480); nothing of it is drawn outside the window.
  auto red = [&](int x, int y) { return pixelColor(renderer->framebuffer().at(x, y)).r; };
  EXPECT_LT(red(400, 350), 0.2f);
  EXPECT_GT(red(300, 440), 0.8f);
  // The rounded corner of the mask clips too.
  EXPECT_LT(red(343, 407), 0.2f);
  CanvasScaler{}.apply(world, {600, 800}, {}, 420);
  frame();
  EXPECT_EQ(renderer->framebuffer().width, 600);
  ASSERT_EQ(renderer->dirtyRects().size(), 1u);
  EXPECT_EQ(renderer->dirtyRects()[0], (PixelRect{0, 0, 600, 800}));
}

// The still screen is laid from one flattened composite; whatever changes under it (a graphic's
// look, the drawing order alone, the clear colour, the screen's size with every graphic where it
// was), each frame stays the bytes of a renderer that draws everything.
TEST_F(UiFixture, TheFlattenedStillScreenFollowsWhatChangesUnderIt) {
  ScreenRenderer reference(world, &nf::testing::testFonts());
  reference.keepStillGraphics = false;
  // Tiles held at the top left: a taller screen leaves each one where it was.
  std::vector<Node*> tiles;
  for (int i = 0; i < 6; ++i) {
    tiles.push_back(tile(world.root(), "t", {90.f + float(i % 3) * 190, -90.f - float(i / 3) * 190}, {170, 170},
                         Color::hex(0x6fd1ff)));
    tiles.back()->setAnchors({0, 1}, {0, 1});
  }
  // One more over the first, half covering it.
  tiles.push_back(tile(world.root(), "over", {130, -130}, {170, 170}, Color::hex(0xffd54a)));
  tiles.back()->setAnchors({0, 1}, {0, 1});
  struct Change {
    const char* what;
    void (*apply)(UiFixture& t, std::vector<Node*>& tiles, ScreenRenderer& reference);
  };
  const Change changes[] = {
      {"recolour a tile",
       [](UiFixture&, std::vector<Node*>& tiles, ScreenRenderer&) {
         tiles[1]->getComponent<Image>()->color = Color::hex(0xff6b81);
       }},
      {"the covered tile raised over the other, neither moved",
       [](UiFixture&, std::vector<Node*>& tiles, ScreenRenderer&) { tiles[0]->setAsLastSibling(); }},
      {"another clear colour",
       [](UiFixture& t, std::vector<Node*>&, ScreenRenderer& reference) {
         // Seen from the next full redraw on.
         t.renderer->clearColor = reference.clearColor = Color::hex(0x203050);
         t.renderer->invalidate();
         reference.invalidate();
       }},
      {"a taller screen",
       [](UiFixture& t, std::vector<Node*>&, ScreenRenderer&) { CanvasScaler{}.apply(t.world, {540, 1100}, {}, 420); }},
  };
  auto settle = [&] {
    for (int i = 0; i < 30; ++i) {
      frame();
      ASSERT_EQ(compareImages(renderer->framebuffer(), reference.framebuffer(), 0).pixelsOver, 0) << "frame " << i;
    }
    EXPECT_EQ(renderer->compositeMembers(), tiles.size());
  };
  settle();
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply(*this, tiles, reference);
    settle();
  }
}
