// Clips promised now and made later: the order the maker makes them in, steps that resume,
// a pending clip the mixer already plays (silent until made, then from its start, in step with
// the output and without it), and a maker that goes away with work still queued.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/audio/ClipMaker.h"
#include "engine/audio/Mixer.h"
#include "tests/engine/audio/AudioTestUtil.h"

namespace nf {
namespace {

// A recipe of `steps` one-step pieces that notes its name in `log` when it finishes.
ClipMaker::Recipe recipe(std::vector<std::string>& log, std::string name, float value = 0.5f, int steps = 3) {
  return [&log, name, value, steps] {
    ClipSteps s;
    for (int i = 1; i < steps; ++i) s.then([] {});
    s.finish([&log, name, value] {
      log.push_back(name);
      return std::make_shared<AudioClip>(name, 1, std::vector<float>(480, value));
    });
    return s;
  };
}

TEST(ClipMaker, MakesInQueueOrderWithUrgentAndHurriedClipsFirst) {
  std::vector<std::string> log;
  ClipMaker maker(ClipMaker::Mode::Frames);
  ClipRef a = maker.make("a", recipe(log, "a"));
  ClipRef b = maker.make("b", recipe(log, "b"));
  ClipRef c = maker.make("c", recipe(log, "c"));
  maker.make("now", recipe(log, "now"), true);
  maker.hurry(c);
  EXPECT_EQ(maker.waiting(), 4);
  EXPECT_FALSE(a->ready());
  EXPECT_EQ(a->frames(), 0);
  EXPECT_EQ(a->name(), "a");
  maker.finish();
  EXPECT_EQ(log, (std::vector<std::string>{"c", "now", "a", "b"}));
  EXPECT_EQ(maker.waiting(), 0);
  ASSERT_TRUE(a->ready());
  EXPECT_EQ(a->frames(), 480);
  EXPECT_FLOAT_EQ(a->sample(10, 1), 0.5f);
}

TEST(ClipMaker, FramesModeRunsOnlyInTheSlicesItIsGiven) {
  std::vector<std::string> log;
  ClipMaker maker(ClipMaker::Mode::Frames);
  ClipRef a = maker.make("a", recipe(log, "a", 0.5f, 4));
  EXPECT_TRUE(ClipMaker::frameMakersBusy());
  for (int slice = 0; slice < 3; ++slice) {
    ClipMaker::runFrameMakersFor(0);  // one step a slice
    EXPECT_FALSE(a->ready()) << slice;
  }
  ClipMaker::runFrameMakersFor(0);
  EXPECT_TRUE(a->ready());
  EXPECT_FALSE(ClipMaker::frameMakersBusy());
}

TEST(ClipMaker, ChunkedPassesResumeWhereTheyStopped) {
  ClipSteps s;
  std::vector<std::pair<size_t, size_t>> pieces;
  size_t n = 0;
  s.then([&] { n = 10; });  // the length is known only once the pass starts
  s.chunked([&] { return n; }, 4, [&](size_t from, size_t to) { pieces.emplace_back(from, to); });
  int runs = 1;
  while (s.runOne()) ++runs;
  EXPECT_EQ(runs, 4);
  EXPECT_EQ(pieces, (std::vector<std::pair<size_t, size_t>>{{0, 4}, {4, 8}, {8, 10}}));
  EXPECT_FALSE(s.result());
}

// While held, neither kind of maker starts a clip, unless told to finish; the last hold to go
// lets them go on by themselves.
TEST(ClipMaker, AHoldKeepsClipsWaitingUntilItGoesOrTheMakerIsToldToFinish) {
  for (auto mode : {ClipMaker::Mode::Frames, ClipMaker::Mode::Worker}) {
    SCOPED_TRACE(mode == ClipMaker::Mode::Worker ? "worker" : "frames");
    std::vector<std::string> log;
    ClipMaker maker(mode);
    auto outer = std::make_unique<ClipMaker::Hold>();
    auto inner = std::make_unique<ClipMaker::Hold>();
    ClipRef held = maker.make("held", recipe(log, "held"));
    ClipMaker::runFrameMakersFor(0.01);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(held->ready());
    EXPECT_EQ(maker.waiting(), 1);
    maker.finish();
    EXPECT_TRUE(held->ready());
    ClipRef later = maker.make("later", recipe(log, "later"));
    inner.reset();
    ClipMaker::runFrameMakersFor(0.01);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(later->ready());
    outer.reset();
    for (int i = 0; i < 500 && !later->ready(); ++i) {
      ClipMaker::runFrameMakersFor(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(later->ready());
    EXPECT_EQ(log, (std::vector<std::string>{"held", "later"}));
  }
}

TEST(ClipMaker, WorkerMakesEveryClipAndAMakerGoneLeavesTheRestPending) {
  std::vector<std::string> log;
  ClipRef made, dropped;
  {
    ClipMaker maker(ClipMaker::Mode::Worker);
    made = maker.make("first", recipe(log, "first"));
    maker.finish();
    EXPECT_TRUE(made->ready());
    // Queued behind a job that blocks the worker until the maker is going away.
    maker.make("slow", [] {
      ClipSteps s;
      s.then([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
      return s;
    });
    dropped = maker.make("never", recipe(log, "never"));
  }
  EXPECT_FALSE(dropped->ready());
  EXPECT_EQ(log, std::vector<std::string>{"first"});
}

TEST(ClipMaker, APendingClipPlaysSilentlyUntilMadeThenFromItsStart) {
  for (bool output : {true, false}) {
    SCOPED_TRACE(output ? "with an output" : "without an output");
    std::vector<std::string> log;
    ClipMaker maker(ClipMaker::Mode::Frames);
    ClipRef music = maker.make("loop", recipe(log, "loop", 0.25f));
    Mixer m;
    m.music().setClip(music);
    m.music().setLoop(true);
    m.music().play();
    EXPECT_TRUE(m.music().isPlaying());
    std::vector<float> out(200 * 2);
    for (int i = 0; i < 5; ++i) {
      if (output) m.render(out.data(), 200);
      m.update(1.0 / 60);
      EXPECT_EQ(audiotest::peakOf(out), 0.0f);
      EXPECT_EQ(m.music().time(), 0.0);
    }
    maker.finish();
    if (output) {
      m.render(out.data(), 200);
      EXPECT_NEAR(out[0], 0.25f, 1e-6f);
    } else {
      m.update(0.005);
      EXPECT_NEAR(m.music().time(), 0.005, 1e-9);
    }
    EXPECT_TRUE(m.music().isPlaying());
    m.music().stop();
    m.update(0.1);
    EXPECT_FALSE(m.music().isPlaying());
  }
}

TEST(ClipMaker, AStoppedPendingVoiceIsGone) {
  std::vector<std::string> log;
  ClipMaker maker(ClipMaker::Mode::Frames);
  Mixer m;
  m.effects().playOneShot(maker.make("tap", recipe(log, "tap")));
  EXPECT_EQ(m.effects().voices(), 1);
  m.effects().stop();
  std::vector<float> out(64 * 2);
  m.render(out.data(), 64);
  m.update(0);
  maker.finish();
  m.render(out.data(), 64);
  EXPECT_EQ(m.voiceCount(), 0);
  EXPECT_EQ(audiotest::peakOf(out), 0.0f);
}

}  // namespace
}  // namespace nf
