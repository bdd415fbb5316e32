// Software renderer speed on a busy 1080 x 1920 game screen: a full frame, the same frame redrawn
// only inside the dirty rectangle of one moving tile, and a bare framebuffer clear for scale.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/render/SoftwareRenderer.h"
#include "engine/render/VectorIcons.h"

namespace {

using namespace nf;

constexpr int kW = 1080, kH = 1920;

const FontLibrary& fonts() {
  static FontLibrary lib;
  static bool loaded = (lib.loadDirectory(NF_FONT_DIR), true);
  (void)loaded;
  return lib;
}

// One drawable of the test screen with its bounds (shadow included) for dirty-rectangle culling.
struct Item {
  enum Kind { Tile, Cell, Text, Icon_ } kind;
  Rect rect;
  Color color;
  std::string text;
  float size = 0;
  Rect bounds() const {
    if (kind == Tile) return {rect.x - 14, rect.y - 10, rect.w + 28, rect.h + 34};
    if (kind == Text) return {rect.x, rect.y - size, fonts().advance(text, FontFace::Bold, size), size * 1.3f};
    return rect;
  }
};

struct Screen {
  std::vector<Item> items;
  Screen() {
    const Color palette[] = {Color::hex(0xFF6079), Color::hex(0x8F95FF), Color::hex(0x3FE084), Color::hex(0xFFE600),
                             Color::hex(0x3AF4F4), Color::hex(0xF78FE6), Color::hex(0xB7FF4A), Color::hex(0xC580FF),
                             Color::hex(0xFF9A3C)};
    const float cell = 104, x0 = 72, y0 = 440;
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c) {
        Rect rc{x0 + c * cell, y0 + r * cell, cell - 8, cell - 8};
        items.push_back({Item::Cell, rc, Color::hex(0x262E4D), {}, 0});
        if ((r * 7 + c * 3) % 4 != 0) items.push_back({Item::Tile, rc, palette[(r + c) % 9], {}, 0});
      }
    for (int i = 0; i < 19; ++i)  // the tray blocks
      items.push_back({Item::Tile, {160.f + float(i % 6) * 130.f, 1500.f + float(i / 6) * 110.f, 96, 96}, palette[i % 9], {}, 0});
    const char* texts[] = {"1,284", "2,760", "Combo x2", "+ 36", "7", "8", "Level 12", "Best", "Score", "Ninefold",
                           "Новая игра", "新游戏", "새 게임", "Νέο", "Trò chơi", "Tap to continue", "x3", "Daily", "99", "Ready"};
    for (int i = 0; i < 20; ++i)
      items.push_back({Item::Text, {60.f + float(i % 4) * 250.f, 200.f + float(i / 4) * 60.f, 0, 0}, Color{1, 1, 1, 1},
                       texts[i], i == 0 ? 120.f : 40.f});
    for (int i = 0; i < 4; ++i)
      items.push_back({Item::Icon_, {60.f + float(i) * 260.f, 1800, 80, 80}, Color{1, 1, 1, 1}, {}, 0});
  }
  void draw(SoftwareRenderer& r, const Rect* dirty) const {
    Rect all{0, 0, float(kW), float(kH)};
    r.fillRoundRectGradient(dirty ? *dirty : all, 0, Color::hex(0x232A45), Color::hex(0x11152A));
    r.fillRoundRectShadow({50, 420, 980, 980}, 36, 24, Color{0, 0, 0, 0.45f}, {50, 420, 980, 980}, 36);
    r.fillRoundRect({50, 420, 980, 980}, 36, Color::hex(0x1C2340));
    for (const Item& it : items) {
      if (dirty && it.bounds().intersect(*dirty).empty()) continue;
      switch (it.kind) {
        case Item::Cell: r.fillRoundRect(it.rect, 14, it.color); break;
        case Item::Tile:
          r.fillRoundRectShadow({it.rect.x, it.rect.y + 8, it.rect.w, it.rect.h}, 16, 10, Color{0, 0, 0, 0.35f}, it.rect, 16);
          r.fillRoundRect(it.rect, 16, it.color);
          r.fillRoundRectGradient({it.rect.x + 6, it.rect.y + 4, it.rect.w - 12, it.rect.h * 0.4f}, 12,
                                  Color{1, 1, 1, 0.35f}, Color{1, 1, 1, 0});
          break;
        case Item::Text:
          r.drawText(it.text, {it.rect.x, it.rect.y}, {FontFace::Bold, it.size, it.color});
          break;
        case Item::Icon_: drawIcon(r, Icon::Pause, it.rect, it.color); break;
      }
    }
  }
};

void BM_FullFrame(benchmark::State& state) {
  Framebuffer fb(kW, kH);
  SoftwareRenderer r(fb, &fonts());
  Screen screen;
  for (auto _ : state) {
    r.beginFrame();
    screen.draw(r, nullptr);
    benchmark::DoNotOptimize(fb.pixels.data());
  }
  state.counters["pixels"] = double(r.pixelsWritten());
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);

void BM_DirtyTileFrame(benchmark::State& state) {
  Framebuffer fb(kW, kH);
  SoftwareRenderer r(fb, &fonts());
  Screen screen;
  r.beginFrame();
  screen.draw(r, nullptr);
  // One tray block moved by a few pixels: the old and the new place, shadow included.
  Item& moving = screen.items[screen.items.size() - 30];
  Rect before = moving.bounds();
  moving.rect.x += 6;
  moving.rect.y -= 9;
  Rect dirty = before.unite(moving.bounds());
  for (auto _ : state) {
    r.beginFrame(dirty);
    screen.draw(r, &dirty);
    benchmark::DoNotOptimize(fb.pixels.data());
  }
  state.counters["pixels"] = double(r.pixelsWritten());
}
BENCHMARK(BM_DirtyTileFrame)->Unit(benchmark::kMicrosecond);

void BM_Clear(benchmark::State& state) {
  Framebuffer fb(kW, kH);
  SoftwareRenderer r(fb);
  for (auto _ : state) {
    r.beginFrame();
    r.clear(Color::hex(0x1B2238));
    benchmark::DoNotOptimize(fb.pixels.data());
  }
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMicrosecond);

}  // namespace
