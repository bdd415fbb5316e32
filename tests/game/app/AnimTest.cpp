// End states of the animation helpers (the stepped spinner, the cut-out overlay) and the
// colour-blind symbols on tiles.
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
#include "game/SimpleLoading/Scripts/SimpleRotation.h"
#include "game/Templates/ColorBlindSymbols.h"

namespace ninefold::testing {
namespace {

// Runs game components in a small world whose preferences live in memory. The constructor keeps a
// copy of the current storage and points its preferences at the test's own; the destructor
// destroys the scene first and only then puts the old storage back, so nodes being torn down still
// find the test's preferences. Tests advance time in fixed steps of a sixtieth of a second and
// read the outcome from the nodes.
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
  // Built on fs, so it must stay declared after it: members are constructed in this order and
  // destroyed in reverse.
  nf::PreferenceStore prefs{fs, "/prefs"};
  nf::World world;

 private:
  nf::Storage saved_;
};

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
  // The set holds each angle once, so frames between two steps add nothing: 30 frames for ten
  // steps is one step in about three frames. Asking for nine leaves room for a step that falls
  // just outside the window.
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
  // The handle still points at a living node; being inactive is enough for the call to report no
  // hole.
  hole->setActive(false);
  EXPECT_FALSE(cut->holeOnScreen(r, radius));
}

TEST_F(AnimTest, ColourBlindSymbolsFollowTheSwitch) {
  std::set<std::string> looks;
  for (int i = 1; i <= 9; ++i) {
    auto sym = buildColorBlindSymbol(i, 90);
    ASSERT_NE(sym, nullptr);
    auto* img = sym->getComponent<nf::Image>();
    // The key joins shape, icon, presence of a border and rotation. Colour is left out, and two
    // symbols that differ only in border thickness would share a key and bring the count below
    // nine.
    looks.insert(std::to_string(static_cast<int>(img->sprite.shape)) + img->sprite.icon + "/" +
                 std::to_string(img->borderWidth > 0) + "/" + std::to_string(sym->rotationZ));
  }
  EXPECT_EQ(looks.size(), 9u);
  EXPECT_EQ(buildColorBlindSymbol(0, 90), nullptr);
  EXPECT_EQ(buildColorBlindSymbol(10, 90), nullptr);

  nf::Node* tile = node("img_block");
  setColorBlindSymbol(tile, 4);
  EXPECT_EQ(tile->findChild("ColorSymbol"), nullptr);  // off by default
  // Switching on shows the symbol without a world step, using the 4 that was set while the switch
  // was off.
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
  // The default of -1 tells a stored 0 from an entry that was never written.
  EXPECT_EQ(prefs.getInt("ColorBlindPatterns", -1), 0);
}

}  // namespace
}  // namespace ninefold::testing
