// Widgets that change by themselves: UI tweens of colour, alpha, group alpha and fill, and
// particle bursts that live out their lifetime and clean up after themselves.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/UiTween.h"

using namespace nf;
using nf::testing::UiFixture;

TEST_F(UiFixture, UiTweensReachTheirTargetsAndDieWithTheirOwner) {
  Tweens::of(world);
  Node* n = world.root().createChild("panel");
  auto* img = n->addComponent<Image>(Color{1, 0, 0, 1});
  auto* grp = n->addComponent<CanvasGroup>();
  img->fillMethod = FillMethod::Radial360;
  UiTween::alpha(img, 0.25f, 0.3f);
  UiTween::groupAlpha(grp, 0, 0.3f);
  UiTween::fillAmount(img, 0.5f, 0.3f);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_FLOAT_EQ(img->color.a, 0.25f);
  EXPECT_FLOAT_EQ(img->color.r, 1);  // alpha tweens leave the colour alone
  EXPECT_FLOAT_EQ(grp->alpha, 0);
  EXPECT_FLOAT_EQ(img->fillAmount, 0.5f);
  bool completed = false;
  UiTween::color(img, Color{0, 1, 0, 1}, 1).onComplete([&] { completed = true; });
  frame();
  n->destroy();
  for (int i = 0; i < 90; ++i) frame();
  EXPECT_FALSE(completed);
}

TEST_F(UiFixture, ParticleBurstLivesOutItsLifetime) {
  Node* fx = world.root().createChild("fx");
  ParticleTemplate t;
  t.count = 40;
  t.lifetime = 0.5f;
  t.lifetimeJitter = 0;
  t.destroyWhenDone = true;
  auto* burst = fx->addComponent<ParticleBurst>(t);
  EXPECT_EQ(burst->liveCount(), 40u);  // plays when it becomes active
  frame();
  long firstFrame = renderer->pixelsDrawn();
  frame();
  EXPECT_TRUE(renderer->frameChanged());  // moving particles redraw every frame
  EXPECT_GT(firstFrame, 0);
  Handle<Node> h(fx);
  for (int i = 0; i < 40 && h; ++i) frame();
  EXPECT_FALSE(h);  // removed itself after the last particle died
  frame();
  frame();
  EXPECT_FALSE(renderer->frameChanged());
}
