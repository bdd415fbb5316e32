// Anchored rect layout and camera conversions over several screen sizes.
#include <gtest/gtest.h>

#include "engine/scene/Layout.h"
#include "engine/scene/World.h"

using namespace nf;

TEST(Layout, AnchoredRectsOnScreen) {
  struct Case {
    float w, h, scale;
  };
  // The canvas scale is the scaler's choice; here: follow the width of a 1080 reference.
  for (Case s : {Case{1080, 1920, 1}, Case{720, 1280, 720.f / 1080}, Case{1440, 3200, 1440.f / 1080}, Case{1536, 2048, 1536.f / 1080}}) {
    SCOPED_TRACE(s.w);
    World world;
    world.setScreen({{s.w, s.h}, s.scale, {0, 0, s.w, s.h}, 420});
    Node* full = world.root().createChild("full");
    full->stretchToParent();
    EXPECT_EQ(layout::screenRect(*full), (Rect{0, 0, s.w, s.h}));
    // 200 x 100 box anchored at the top-right corner, 10 units in from both edges.
    Node* box = full->createChild("box");
    box->anchorMin = box->anchorMax = {1, 1};
    box->pivot = {1, 1};
    box->sizeDelta = {200, 100};
    box->anchoredPosition = {-10, -10};
    Rect r = layout::screenRect(*box);
    EXPECT_NEAR(r.x, s.w - 210 * s.scale, 0.01);
    EXPECT_NEAR(r.y, 10 * s.scale, 0.01);
    EXPECT_NEAR(r.w, 200 * s.scale, 0.01);
    // Scaled child at the centre of the box keeps its centre.
    Node* dot = box->createChild("dot");
    dot->sizeDelta = {50, 50};
    dot->localScale = {2, 2, 1};
    Rect d = layout::screenRect(*dot);
    EXPECT_NEAR(d.w, 100 * s.scale, 0.01);
    EXPECT_NEAR(d.center().x, r.center().x, 0.01);
    EXPECT_NEAR(d.center().y, r.center().y, 0.01);
  }
}

TEST(Layout, WorldPositionsUseTenUnitsOfScreenHeight) {
  World world;
  world.setScreen({{1080, 1920}, 1, {0, 0, 1080, 1920}, 420});
  Node* a = world.root().createChild("a");
  a->anchoredPosition = {0, 192};  // one world unit above the centre
  Vec3 p = layout::worldPosition(*a);
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, 1, 1e-4);
  Node* b = a->createChild("b");
  b->localScale = {0.5f, 0.5f, 1};
  layout::setWorldPosition(*b, {1, 2, 0});
  Vec3 q = layout::worldPosition(*b);
  EXPECT_NEAR(q.x, 1, 1e-4);
  EXPECT_NEAR(q.y, 2, 1e-4);
  Vec2 s = layout::worldToScreen(world, {1, 2, 0});
  Vec3 back = layout::screenToWorld(world, s);
  EXPECT_NEAR(back.x, 1, 1e-4);
  EXPECT_NEAR(back.y, 2, 1e-4);
  // Reparenting with keepWorld keeps the screen place.
  Node* other = world.root().createChild("other");
  other->anchoredPosition = {300, -400};
  other->localScale = {2, 2, 1};
  b->setParent(other, true);
  Vec3 r = layout::worldPosition(*b);
  EXPECT_NEAR(r.x, 1, 1e-3);
  EXPECT_NEAR(r.y, 2, 1e-3);
  EXPECT_NEAR(b->localScale.x, 0.25f, 1e-4);
}
