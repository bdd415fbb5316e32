// End states of the animation helpers (the self-starting tween, the floating score, timed
// removal, the stepped spinner, the cut-out overlay) and the colour-blind symbols on tiles.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/RecordingDrawApi.h"
#include "engine/scene/Layout.h"
#include "engine/scene/World.h"
#include "engine/store/FileSystem.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Anim/CutoutMaskUI.h"
#include "game/Scripts/Anim/DestroyInTime.h"
#include "game/Scripts/Anim/ScoreAnim.h"
#include "game/Scripts/Anim/TweenController.h"
#include "game/SimpleLoading/Scripts/SimpleRotation.h"
#include "game/Templates/ColorBlindSymbols.h"

namespace ninefold::testing {
namespace {

class AnimTest : public ::testing::Test {
 protected:
  AnimTest() {
    saved_ = nf::Storage::current();
    nf::Storage::current().prefs = &prefs;
    nf::Tweens::of(world);
  }
  ~AnimTest() override {
    world.destroyImmediate(&world.root());
    nf::Storage::current() = saved_;
  }
  void seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) world.step(1.0 / 60);
  }
  nf::Node* node(const std::string& name) {
    nf::Node* n = world.root().createChild(name);
    n->sizeDelta = {100, 100};
    return n;
  }

  nf::MemoryFileSystem fs;
  nf::PreferenceStore prefs{fs, "/prefs"};
  nf::World world;

 private:
  nf::Storage saved_;
};

