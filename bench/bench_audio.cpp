// Costs of the game's sound: making the bank at start-up, making one menu loop, and mixing
// one output block with a busy effects source over the music.
#include <benchmark/benchmark.h>

#include "engine/audio/Mixer.h"
#include "game/Templates/SoundBank.h"

namespace {

void BM_SoundBankBuild(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ninefold::SoundBank::build());
  state.SetLabel("effects, jingles and the level-complete music");
}
BENCHMARK(BM_SoundBankBuild)->Unit(benchmark::kMillisecond);

void BM_MenuLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ninefold::SoundBank::makeMenuLoop(int(state.range(0))));
}
BENCHMARK(BM_MenuLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MixerRender(benchmark::State& state) {
  ninefold::SoundBank bank = ninefold::SoundBank::build();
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
