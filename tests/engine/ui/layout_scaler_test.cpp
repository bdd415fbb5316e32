// The canvas scaler and anchored rects on phones and a tablet, and the renderer's one-pass layout
// agreeing with the scene's own layout.
#include <gtest/gtest.h>

#include "engine/scene/Layout.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiTree.h"

using namespace nf;

// Compares layout results with values worked out by hand or by a second route, without drawing
// anything. The first test asks the scaler alone for a scale; the others apply it to a world
// first, since the scale and the screen size come from there, then place nodes and read their
// rectangles. The last one builds frames from the root downwards and holds them against the
// transform that the scene layout computes for each node.
TEST(CanvasScaler, ScaleFollowsWidthHeightOrTheirLogMix) {
  struct Case {
    Vec2 screen;
    float match, scale;
  };
  // Expected scales are relative to 1080 by 1920: match 0 divides the widths, match 1 the heights.
  // For 1536 by 2048 that gives about 1.422 and 1.067, and halfway about 1.232, where a plain
  // average would give 1.244.
  const Case cases[] = {
      {{1080, 1920}, 0, 1},          {{1080, 1920}, 1, 1},
      {{720, 1280}, 0, 720 / 1080.f}, {{720, 1280}, 1, 1280 / 1920.f},
      {{1440, 3200}, 0, 1440 / 1080.f}, {{1440, 3200}, 1, 3200 / 1920.f},
      // Tablet 4:3: mixing halfway is the geometric mean of the two scales.
      {{1536, 2048}, 0, 1536 / 1080.f}, {{1536, 2048}, 1, 2048 / 1920.f},
      {{1536, 2048}, 0.5f, std::sqrt(1536 / 1080.f * 2048 / 1920.f)},
  };
  for (const Case& c : cases) {
    CanvasScaler s;
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.scaleFor(c.screen), c.scale, 1e-4) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST(CanvasScaler, AnchoredRectsOnEveryScreen) {
  // Canvas units for a node anchored at the top-right, one stretched along the bottom with
  // margins, and one centred; screen pixels expected from the chosen scale.
  struct Case {
    Vec2 screen;
    float match;
  };
  const Case cases[] = {{{1080, 1920}, 0}, {{720, 1280}, 0}, {{1440, 3200}, 0}, {{1536, 2048}, 0}, {{1536, 2048}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
    World world;
    CanvasScaler sc;
    sc.matchWidthOrHeight = c.match;
    sc.apply(world, c.screen, {}, 420);
    float k = world.screen().canvasScale;
    // Canvas size is the screen divided by the scale: 720 by 1280 at match 0 has k = 2/3, so the
    // canvas is 1080 by 1920 units.
    Vec2 canvas{c.screen.x / k, c.screen.y / k};

    Node* corner = world.root().createChild("corner");
    corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
    corner->sizeDelta = {200, 100};
    corner->anchoredPosition = {-40, -40};
    Node* bar = world.root().createChild("bar");
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};
    // Across stretched anchors the size is added to the parent's width, so -80 with a centred
    // pivot leaves 40 units free on each side.
    bar->sizeDelta = {-80, 150};
    bar->anchoredPosition = {0, 60};
    Node* mid = world.root().createChild("mid");
    mid->sizeDelta = {960, 960};

    struct Expect {
      Node* n;
      Rect px;
    };
    // Anchored positions count upwards and screen pixels downwards. The corner's left edge is 40 +
    // 200 = 240 units from the right; the bar's top is 60 + 150 = 210 units above the bottom. At k
    // = 2/3 on a 720 wide screen the corner starts at x = 720 - 160 = 560.
    const Expect ex[] = {
        {corner, {c.screen.x - 240 * k, 40 * k, 200 * k, 100 * k}},
        {bar, {40 * k, c.screen.y - 210 * k, (canvas.x - 80) * k, 150 * k}},
        {mid, {c.screen.x / 2 - 480 * k, c.screen.y / 2 - 480 * k, 960 * k, 960 * k}},
    };
    for (const Expect& e : ex) {
      Rect r = layout::screenRect(*e.n);
      EXPECT_NEAR(r.x, e.px.x, 0.01) << e.n->name();
      EXPECT_NEAR(r.y, e.px.y, 0.01) << e.n->name();
      EXPECT_NEAR(r.w, e.px.w, 0.01) << e.n->name();
      EXPECT_NEAR(r.h, e.px.h, 0.01) << e.n->name();
    }
  }
}

TEST(CanvasScaler, SafeAreaFitterCoversTheSafeArea) {
  World world;
  CanvasScaler{}.apply(world, {1080, 2400}, {0, 120, 1080, 2200}, 420);
  Node* safe = world.root().createChild("SafeArea");
  safe->addComponent<SafeAreaFitter>();
  // No world step runs before this read, so the fit must already be in effect.
  Rect r = layout::screenRect(*safe);
  EXPECT_NEAR(r.y, 120, 0.01);
  EXPECT_NEAR(r.h, 2200, 0.01);
  // Rotating the device (a new safe area) refits at once.
  CanvasScaler{}.apply(world, {2400, 1080}, {100, 0, 2200, 1080}, 420);
  r = layout::screenRect(*safe);
  EXPECT_NEAR(r.x, 100, 0.01);
  EXPECT_NEAR(r.w, 2200, 0.01);
}

TEST(UiTree, OnePassLayoutMatchesTheSceneLayout) {
  World world;
  CanvasScaler{}.apply(world, {720, 1280}, {}, 420);
  Node* a = world.root().createChild("a");
  a->anchorMin = {0.1f, 0.2f};
  a->anchorMax = {0.9f, 0.6f};
  a->pivot = {0.3f, 0.7f};
  a->anchoredPosition = {12, -30};
  a->sizeDelta = {-20, 40};
  // The rotation here and the uneven scale on the child make the order of transforms matter; with
  // plain offsets a wrong order could still agree.
  a->rotationZ = 15;
  Node* b = a->createChild("b");
  b->anchorMin = b->anchorMax = {1, 0};
  b->localScale = {0.5f, 2, 1};
  b->anchoredPosition = {-5, 7};
  // The child's frame is derived from its parent's, so frames have to be made from the root down.
  NodeFrame fa = childFrame(rootFrame(world, world.root()), *a);
  NodeFrame fb = childFrame(fa, *b);
  for (auto [n, f] : {std::pair<Node*, NodeFrame>{a, fa}, {b, fb}}) {
    Affine t = layout::localToScreen(*n);
    EXPECT_NEAR(f.toScreen.a, t.a, 1e-4);
    EXPECT_NEAR(f.toScreen.c, t.c, 1e-4);
    EXPECT_NEAR(f.toScreen.tx, t.tx, 1e-3);
    EXPECT_NEAR(f.toScreen.ty, t.ty, 1e-3);
    EXPECT_EQ(f.localRect, layout::localRect(*n));
  }
}
