// A world on a phone-sized screen with the fonts loaded and a scene renderer, for the UI tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Font.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRenderer.h"
#include "engine/ui/Text.h"

namespace nf::testing {

// Gives UI tests a world and a renderer that read one font library, loaded on the first call and
// then shared. The fixture sizes the world before it builds the renderer over it. Tests add nodes,
// often through tile(), and call frame() to step the world by a sixtieth of a second.
inline const FontLibrary& testFonts() {
  static FontLibrary* f = [] {
    auto* lib = new FontLibrary();
    lib->loadDirectory(NF_FONT_DIR);
    return lib;
  }();
  return *f;
}

struct UiFixture : ::testing::Test {
  World world;
  std::unique_ptr<ScreenRenderer> renderer;
  explicit UiFixture(Vec2 size = {540, 960}) {
    CanvasScaler{}.apply(world, size, {}, 420);
    renderer = std::make_unique<ScreenRenderer>(world, &testFonts());
  }
  ~UiFixture() override {
    // The renderer was built over this world, so it goes before the scene is cleared.
    renderer.reset();
    world.clearScene();
  }
  void frame() { world.step(1 / 60.); }
  Node* tile(Node& parent, const char* name, Vec2 pos, Vec2 size, Color c) {
    Node* n = parent.createChild(name);
    n->anchoredPosition = pos;
    n->sizeDelta = size;
    auto* img = n->addComponent<Image>(c, Sprite::rounded(16));
    img->shadow.enabled = true;
    img->bevel = 1;
    return n;
  }
};

}  // namespace nf::testing
