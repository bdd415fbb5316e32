// Drawing the real game screen at 1080 x 1920 (a nearly full board, the tray, the score, the
// buttons, the screen's background): a full redraw, against the yardsticks of the same run, a
// memset of a framebuffer of that size and the software renderer's own clear of it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "GameScreenFixture.h"
#include "engine/render/SoftwareRenderer.h"

namespace {

// The whole screen redrawn, every graphic's look unchanged: the frame after a full invalidation,
// the still screen laid from its flattened composite (kept:1 flat:1), or each graphic from its
// kept drawing (kept:1 flat:0: as when a change under the composite has not been flattened yet).
// With kept:0 nothing is kept, so every graphic is drawn again as when all of them change at
// once (a screen's first frame).
void BM_GameScreenFullRedraw(benchmark::State& state) {
  const bench::SavedGame saved = bench::nearlyFullBoard();
  bench::GameScreen g(true, &saved);
  nf::ScreenRenderer& r = *g.renderer();
  r.keepStillGraphics = state.range(0) == 1;
  r.flattenStillGraphics = state.range(1) == 1;
  bench::FrameTimes times;
  for (auto _ : state) {
    times.time([&] {
      r.invalidate();
      r.render();
    });
  }
  times.report(state);
  // NF_BENCH_PNG=file writes the frame that was timed, to look at.
  if (const char* png = std::getenv("NF_BENCH_PNG")) nf::writePng(r.framebuffer(), png);
  state.counters["pixels"] = double(r.pixelsDrawn());
  state.counters["flat"] = double(r.compositeMembers());
  state.counters["kept_MiB"] = double(r.keptBytes() + r.compositeBytes()) / (1 << 20);
}
BENCHMARK(BM_GameScreenFullRedraw)
    ->ArgNames({"kept", "flat"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);

void BM_RendererClear(benchmark::State& state) {
  nf::Framebuffer fb(bench::kWidth, bench::kHeight);
  nf::SoftwareRenderer r(fb);
  for (auto _ : state) {
    r.beginFrame();
    r.clear(nf::Color::hex(0x1B2238));
    benchmark::DoNotOptimize(fb.pixels.data());
  }
}
BENCHMARK(BM_RendererClear)->Unit(benchmark::kMicrosecond);

void BM_Memset(benchmark::State& state) {
  std::vector<uint32_t> fb(size_t(bench::kWidth) * bench::kHeight, 1);
  for (auto _ : state) {
    std::memset(fb.data(), 0x2A, fb.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(fb.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Memset)->Unit(benchmark::kMicrosecond);

}  // namespace
