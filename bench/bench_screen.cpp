// The scene renderer on a busy 1080 x 1920 screen (a hundred shadowed tiles, twenty texts): a full
// redraw, a frame with one tile moving (dirty rectangles), an idle frame, and a plain framebuffer
// clear as the yardstick; and the overlap phase of a drag over a 9 x 9 board.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/overlap/OverlapWorld.h"
#include "engine/render/Font.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRenderer.h"
#include "engine/ui/Text.h"

using namespace nf;

namespace {
// Each benchmark builds its scene once, untimed, then times only the steps inside its loop. The
// three screen benchmarks share one recipe, a world with a renderer attached, and differ in what
// they disturb before each step: the whole screen, one tile or nothing. The clear bypasses the
// scene and writes straight to a framebuffer, while the drag steps the overlap world directly and
// has no renderer. The fonts are loaded on first use and kept for the whole process.
const FontLibrary& fonts() {
  static FontLibrary* f = [] {
    auto* lib = new FontLibrary();
    lib->loadDirectory(NF_FONT_DIR);
    return lib;
  }();
  return *f;
}

// The renderer is built on the world, so it is declared after it: members are destroyed in reverse
// order and the renderer goes first.
struct BusyScreen {
  World world;
  std::unique_ptr<ScreenRenderer> renderer;
  std::vector<Node*> tiles;
  BusyScreen() {
    CanvasScaler{}.apply(world, {1080, 1920}, {}, 420);
    renderer = std::make_unique<ScreenRenderer>(world, &fonts());
    Node* bg = world.root().createChild("bg");
    bg->stretchToParent();
    auto* g = bg->addComponent<Image>(Color{1, 1, 1, 1});
    g->gradient = {true, Color::hex(0x2a3353), Color::hex(0x0f1322)};
    const Color palette[9] = {Color::hex(0xff6b81), Color::hex(0xffdc3c), Color::hex(0x42effa),
                              Color::hex(0xb0f04a), Color::hex(0x9197ff), Color::hex(0xff9a4d),
                              Color::hex(0xc47dff), Color::hex(0x3fe184), Color::hex(0xff8ee6)};
    for (int r = 0; r < 10; ++r)
      for (int c = 0; c < 10; ++c) {
        Node* t = bg->createChild("tile");
        // Tiles are 90 wide on a pitch of 100, leaving gaps of 10; columns run from x -450 to 450
        // and rows from y -500 to 400.
        t->anchoredPosition = {-450.f + c * 100, -500.f + r * 100};
        t->sizeDelta = {90, 90};
        auto* img = t->addComponent<Image>(palette[(r * 10 + c) % 9], Sprite::rounded(16));
        img->bevel = 1;
        img->shadow = {true, Color{0, 0, 0.05f, 0.45f}, {0, -6}, 10, 0};
        tiles.push_back(t);
      }
    for (int i = 0; i < 20; ++i) {
      Node* n = bg->createChild("text");
      // Two columns of ten. The first ten texts sit above the tiles (i = 0 gives y 620, i = 9
      // gives 740), the rest 1500 lower, below them (i = 10 gives -730, i = 19 gives -610). Rows
      // are 30 apart but 60 high, so neighbours overlap.
      n->anchoredPosition = {i % 2 ? 270.f : -270.f, 620.f + (i / 2) * 30 - (i > 9 ? 1500 : 0)};
      n->sizeDelta = {480, 60};
      auto* t = n->addComponent<Text>("Score " + std::to_string(1000 + i * 37), 44.f);
      t->bestFit = true;
    }
    // One step before any timing keeps the work of the first frame out of the measured loops.
    world.step(1 / 60.);
  }
};
}  // namespace

static void BM_FullRedraw(benchmark::State& st) {
  BusyScreen s;
  for (auto _ : st) {
    // Without this the unchanged scene would make the step the same as the idle frame's.
    s.renderer->invalidate();
    s.world.step(1 / 60.);
  }
  st.counters["pixels"] = double(s.renderer->pixelsDrawn());
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

static void BM_OneTileMoving(benchmark::State& st) {
  BusyScreen s;
  float dx = 3;
  for (auto _ : st) {
    // Index 55 is row 5, column 5, which starts at x 50, y 0, amid other tiles.
    Node* t = s.tiles[55];
    t->anchoredPosition.x += dx;
    // The tile overshoots by less than one step, so the next one brings it back within bounds and
    // the direction can't flip twice: from 50 it reaches 203, then 200.
    if (t->anchoredPosition.x > 200 || t->anchoredPosition.x < -200) dx = -dx;
    s.world.step(1 / 60.);
  }
  st.counters["pixels"] = double(s.renderer->pixelsDrawn());
}
BENCHMARK(BM_OneTileMoving)->Unit(benchmark::kMillisecond);

static void BM_IdleFrame(benchmark::State& st) {
  BusyScreen s;
  for (auto _ : st) s.world.step(1 / 60.);
  st.counters["pixels"] = double(s.renderer->pixelsDrawn());
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMillisecond);

static void BM_FramebufferClear(benchmark::State& st) {
  Framebuffer fb(1080, 1920, 0);
  SoftwareRenderer sw(fb);
  for (auto _ : st) {
    sw.beginFrame();
    sw.clear(Color::hex(0x141a2c));
    // Makes the pixels count as used, so the compiler can't drop the clear.
    benchmark::DoNotOptimize(fb.pixels.data());
  }
}
BENCHMARK(BM_FramebufferClear)->Unit(benchmark::kMillisecond);

// A drag over a 9 x 9 board: 81 cell boxes stand still, five unit squares of a held block move.
static void BM_OverlapDragFrame(benchmark::State& st) {
  World world;
  CanvasScaler{}.apply(world, {1080, 1920}, {}, 420);
  Node* board = world.root().createChild("board");
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      Node* cell = board->createChild(std::to_string(r * 9 + c));
      cell->anchoredPosition = {-440.f + c * 110, -440.f + r * 110};
      cell->sizeDelta = {100, 100};
      cell->addComponent<OverlapBox>(Vec2{100, 100});
    }
  Node* block = world.root().createChild("held");
  for (int i = 0; i < 5; ++i) {
    Node* sq = block->createChild("sq");
    // An L: squares at x 0, 110 and 220, then two more at y 110 and 220. The spacing equals the
    // board's pitch, so all five meet their cells at the same offset.
    sq->anchoredPosition = {i < 3 ? i * 110.f : 0, i < 3 ? 0 : (i - 2) * 110.f};
    sq->sizeDelta = {100, 100};
    sq->addComponent<OverlapBox>(Vec2{45, 45}, true);
  }
  OverlapWorld& ow = OverlapWorld::of(world);
  world.step(1 / 60.);
  float t = 0;
  size_t tests = 0;
  for (auto _ : st) {
    t += 1;
    // x and y wrap at 600 with different strides, so the block sweeps diagonals between -300 and
    // 299 and repeats its path after 600 frames.
    block->anchoredPosition = {-300.f + std::fmod(t * 7, 600.f), -300.f + std::fmod(t * 5, 600.f)};
    // Steps only the overlap world, so the rest of the scene's frame isn't timed.
    ow.step();
    tests += ow.testsLastStep();
  }
  // Tests are averaged over all frames, whereas the pair count below is that of the final
  // position.
  st.counters["pairTestsPerFrame"] = double(tests) / double(st.iterations());
  st.counters["pairs"] = double(ow.pairCount());
}
BENCHMARK(BM_OverlapDragFrame)->Unit(benchmark::kMicrosecond);
