// Handles, signals, the clock and the random source.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Signal.h"

using namespace nf;

namespace {
// Each test builds a small piece of the engine core and drives it by hand, with no engine loop.
// Thing exists so that the handle test has a tracked object to destroy and replace. Clocks,
// signals and random sources are local to their tests, but Log is reached through static calls, so
// its test drains it before writing.
struct Thing : Tracked {
  int value = 7;
};
}  // namespace

TEST(Handle, ResolvesWhileAliveAndGoesStaleAfter) {
  auto t = std::make_unique<Thing>();
  Handle<Thing> h(t.get());
  ASSERT_EQ(h.get(), t.get());
  EXPECT_EQ(h->value, 7);
  t.reset();
  EXPECT_EQ(h.get(), nullptr);
  // The slot is reused by a new object; the old handle must stay stale.
  auto u = std::make_unique<Thing>();
  EXPECT_EQ(h.get(), nullptr);
  EXPECT_EQ(Handle<Thing>(u.get()).get(), u.get());
  EXPECT_EQ(Handle<Thing>().get(), nullptr);
}

TEST(Signal, RaiseWithoutSubscribersDoesNothing) {
  Signal<int> s;
  s.raise(3);
  EXPECT_EQ(s.subscriberCount(), 0u);
}

TEST(Signal, EditsDuringRaiseTakeEffectNextRaise) {
  Signal<> s;
  std::vector<std::string> calls;
  ScopedConnection late;
  std::unique_ptr<ScopedConnection> second;
  ScopedConnection first = s.connect([&] {
    calls.push_back("first");
    if (!late.connected()) late = s.connect([&] { calls.push_back("late"); });
    second.reset();  // unsubscribes the second subscriber in the middle of the raise
  });
  second = std::make_unique<ScopedConnection>(s.connect([&] { calls.push_back("second"); }));
  s.raise();
  // Removal counts at once, so "second" is skipped in this raise; an added subscriber waits, so
  // "late" is first heard in the next one.
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  s.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Signal, ScopedConnectionDisconnectsOnDestruction) {
  Signal<int> s;
  int sum = 0;
  {
    ScopedConnection c = s.connect([&](int v) { sum += v; });
    s.raise(2);
  }
  s.raise(5);
  EXPECT_EQ(sum, 2);
}

TEST(Clock, GameTimeIsClampedScaledAndPausableRealTimeIsNot) {
  Clock c;
  c.advance(1.0 / 60);
  c.advance(2.0);  // a stalled frame
  // The 2.0 second step adds only kMaxGameStep here, while real time takes it whole.
  EXPECT_NEAR(c.time(), 1.0 / 60 + Clock::kMaxGameStep, 1e-9);
  EXPECT_NEAR(c.realTime(), 2.0 + 1.0 / 60, 1e-9);
  c.setTimeScale(0.5f);
  c.advance(0.05);
  EXPECT_NEAR(c.deltaTime(), 0.025, 1e-9);
  c.setPaused(true);
  c.advance(0.05);
  EXPECT_EQ(c.deltaTime(), 0);
  c.advanceRealOnly(10);
  // The 0.1 is the two 0.05 steps, counted in full despite the half scale and the pause.
  EXPECT_NEAR(c.realTime(), 2.0 + 1.0 / 60 + 0.1 + 10, 1e-9);
}

TEST(Random, RangeExcludesMaxAndRepeatsPerSeed) {
  Random a(42), b(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = a.range(101, 110);
    EXPECT_EQ(v, b.range(101, 110));
    ASSERT_GE(v, 101);
    ASSERT_LT(v, 110);
    seen.insert(v);
  }
  // All nine values from 101 to 109 turn up.
  EXPECT_EQ(seen.size(), 9u);
  // An empty or reversed range yields its first argument.
  EXPECT_EQ(a.range(5, 5), 5);
  EXPECT_EQ(a.range(5, 3), 5);
}

TEST(Log, CapturesLinesUntilDrained) {
  // Lines left by earlier tests would break the exact comparison below.
  Log::drain();
  Log::write("Help 3");
  Log::write("ADS <><> ready");
  EXPECT_EQ(Log::drain(), (std::vector<std::string>{"Help 3", "ADS <><> ready"}));
  EXPECT_TRUE(Log::drain().empty());
}
