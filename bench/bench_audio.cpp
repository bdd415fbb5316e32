// Costs of the game's sound: making the bank at start-up, making one menu loop, and mixing
// one output block with a busy effects source over the music.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/audio/ClipMaker.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Yardstick.h"
#include "game/Templates/SoundBank.h"

namespace {

// What start-up pays for the sound now: promising every clip (the worker makes them).
void BM_SoundBankPromise(benchmark::State& state) {
  for (auto _ : state) {
    ninefold::SoundBank bank(nf::ClipMaker::Mode::Frames);
    benchmark::DoNotOptimize(bank.clip(ninefold::SoundBank::kButtonTap));
  }
  state.SetLabel("what the first frame waits for");
}
BENCHMARK(BM_SoundBankPromise)->Unit(benchmark::kMillisecond);

// The work the maker does for the effects, jingles and level-complete music, and the longest
// single step it takes (what one slice between two frames costs at most in the browser), beside
// a memset of a 1080 x 1920 framebuffer timed in the same run and the 4 ms slice.
void BM_SoundBankMakeAll(benchmark::State& state) {
  double longest = 0;
  for (auto _ : state) {
    ninefold::SoundBank bank(nf::ClipMaker::Mode::Frames);
    if (state.range(0)) bank.clip(ninefold::SoundBank::kMainMenuBG0);
    while (nf::ClipMaker::frameMakersBusy()) {
      auto t = std::chrono::steady_clock::now();
      nf::ClipMaker::runFrameMakersFor(0);
      longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
    }
  }
  const double yard = nf::timeMemsetMs(size_t(1080) * 1920 * 4);
  state.counters["longest_step_ms"] = longest;
  state.counters["memset_ms"] = yard;
  state.counters["longest_step_over_memset"] = longest / yard;
  state.counters["longest_step_over_slice"] = longest / 4.0;
  state.SetLabel(state.range(0) ? "with a menu loop" : "effects, jingles, level-complete music");
}
BENCHMARK(BM_SoundBankMakeAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MenuLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ninefold::SoundBank::makeMenuLoop(int(state.range(0))));
}
BENCHMARK(BM_MenuLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MixerRender(benchmark::State& state) {
  ninefold::SoundBank bank;
  bank.finish();
  nf::Mixer mixer;
  mixer.music().setClip(bank.clip(ninefold::SoundBank::kLevelCompleteBG));
  mixer.music().setLoop(true);
  mixer.music().setVolume(0.03f);
  mixer.music().play();
  const int voices = int(state.range(0));
  std::vector<float> out(512 * 2);
  int tick = 0;
  for (auto _ : state) {
    // Keep `voices` effects sounding: restart them as they end.
    if (mixer.effects().voices() < voices)
      mixer.effects().playOneShot(bank.lineClear(1 + tick++ % ninefold::SoundBank::kMaxLineVariant));
    mixer.render(out.data(), 512);
    mixer.update(0);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_MixerRender)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
