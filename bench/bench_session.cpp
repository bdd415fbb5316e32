// Frames a player meets on the running game screen at 1080 x 1920, drawing included, against a
// memset of a framebuffer of that size timed in the same benchmark:
// - a drag over a nearly full board: the held square walks along a row in quarter-cell steps,
//   so the line preview turns on over each hole (its row and its column) and off again over
//   the filled cells between them;
// - the clear animation after a drop that completes a row and a column (17 squares pop, their
//   sparks fly, the points rise), every frame until the screen is still again.
// Each figure comes with its p99 and max per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "GameScreenFixture.h"

namespace {

void BM_DragFrameWithPreviewToggling(benchmark::State& state) {
  const bench::SavedGame saved = bench::nearlyFullBoard();
  bench::GameScreen g(true, &saved);
  const nf::Vec2 lift = g.pickUp(1);
  // Row 4, from column 0 to 8 and back, a quarter cell per frame: the hole at (4, 4) lights
  // row 4 and column 4 while the square is over it.
  std::vector<nf::Vec2> path;
  for (int c = 0; c < 8; ++c)
    for (int k = 0; k < 4; ++k) path.push_back(nf::lerp(g.cellCentre(4, c), g.cellCentre(4, c + 1), k / 4.f) - lift);
  for (size_t i = path.size(); i-- > 1;) path.push_back(path[i]);
  bench::FrameTimes times;
  size_t i = 0;
  long toggles = 0;
  bool lit = false;
  for (auto _ : state) {
    g.moveTo(path[i++ % path.size()]);
    times.time([&] { g.step(); });
    const bool nowLit = !g.board().hoveredObjects.empty();
    toggles += nowLit != lit;
    lit = nowLit;
  }
  times.report(state);
  state.counters["toggles"] = double(toggles);
}
BENCHMARK(BM_DragFrameWithPreviewToggling)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ClearAnimationFrames(benchmark::State& state) {
  const bench::SavedGame saved = bench::nearlyFullBoard();
  bench::FrameTimes times;
  long frames = 0, cleared = 0;
  for (auto _ : state) {
    bench::GameScreen g(true, &saved);
    const nf::Vec2 lift = g.pickUp(1);
    g.moveTo(g.cellCentre(4, 4) - lift);
    g.step(bench::kFrame, 2);
    g.release();
    const double before = times.totalSeconds();
    // The drop's frame and every frame after it until six in a row draw nothing.
    for (int f = 0, still = 0; f < 240 && still < 6; ++f) {
      times.time([&] { g.step(); });
      ++frames;
      still = g.renderer()->frameChanged() ? 0 : still + 1;
    }
    cleared += g.game().totalScore > 0;
    state.SetIterationTime(times.totalSeconds() - before);
  }
  times.report(state);
  state.counters["frames/clear"] = double(frames) / double(state.iterations());
  state.counters["clears"] = double(cleared);
}
// Each clear needs a fresh board (its setup is not timed), so the count is fixed.
BENCHMARK(BM_ClearAnimationFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

}  // namespace
