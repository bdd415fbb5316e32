// Tweens stepped through the world's frame loop: timing, loops, sequences, kills and builders.
#include <gtest/gtest.h>

#include "engine/scene/Layout.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"

using namespace nf;

namespace {
struct Tweening : ::testing::Test {
  World world;
  Node* node = nullptr;
  void SetUp() override { node = world.root().createChild("n"); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(0.1);
  }
};
}  // namespace

TEST_F(Tweening, SmokeScale) {
  bool done = false;
  Tween::scale(node, 2.f, 0.5f).setEase(Ease::Linear).onComplete([&] { done = true; });
  frames(1);
  EXPECT_NEAR(node->localScale.x, 1.2f, 1e-5);
  frames(4);
  EXPECT_EQ(node->localScale, (Vec3{2, 2, 2}));
  EXPECT_TRUE(done);
}