TEST_F(AnimTest, TweenControllerMovesAndComesBack) {
  struct Case {
    TweenType type;
    bool back;
  };
  for (const Case c : {Case{TweenType::MovementOneWay, false}, Case{TweenType::MovementTwoWay, true},
                       Case{TweenType::MovementTwoWayWithSequence, true},
                       Case{TweenType::MovementOneWayColorChange, false}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    nf::Node* n = node("Mover");
    auto* img = n->addComponent<nf::Image>(nf::Color{1, 1, 1, 1});
    const nf::Vec3 start = nf::layout::worldPosition(*n);
    auto* t = n->addComponent<TweenController>();
    t->_tweenType = c.type;
    t->_targetLocation = {start.x + 1, start.y + 2, 0};
    t->_moveDuration = 0.5f;
    t->_targetColor = {1, 0, 0, 1};
    t->_colorChangeDuration = 0.5f;
    seconds(0.55);
    const nf::Vec3 mid = nf::layout::worldPosition(*n);
    // Near the target at the end of the first move (a way back has just begun).
    EXPECT_GT(mid.y, start.y + 1.7f);
    seconds(1.0);
    const nf::Vec3 end = nf::layout::worldPosition(*n);
    EXPECT_NEAR(end.x, c.back ? start.x : start.x + 1, 1e-3);
    EXPECT_NEAR(end.y, c.back ? start.y : start.y + 2, 1e-3);
    if (c.type == TweenType::MovementOneWayColorChange) {
      EXPECT_FLOAT_EQ(img->color.g, 0);
    }
    world.destroyImmediate(n);
  }
}

TEST_F(AnimTest, TweenControllerAtTheOriginTargetStaysPut) {
  nf::Node* n = node("Still");
  n->anchoredPosition = {120, -40};
  const nf::Vec3 start = nf::layout::worldPosition(*n);
  n->addComponent<TweenController>()->_moveDuration = 0.2f;
  seconds(0.5);
  const nf::Vec3 end = nf::layout::worldPosition(*n);
  EXPECT_NEAR(end.x, start.x, 1e-4);
  EXPECT_NEAR(end.y, start.y, 1e-4);
}

TEST_F(AnimTest, TweenControllerScaleStepReachesItsMultiplier) {
  nf::Node* n = node("Grower");
  n->addComponent<nf::Image>();
  auto* t = n->addComponent<TweenController>();
  t->_tweenType = TweenType::MovementOneWayColorChangeAndScale;
  t->_moveDuration = 0.4f;
  t->_scaleMultiplier = 3;
  seconds(2);
  EXPECT_NEAR(n->localScale.x, 3, 1e-4);
  EXPECT_NEAR(n->localScale.y, 3, 1e-4);
}

TEST_F(AnimTest, ScoreLabelGrowsFadesInAndEndsItsBobAtTheTop) {
  nf::Node* n = node("Score");
  n->localScale = {0.2f, 0.2f, 1};
  auto* text = n->addComponent<nf::Text>("+120", 48, nf::Color{1, 1, 1, 0});
  n->addComponent<ScoreAnim>();
  seconds(2.1);
  EXPECT_NEAR(n->localScale.x, 1, 1e-4);
  EXPECT_FLOAT_EQ(text->alpha(), 1);
  // Five legs of 2 s: up, down, up, down, up.
  seconds(10.2);
  EXPECT_NEAR(nf::layout::worldPosition(*n).y, ScoreAnim::kBobHeight, 1e-3);
  EXPECT_FALSE(nf::Tween::isTweening(n));
}

TEST_F(AnimTest, DestroyInTimeRemovesItsNodeAfterItsTime) {
  nf::Node* n = node("Effect");
  n->setActive(false);
  n->addComponent<DestroyInTime>()->DestroyTime = 0.5f;
  seconds(1);  // inactive: not scheduled yet
  nf::Handle<nf::Node> h(n);
  n->setActive(true);
  seconds(0.45);
  EXPECT_NE(h.get(), nullptr);
  seconds(0.1);
  EXPECT_EQ(h.get(), nullptr);
}

TEST_F(AnimTest, SpinnerTurnsInSteps) {
  nf::Node* n = node("Spinner");
  auto* r = n->addComponent<SimpleRotation>();
  r->_mainIcon = nf::Handle<nf::Node>(n);
  world.step(1.0 / 60);  // starts
  std::set<float> angles;
  for (int i = 0; i < 30; ++i) {
    world.step(1.0 / 60);
    angles.insert(n->rotationZ);
  }
  // Half a second: ten steps of 36 degrees, so every angle seen is a multiple of 36.
  for (float a : angles) EXPECT_NEAR(std::fmod(std::fabs(a), 36.f), 0, 1e-3) << a;
  EXPECT_GE(angles.size(), 9u);
}

TEST_F(AnimTest, CutoutDrawsThroughAnInvertedMaskOfItsHole) {
  nf::Node* overlay = node("Overlay");
  overlay->stretchToParent();
  auto* cut = overlay->addComponent<CutoutMaskUI>();
  cut->color = {0, 0, 0, 0.7f};
  nf::Node* hole = node("Hole");
  hole->addComponent<nf::Image>(nf::Color{1, 1, 1, 1}, nf::Sprite::rounded(20));
  cut->hole = nf::Handle<nf::Node>(hole);
  nf::Rect r;
  float radius = 0;
  ASSERT_TRUE(cut->holeOnScreen(r, radius));
  EXPECT_GT(r.w, 0);
  EXPECT_GT(radius, 0);
  hole->setActive(false);
  EXPECT_FALSE(cut->holeOnScreen(r, radius));
}

TEST_F(AnimTest, ColourBlindSymbolsFollowTheSwitch) {
  std::set<std::string> looks;
  for (int i = 1; i <= 9; ++i) {
    auto sym = buildColorBlindSymbol(i, 90);
    ASSERT_NE(sym, nullptr);
    auto* img = sym->getComponent<nf::Image>();
    looks.insert(std::to_string(static_cast<int>(img->sprite.shape)) + img->sprite.icon + "/" +
                 std::to_string(img->borderWidth > 0) + "/" + std::to_string(sym->rotationZ));
  }
  EXPECT_EQ(looks.size(), 9u);
  EXPECT_EQ(buildColorBlindSymbol(0, 90), nullptr);
  EXPECT_EQ(buildColorBlindSymbol(10, 90), nullptr);

  nf::Node* tile = node("img_block");
  setColorBlindSymbol(tile, 4);
  EXPECT_EQ(tile->findChild("ColorSymbol"), nullptr);  // off by default
  ColorBlindPatterns::setEnabled(true);
  ASSERT_NE(tile->findChild("ColorSymbol"), nullptr);
  EXPECT_EQ(tile->findChild("ColorSymbol")->tag(), "4");
  setColorBlindSymbol(tile, 7);
  world.step(1.0 / 60);
  ASSERT_NE(tile->findChild("ColorSymbol"), nullptr);
  EXPECT_EQ(tile->findChild("ColorSymbol")->tag(), "7");
  ColorBlindPatterns::setEnabled(false);
  world.step(1.0 / 60);
  EXPECT_EQ(tile->findChild("ColorSymbol"), nullptr);
  EXPECT_EQ(prefs.getInt("ColorBlindPatterns", -1), 0);
}

}  // namespace
}  // namespace ninefold::testing
