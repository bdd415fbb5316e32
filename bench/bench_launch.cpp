// Frames from launch to the menu, as a player's first visit meets them at 1080 x 1920: the app
// built with its content and stand-in services, then 1/60 s frames through the loading scene,
// the main scene and the privacy prompt (4 s of game time). Each frame's work is timed; the
// worst frame after the first is compared with one 60 Hz display period, and a memset of the
// framebuffer timed in the same run is the yardstick. One launch per process: the game's sounds
// are made once per process, as on a phone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/FileSystem.h"
#include "platform/app/App.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double memsetMs(size_t bytes) {
  std::vector<uint8_t> buf(bytes, 1);
  std::vector<double> t;
  for (int i = 0; i < 9; ++i) {
    auto s = Clock::now();
    std::memset(buf.data(), i, buf.size());
    benchmark::DoNotOptimize(buf.data());
    t.push_back(msSince(s));
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

void BM_LaunchToMenu(benchmark::State& state) {
  nf::Log::setEcho(false);
  for (auto _ : state) {
    nf::MemoryFileSystem fs;
    nf::AppOptions o;
    o.dataDir = "/data";
    o.fileSystem = &fs;
    o.standInServices = true;
    auto built = Clock::now();
    nf::App app(o);
    nf::installContent(app);
    const double buildMs = msSince(built);
    std::vector<double> frames;
    for (int i = 0; i < 240; ++i) {
      auto t = Clock::now();
      app.frame(1.0 / 60);
      frames.push_back(msSince(t));
    }
    const auto worstAt = std::max_element(frames.begin() + 1, frames.end());
    const double worst = *worstAt;
    std::vector<double> sorted(frames.begin() + 1, frames.end());
    std::sort(sorted.begin(), sorted.end());
    const double yard = memsetMs(size_t(app.frameWidth()) * size_t(app.frameHeight()) * 4);
    state.SetIterationTime((buildMs + frames[0]) / 1000);
    state.counters["build_ms"] = buildMs;
    state.counters["first_frame_ms"] = frames[0];
    state.counters["worst_later_frame_ms"] = worst;
    state.counters["worst_frame_index"] = double(worstAt - frames.begin());
    state.counters["p50_later_frame_ms"] = sorted[sorted.size() / 2];
    state.counters["budget_ms"] = 1000.0 / 60;
    state.counters["worst_over_budget"] = worst / (1000.0 / 60);
    state.counters["memset_ms"] = yard;
    state.counters["worst_over_memset"] = worst / yard;
  }
}
BENCHMARK(BM_LaunchToMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
