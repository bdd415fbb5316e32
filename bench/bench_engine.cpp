// Engine frame costs without rendering: a busy frame (2,000 updating nodes, 200 running tweens),
// 10,000 delayed calls scheduled and fired, and one signal raise to 100 subscribers.
// Goals: the frame <= 0.5 ms, the delayed calls <= 2 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"

using namespace nf;

namespace {
struct Ticker : Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

struct Caller : Component {
  int fired = 0;
  void Awake() override { registerCall("Tick", [this] { ++fired; }); }
};

// The world as a game screen holds it: a few panels with rows of nodes under them.
std::unique_ptr<World> busyWorld(int nodes, int tweens, std::vector<Node*>* all = nullptr) {
  auto w = std::make_unique<World>();
  std::vector<Node*> list;
  Node* panel = nullptr;
  for (int i = 0; i < nodes; ++i) {
    if (i % 100 == 0) panel = w->root().createChild("Panel" + std::to_string(i / 100));
    Node* n = panel->createChild("Cell" + std::to_string(i));
    n->addComponent<Ticker>();
    list.push_back(n);
  }
  Tweens::of(*w).setCapacity(500, 50);
  for (int i = 0; i < tweens; ++i) {
    Node* n = list[static_cast<size_t>(i) * list.size() / static_cast<size_t>(tweens)];
    if (i % 2 == 0)
      Tween::scale(n, 1.3f, 0.3f).setEase(Ease::OutBack).setLoops(-1, LoopType::Yoyo);
    else
      Tween::anchorPos(n, {40, 20}, 0.5f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
  }
  w->step(1.0 / 60);  // Start runs once, outside the measured frames
  if (all) *all = std::move(list);
  return w;
}
}  // namespace

static void BM_Frame_2000Nodes_200Tweens(benchmark::State& state) {
  auto w = busyWorld(2000, 200);
  for (auto _ : state) w->step(1.0 / 60);
  state.counters["tweens"] = static_cast<double>(Tweens::of(*w).activeCount());
}
BENCHMARK(BM_Frame_2000Nodes_200Tweens)->Unit(benchmark::kMicrosecond);

// The same frame with no tweens: what the node updates alone cost.
static void BM_Frame_2000Nodes(benchmark::State& state) {
  auto w = busyWorld(2000, 0);
  for (auto _ : state) w->step(1.0 / 60);
}
BENCHMARK(BM_Frame_2000Nodes)->Unit(benchmark::kMicrosecond);

// Starting 200 tweens and running them to their end in one long frame.
static void BM_Tweens_Create200AndComplete(benchmark::State& state) {
  std::vector<Node*> nodes;
  auto w = busyWorld(200, 0, &nodes);
  for (auto _ : state) {
    for (Node* n : nodes) Tween::scale(n, 1.2f, 0.05f).setEase(Ease::OutCubic);
    w->step(0.1);
    w->step(0.1);
  }
}
BENCHMARK(BM_Tweens_Create200AndComplete)->Unit(benchmark::kMicrosecond);

// 10,000 delayed calls over 100 components, all due in the next frame.
static void BM_DelayedCalls_10000(benchmark::State& state) {
  World w;
  std::vector<Caller*> callers;
  for (int i = 0; i < 100; ++i) callers.push_back(w.root().createChild("c")->addComponent<Caller>());
  w.step(1.0 / 60);
  for (auto _ : state) {
    for (int k = 0; k < 100; ++k)
      for (Caller* c : callers) c->invoke("Tick", 0.001 * k);
    w.step(0.2);
  }
  if (callers[0]->fired % 100 != 0) state.SkipWithError("calls were lost");
}
BENCHMARK(BM_DelayedCalls_10000)->Unit(benchmark::kMicrosecond);

static void BM_SignalRaise_100Subscribers(benchmark::State& state) {
  Signal<int> sig;
  std::vector<ScopedConnection> subs;
  int sum = 0;
  for (int i = 0; i < 100; ++i) subs.emplace_back(sig.connect([&sum](int v) { sum += v; }));
  for (auto _ : state) sig.raise(1);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SignalRaise_100Subscribers);
