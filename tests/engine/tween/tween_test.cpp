// Tweens stepped through the world's frame loop: timing of the first step, delays, exact end
// values, loops, sequences, kills (by handle, target, owner destruction, from callbacks) and the
// node builders. Frames are 1/16 s so that times add up exactly.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layout.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"

using namespace nf;

namespace {
// Steps a World by fixed frames and reads what its tweens did from captured variables, node
// fields, handles and a log of callback names. Most tests start a linear tween with valueTo,
// advance it with frames and compare the value with elapsed time over duration, which makes the
// expected numbers plain fractions. The frame length is a power of two, so sums of frames carry no
// rounding error and a test can name the exact frame in which a tween ends. Sequences, node
// builders and the per-world service are driven the same way.
constexpr double kDt = 1.0 / 16;

// GoogleTest builds a new fixture for each test, so world, value and log start afresh. Within one
// test they carry over, which is why tests that loop over cases reset value themselves.
struct Tweening : ::testing::Test {
  World world;
  Node* node = nullptr;
  float value = 0;
  std::vector<std::string> log;

  void SetUp() override { node = world.root().createChild("n"); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kDt);
  }
  // A linear float tween of `value` owned by the test node.
  TweenHandle valueTo(float to, float duration) {
    // The getter lets the tween read its start when it begins instead of when it is created.
    // Linear is set explicitly because the default ease would make the values in between harder to
    // predict.
    return Tween::value(node, [this] { return value; }, [this](float v) { value = v; }, to, duration)
        .setEase(Ease::Linear);
  }
  // Copies the text into the callback, which runs in a later frame when the argument is gone.
  std::function<void()> note(std::string s) {
    return [this, s] { log.push_back(s); };
  }
};

// Asks for the value in Update, as game code does.
struct Starter : Component {
  std::function<void()> onFirstUpdate;
  void Update() override {
    // The slot is emptied before the call, so the function runs in one Update and not in those
    // that follow.
    if (onFirstUpdate) std::exchange(onFirstUpdate, nullptr)();
  }
};
}  // namespace

TEST_F(Tweening, FirstStepIsTheFrameAfterCreation) {
  // Between frames: the next frame advances it by that frame's delta.
  valueTo(1, 1);
  // Creating the tween must not write anything yet.
  EXPECT_EQ(value, 0);
  frames(1);
  EXPECT_FLOAT_EQ(value, 1.f / 16);

  // Inside Update of frame F: untouched in F, one delta in F + 1.
  float other = 0;
  auto* s = node->addComponent<Starter>();
  s->onFirstUpdate = [&] { Tween::value(node, [&] { return other; }, [&](float v) { other = v; }, 1, 1).setEase(Ease::Linear); };
  frames(1);
  EXPECT_EQ(other, 0);
  frames(1);
  EXPECT_FLOAT_EQ(other, 1.f / 16);
}

TEST_F(Tweening, CompletionWritesExactlyTheEndValueThenCallsBack) {
  value = 0.3f;
  auto h = Tween::value(node, [this] { return value; }, [this](float v) { value = v; }, 0.7f, 0.3f)
               .setEase(EaseCurve::keyed({{0, 0, 0, 0}, {1, 0.9f, 0, 0}}))  // an authored curve that ends short
               .onUpdate(note("update"))
               .onComplete([&] { log.push_back("complete " + std::to_string(value == 0.7f)); });
  frames(4);  // 0.25 s
  EXPECT_TRUE(h.isActive());
  EXPECT_NE(value, 0.7f);
  // Five frames are 0.3125 s, past the 0.3 s duration. The curve stops at 0.9, which alone would
  // give 0.3 + 0.4 * 0.9 = 0.66, so 0.7 has to be written as the end value itself.
  frames(1);
  EXPECT_EQ(value, 0.7f);
  EXPECT_FALSE(h.isActive());
  // Five frames log "update" five times, at indexes 0 to 4, and the completion makes six.
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[4], "update");
  // The 1 is the comparison made inside the callback, so the end value was already in place when
  // it ran.
  EXPECT_EQ(log[5], "complete 1");
  frames(3);
  EXPECT_EQ(log.size(), 6u);  // never again
}

TEST_F(Tweening, ZeroDurationCompletesOnItsFirstStep) {
  bool done = false;
  valueTo(5, 0).onComplete([&] { done = true; });
  // Even with no duration, nothing completes inside the call that creates the tween, so callbacks
  // can still be attached to the handle.
  EXPECT_FALSE(done);
  frames(1);
  EXPECT_EQ(value, 5);
  EXPECT_TRUE(done);
}

TEST_F(Tweening, DelayWaitsAndTheStartIsReadWhenItEnds) {
  auto h = valueTo(1, 0.5f).setDelay(0.25f).onStart(note("start"));
  frames(3);
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(log.empty());
  value = 0.5f;  // changed during the delay: the tween starts from here
  frames(1);     // delay over exactly; no time into the leg yet
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  EXPECT_FLOAT_EQ(value, 0.5f);
  frames(4);  // half of the leg
  // Halfway from the changed start: 0.5 + 0.5 * 0.5 = 0.75. A start read at creation would give
  // 0.5.
  EXPECT_FLOAT_EQ(value, 0.75f);
  // Both times include the delay: eight frames are 0.5 s, and the whole is 0.25 + 0.5 = 0.75 s.
  EXPECT_FLOAT_EQ(h.elapsed(), 0.5f);
  EXPECT_FLOAT_EQ(h.fullDuration(), 0.75f);
}

TEST_F(Tweening, ExplicitFromReplacesTheReadStart) {
  // A start read from here would give 5 at the halfway point instead of 0.5.
  value = 9;
  valueTo(1, 1).from(0.f);
  frames(8);
  EXPECT_FLOAT_EQ(value, 0.5f);
  // The first tween is still running on the same value, but the newer one writes last. A quarter
  // of the way from 2 to 4 is 2.5.
  Tween::value(node, 2.f, 4.f, 1.f, [this](float v) { value = v; }).setEase(Ease::Linear);
  frames(4);
  EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(Tweening, Loops) {
  struct Case {
    const char* what;
    int loops;
    LoopType type;
    int frames;  // legs are 0.5 s = 8 frames
    float expected;
    bool completed;
    int stepCompletes;
  };
  // Twelve frames are one leg and half of the next. The endless cases run 58 frames, which is
  // seven full legs and a quarter: restart shows 0.25, while yoyo is on its way down in the eighth
  // leg and shows 0.75. Three yoyo legs end at frame 24, so running 30 also checks that the value
  // then stays put.
  std::vector<Case> cases = {
      {"restart, inside the second leg", 2, LoopType::Restart, 12, 0.5f, false, 1},
      {"restart ends at the end", 2, LoopType::Restart, 16, 1, true, 2},
      {"yoyo comes back in the second leg", 2, LoopType::Yoyo, 12, 0.5f, false, 1},
      {"yoyo of two legs ends at the start", 2, LoopType::Yoyo, 16, 0, true, 2},
      {"yoyo of three legs ends at the end", 3, LoopType::Yoyo, 30, 1, true, 3},
      {"yoyo of five legs: up, down, up, down, up", 5, LoopType::Yoyo, 40, 1, true, 5},
      {"endless restart keeps going", -1, LoopType::Restart, 8 * 7 + 2, 0.25f, false, 7},
      {"endless yoyo keeps going", -1, LoopType::Yoyo, 8 * 7 + 2, 0.75f, false, 7},
      {"zero loops means one leg", 0, LoopType::Restart, 8, 1, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Must come before the tween is stepped, since its start is read from value.
    value = 0;
    int steps = 0;
    bool done = false;
    auto h = valueTo(1, 0.5f).setLoops(c.loops, c.type).onStepComplete([&] { ++steps; }).onComplete([&] { done = true; });
    frames(c.frames);
    EXPECT_FLOAT_EQ(value, c.expected);
    EXPECT_EQ(done, c.completed);
    EXPECT_EQ(steps, c.stepCompletes);
    // The endless cases would otherwise go on writing value during the next case, and would call
    // back into steps after this iteration's variable is gone.
    h.kill();
  }
}

TEST_F(Tweening, KillWithoutCompletionStopsWhereItIs) {
  bool done = false;
  auto h = valueTo(1, 1).onComplete([&] { done = true; });
  frames(4);
  h.kill();
  frames(20);
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_FALSE(done);
  EXPECT_FALSE(h.isActive());
  // Asking for completion now must not run onComplete for a tween that was already killed.
  h.kill(true);  // a stale handle is harmless
  EXPECT_FALSE(done);
}

TEST_F(Tweening, KillWithCompletionJumpsToTheEnd) {
  struct Case {
    const char* what;
    int loops;
    LoopType type;
    float delay;
    float expected;
  };
  // An even number of yoyo legs ends where it began, so completing returns to 0.25. The 5 s delay
  // has barely started after two frames, and completing must skip the rest of it.
  for (const Case& c : {Case{"plain", 1, LoopType::Restart, 0, 1}, Case{"even yoyo", 2, LoopType::Yoyo, 0, 0.25f},
                        Case{"still in its delay", 1, LoopType::Restart, 5, 1}}) {
    SCOPED_TRACE(c.what);
    value = 0.25f;
    bool done = false;
    auto h = valueTo(1, 1).setLoops(c.loops, c.type).setDelay(c.delay).onComplete([&] { done = true; });
    frames(2);
    h.complete();
    EXPECT_FLOAT_EQ(value, c.expected);
    EXPECT_TRUE(done);
    EXPECT_FALSE(h.isActive());
  }
}

TEST_F(Tweening, KillByTargetAndById) {
  Node* other = world.root().createChild("other");
  int completions = 0;
  Tween::scale(node, 2.f, 1).onComplete([&] { ++completions; });
  Tween::anchorPos(node, {5, 5}, 1).onComplete([&] { ++completions; });
  auto keep = Tween::scale(other, 3.f, 1);
  frames(1);
  EXPECT_TRUE(Tween::isTweening(node));
  // Counts both tweens of the node and leaves the one on the other node alone.
  EXPECT_EQ(Tween::killTweensOf(node), 2);
  EXPECT_FALSE(Tween::isTweening(node));
  EXPECT_TRUE(Tween::isTweening(other));
  frames(20);
  EXPECT_EQ(completions, 0);
  // One frame out of sixteen has run, so the scale must still be near 1. The margin leaves room
  // for the shape of the default ease.
  EXPECT_LT(node->localScale.x, 1.2f);
  EXPECT_EQ(other->localScale.x, 3.f);

  // With completion, and by id.
  Tween::scale(node, 4.f, 1).onComplete([&] { ++completions; });
  // Completion happens inside the call, so the end value and the callback are checked without
  // stepping a frame.
  EXPECT_EQ(Tween::killTweensOf(node, true), 1);
  EXPECT_EQ(node->localScale.x, 4.f);
  EXPECT_EQ(completions, 1);
  auto h = Tween::scale(node, 5.f, 1);
  Tweens& service = Tweens::of(world);
  EXPECT_TRUE(service.kill(h.id()));
  // The same id a second time finds nothing to kill.
  EXPECT_FALSE(service.kill(h.id()));
  EXPECT_FALSE(keep.isActive());
}

TEST_F(Tweening, TargetOtherThanTheOwner) {
  // A component-owned tween that should die with kills of its node.
  auto* c = node->addComponent<Starter>();
  float v = 0;
  Tween::value(c, [&] { return v; }, [&](float x) { v = x; }, 1, 1).setTarget(node);
  EXPECT_TRUE(Tween::isTweening(node));
  // setTarget replaces the component as the target instead of adding the node beside it.
  EXPECT_FALSE(Tween::isTweening(Handle<Tracked>(c)));
  EXPECT_EQ(Tween::killTweensOf(node), 1);
}

TEST_F(Tweening, DestroyedOwnerDropsTheTweenSilently) {
  Node* doomed = world.root().createChild("doomed");
  auto* comp = node->addComponent<Starter>();
  int completions = 0, writes = 0;
  auto a = Tween::scale(doomed, 2.f, 0.5f).onComplete([&] { ++completions; });
  auto b = Tween::value(comp, [] { return 0.f; }, [&](float) { ++writes; }, 1, 0.5f).onComplete([&] { ++completions; });
  frames(2);
  doomed->destroy();
  // The fixture's node pointer dangles from here on, so the rest of the test must not use it.
  world.destroyImmediate(node);  // the component goes with its node
  // The two frames before the destruction were free to write, so only writes after this point
  // count as failures.
  int writesBefore = writes;
  frames(20);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(writes, writesBefore);
  EXPECT_FALSE(a.isActive());
  EXPECT_FALSE(b.isActive());
  // The tweens must be gone from the service too, not merely reported inactive by their handles.
  EXPECT_EQ(Tweens::of(world).activeCount(), 0u);
}

TEST_F(Tweening, CallbacksMayKillAndCreateTweens) {
  // Killing itself from onUpdate: no completion, no further writes.
  TweenHandle self;
  int updates = 0;
  bool done = false;
  // The callback refers to self, which is assigned only when this statement ends. That works
  // because callbacks first run when a frame is stepped.
  self = valueTo(1, 0.25f).onUpdate([&] {
    if (++updates == 2) self.kill();
  }).onComplete([&] { done = true; });
  frames(10);
  EXPECT_EQ(updates, 2);
  EXPECT_FALSE(done);
  // Killed in the second of four frames. The write made before onUpdate stays, so the value rests
  // at 2 / 4.
  EXPECT_FLOAT_EQ(value, 0.5f);

  // Completing: a tween made inside onComplete runs, and a callback may kill another tween.
  value = 0;
  float other = 0;
  auto victim = Tween::value(node, [&] { return other; }, [&](float v) { other = v; }, 1, 10);
  TweenHandle chained;
  // Both the kill and the creation happen while the service is stepping its tweens, so they must
  // not disturb that pass.
  valueTo(1, 0.125f).onComplete([&] {
    victim.kill();
    chained = valueTo(3, 0.125f).onComplete(note("chained done"));
  });
  frames(2);
  // Still exactly 1: the chained tween is not advanced in the frame that created it.
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(chained.isActive());
  EXPECT_FALSE(victim.isActive());
  frames(2);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(log, std::vector<std::string>{"chained done"});

  // Killing everything of the target from a completion, itself included.
  Tween::scale(node, 2.f, 0.125f).onComplete([&] { Tween::killTweensOf(node, true); });
  Tween::anchorPos(node, {7, 0}, 1);
  frames(3);
  EXPECT_EQ(node->anchoredPosition.x, 7);
}

TEST_F(Tweening, UnscaledTweensRunWhileGameTimeIsPaused) {
  float scaled = 0;
  valueTo(1, 1);
  Tween::value(node, [&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1).setEase(Ease::Linear).setUnscaled();
  world.clock().setPaused(true);
  frames(4);
  EXPECT_EQ(value, 0);
  EXPECT_FLOAT_EQ(scaled, 0.25f);
  world.clock().setPaused(false);
  world.clock().setTimeScale(2);
  frames(2);
  // Two frames at double speed add 2 * 2 / 16 = 0.25 to the tween that stood still. The unscaled
  // one has run six plain frames, 6 / 16 = 0.375.
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_FLOAT_EQ(scaled, 0.375f);
}

TEST_F(Tweening, SequencesPlaceItemsOnATimeline) {
  float a = 0, b = 0;
  auto ta = Tween::value(node, [&] { return a; }, [&](float v) { a = v; }, 1, 0.5f).setEase(Ease::Linear).onComplete(note("a done"));
  auto tb = Tween::value(node, [&] { return b; }, [&](float v) { b = v; }, 1, 0.5f).setEase(Ease::Linear).onComplete(note("b done"));
  auto seq = Tween::sequence();
  // The timeline is: begin at 0, ta from 0 to 0.5, a gap until 0.75, then the callback and tb
  // until 1.25. The callback inserted at 0.25 does not move the end, and although it is added last
  // it must run before ta finishes.
  seq.appendCallback(note("begin"))
      .append(ta)
      .appendInterval(0.25f)
      .appendCallback(note("after interval"))
      .append(tb)
      .insertCallback(0.25f, note("quarter"))
      .onComplete(note("sequence done"));
  EXPECT_FLOAT_EQ(seq.duration(), 1.25f);
  EXPECT_EQ(Tweens::of(world).activeCount(), 1u);  // the items left the top level
  frames(4);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(b, 0);
  frames(8);  // 0.75 s: a done, interval over
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  frames(4);  // 1.0 s
  EXPECT_FLOAT_EQ(b, 0.5f);
  frames(4);
  EXPECT_EQ(b, 1);
  // The items' own completions still fire inside a sequence, and the sequence's completion comes
  // after the last of them.
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "quarter", "a done", "after interval", "b done", "sequence done"}));
  EXPECT_FALSE(seq.isActive());
  // The handle of an item goes stale along with its sequence.
  EXPECT_FALSE(tb.isActive());
}

TEST_F(Tweening, SequenceJoinInsertAndItemDelays) {
  float a = 0, b = 0, c = 0;
  // The lambdas bind to the variable passed as x, not to the parameter, so they stay valid after
  // mk returns as long as a, b and c live.
  auto mk = [&](float& x, float d) {
    return Tween::value(node, [&x] { return x; }, [&x](float v) { x = v; }, 1, d).setEase(Ease::Linear);
  };
  auto seq = Tween::sequence();
  // join starts b together with a. c is placed at 0.25 and waits another 0.25, so it runs from 0.5
  // to 0.75 and stretches the sequence beyond the end of a.
  seq.append(mk(a, 0.5f)).join(mk(b, 0.25f)).insert(0.25f, mk(c, 0.25f).setDelay(0.25f));
  EXPECT_FLOAT_EQ(seq.duration(), 0.75f);
  frames(4);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(b, 1);  // joined: ran alongside a
  EXPECT_EQ(c, 0);  // its own delay counts inside the sequence
  // Ten frames are 0.625 s, the middle of c's run.
  frames(6);
  EXPECT_FLOAT_EQ(c, 0.5f);
  frames(2);
  EXPECT_EQ(c, 1);
}

TEST_F(Tweening, SequenceLoops) {
  // Two steps on the same value: up to 1, then to 2. Restart replays them from the start value,
  // yoyo plays the timeline backwards.
  struct Case {
    const char* what;
    int loops;
    LoopType type;
    int frames;
    float expected;
    int callbacks;  // the callback at 0.25 s
    bool completed;
  };
  // One pass is 0.5 s, or 8 frames. At frame 10 the restart is 0.125 s into its second pass,
  // halfway up the first step. At frame 14 the yoyo has come back to 0.125 s on the timeline, also
  // 0.5, and has crossed the callback at 0.25 s once in each direction.
  std::vector<Case> cases = {
      {"restart, second pass first step", 2, LoopType::Restart, 10, 0.5f, 1, false},
      {"restart ends at the end", 2, LoopType::Restart, 16, 2, 2, true},
      {"yoyo back through the first step", 2, LoopType::Yoyo, 14, 0.5f, 2, false},
      {"yoyo of two passes ends at the start", 2, LoopType::Yoyo, 16, 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    value = 0;
    int calls = 0;
    bool done = false;
    auto seq = Tween::sequence(node);
    // The second step has no explicit start: it reads 1 when the first one has finished, and so
    // climbs from 1 to 2.
    seq.append(valueTo(1, 0.25f)).append(valueTo(2, 0.25f)).insertCallback(0.25f, [&] { ++calls; });
    seq.setLoops(c.loops, c.type).onComplete([&] { done = true; });
    frames(c.frames);
    EXPECT_FLOAT_EQ(value, c.expected);
    EXPECT_EQ(calls, c.callbacks);
    EXPECT_EQ(done, c.completed);
    // Ends a sequence still in progress, which would otherwise keep writing value and refer to
    // this iteration's variables.
    seq.kill();
  }
}

TEST_F(Tweening, SequencesWithDeadPartsAndKills) {
  Node* doomed = world.root().createChild("doomed");
  auto seq = Tween::sequence(node);
  seq.append(Tween::scale(doomed, 2.f, 0.25f).onComplete(note("doomed done")))
      .append(Tween::anchorPosX(node, 10, 0.25f).setEase(Ease::Linear))
      .onComplete(note("sequence done"));
  frames(1);
  doomed->destroy();
  // Nine frames in total cover the 0.5 s timeline, enough for the second item to finish although
  // the first lost its node.
  frames(8);
  EXPECT_EQ(node->anchoredPosition.x, 10);
  EXPECT_EQ(log, std::vector<std::string>{"sequence done"});  // the sequence went on without it

  // Kill by target reaches items inside sequences; the owner's death drops the whole sequence.
  log.clear();
  Node* mover = world.root().createChild("mover");
  auto s2 = Tween::sequence(mover);
  s2.append(Tween::anchorPosX(mover, 5, 0.25f)).appendCallback(note("s2 end")).onComplete(note("s2 done"));
  EXPECT_TRUE(Tween::isTweening(mover));
  frames(1);
  EXPECT_EQ(Tween::killTweensOf(mover), 1);  // the sequence, owned by mover
  frames(8);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(s2.isActive());

  auto s3 = Tween::sequence(node);
  auto inner = Tween::anchorPosY(mover, 5, 0.25f);
  s3.append(inner).appendCallback(note("s3 end"));
  frames(1);
  // First the item loses its node, then the sequence loses its owner. Both happen within the first
  // two frames, before the callback at 0.25 s is due, so nothing may be logged.
  mover->destroy();
  frames(1);
  world.destroyImmediate(node);
  frames(8);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(s3.isActive());
  EXPECT_FALSE(inner.isActive());
}

TEST_F(Tweening, SequenceCompletedByKillRunsItsRemainingItems) {
  auto seq = Tween::sequence();
  seq.append(Tween::anchorPosX(node, 4, 1)).appendCallback(note("end cb")).onComplete(note("done"));
  frames(2);
  // The move has run two of its sixteen frames. Completing must take it to its end, run the
  // callback behind it and then the sequence's own completion, in that order.
  seq.complete();
  EXPECT_EQ(node->anchoredPosition.x, 4);
  EXPECT_EQ(log, (std::vector<std::string>{"end cb", "done"}));
}

TEST_F(Tweening, ItemsCannotJoinARunningSequence) {
  auto seq = Tween::sequence();
  seq.append(valueTo(1, 0.5f));
  frames(1);
  auto late = valueTo(1, 0.5f);
  seq.append(late);  // refused: the tween stays on its own
  // Nine frames have passed since the sequence began. Had late been accepted it would run from 0.5
  // s to 1 s and still be active now.
  frames(8);
  EXPECT_FALSE(late.isActive());
  EXPECT_EQ(value, 1);
}

TEST_F(Tweening, NodeBuildersMoveNodes) {
  world.setScreen({{1080, 1920}, 1, {0, 0, 1080, 1920}, 420});
  struct Case {
    const char* what;
    std::function<TweenHandle(Node*)> start;
    std::function<bool(Node*)> atEnd;
  };
  std::vector<Case> cases = {
      {"scale", [](Node* n) { return Tween::scale(n, Vec3{2, 3, 1}, 0.5f); },
       [](Node* n) { return n->localScale == Vec3{2, 3, 1}; }},
      {"anchored position", [](Node* n) { return Tween::anchorPos(n, {30, -40}, 0.5f); },
       [](Node* n) { return n->anchoredPosition == Vec2{30, -40}; }},
      {"anchored x", [](Node* n) { return Tween::anchorPosX(n, 20, 0.5f); },
       [](Node* n) { return n->anchoredPosition == Vec2{20, 0}; }},
      {"anchored y", [](Node* n) { return Tween::anchorPosY(n, 20, 0.5f); },
       [](Node* n) { return n->anchoredPosition == Vec2{0, 20}; }},
      {"rotation", [](Node* n) { return Tween::rotate(n, 90, 0.5f); }, [](Node* n) { return n->rotationZ == 90; }},
      {"local position", [](Node* n) { return Tween::localMove(n, {100, 200}, 0.5f); },
       [](Node* n) { return layout::localPosition(*n) == Vec2{100, 200}; }},
      {"world position", [](Node* n) { return Tween::move(n, {1, 2, 0}, 0.5f); },
       [](Node* n) {
         // World positions are calculated through the layout, so they are compared with a
         // tolerance, while fields written directly must match exactly.
         Vec3 p = layout::worldPosition(*n);
         return std::abs(p.x - 1) < 1e-4f && std::abs(p.y - 2) < 1e-4f;
       }},
      {"world height", [](Node* n) { return Tween::moveY(n, 1.3f, 0.5f); },
       [](Node* n) {
         Vec3 p = layout::worldPosition(*n);
         return std::abs(p.x) < 1e-4f && std::abs(p.y - 1.3f) < 1e-4f;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* n = world.root().createChild(c.what);
    // Centres the node in its parent. The world height case relies on this, as it expects x to be
    // 0 at the end.
    n->anchorMin = n->anchorMax = {0.5f, 0.5f};
    c.start(n);
    frames(4);
    EXPECT_FALSE(c.atEnd(n)) << "moved halfway only";
    EXPECT_TRUE(Tween::isTweening(n));
    frames(4);
    EXPECT_TRUE(c.atEnd(n));
    EXPECT_FALSE(Tween::isTweening(n));
  }
}

TEST_F(Tweening, PathsRunThroughTheirPointsAtEvenSpeed) {
  struct Case {
    const char* what;
    PathMode mode;
    bool anchored;
  };
  for (const Case& c : {Case{"linear anchored", PathMode::Linear, true}, Case{"curved anchored", PathMode::CatmullRom, true},
                        Case{"curved world", PathMode::CatmullRom, false}}) {
    SCOPED_TRACE(c.what);
    Node* n = world.root().createChild("p");
    // Reads the position in the space the path was given in: the anchored position or the world
    // position.
    auto where = [&] {
      return c.anchored ? Vec2{n->anchoredPosition.x, n->anchoredPosition.y} : layout::worldPosition(*n).xy();
    };
    // Start at the origin, a symmetric arch: halfway along is the middle point.
    Vec3 mid{2, 2, 0}, end{4, 0, 0};
    Vec2 half, quarter;
    // The node's current position is the implied first point, so the list names only the middle
    // and the end. On the straight path half of the first leg, from 0,0 to 2,2, is done after a
    // quarter of the time, which gives 1,1.
    Tween::path(n, {mid, end}, 1, c.mode, c.anchored).setEase(Ease::Linear);
    frames(4);
    quarter = where();
    frames(4);
    half = where();
    EXPECT_NEAR(half.x, 2, 0.02f);
    EXPECT_NEAR(half.y, 2, 0.02f);
    if (c.mode == PathMode::Linear) {
      EXPECT_NEAR(quarter.x, 1, 1e-4f);
      EXPECT_NEAR(quarter.y, 1, 1e-4f);
    } else {
      EXPECT_GT(quarter.y, quarter.x);  // bowed outwards, not on the straight line
    }
    frames(8);
    Vec2 last = where();
    // A tolerance of 0 demands the exact end point for anchored paths. World paths get a small
    // margin.
    EXPECT_NEAR(last.x, 4, c.anchored ? 0 : 1e-4f);
    EXPECT_NEAR(last.y, 0, c.anchored ? 0 : 1e-4f);
    n->destroy();
    frames(1);
  }
}

TEST_F(Tweening, ColourAndAlpha) {
  Color tint{1, 0, 0, 1};
  auto get = [&] { return tint; };
  auto set = [&](Color c) { tint = c; };
  Tweens& s = Tweens::of(world);
  s.colorTo(node, get, set, Color{0, 0, 1, 0.5f}, 0.5f).setEase(Ease::Linear);
  frames(4);
  EXPECT_FLOAT_EQ(tint.r, 0.5f);
  EXPECT_FLOAT_EQ(tint.b, 0.5f);
  // Alpha is interpolated with the other channels: halfway from 1 to 0.5 is 0.75.
  EXPECT_FLOAT_EQ(tint.a, 0.75f);
  frames(4);
  EXPECT_EQ(tint, (Color{0, 0, 1, 0.5f}));

  // Alpha leaves the colour alone, even when the colour changes meanwhile.
  Tween::alpha(node, get, set, 1, 0.5f).setEase(Ease::Linear);
  frames(4);
  // Changed in the middle of the alpha tween. It survives only if each write starts from the
  // current colour and replaces nothing but alpha.
  tint.g = 1;
  frames(4);
  EXPECT_EQ(tint, (Color{0, 1, 1, 1}));
}

TEST(TweenService, OnePerWorldAndGoneWithIt) {
  // Declared outside the inner scope so that the handle outlives both worlds.
  TweenHandle stale;
  {
    World w1;
    World w2;
    EXPECT_EQ(&Tweens::of(w1), &Tweens::of(w1));
    EXPECT_NE(&Tweens::of(w1), &Tweens::of(w2));
    Node* a = w1.root().createChild("a");
    Node* b = w2.root().createChild("b");
    Tween::scale(a, 2.f, 0.25f);
    stale = Tween::scale(b, 2.f, 0.25f);
    for (int i = 0; i < 4; ++i) w1.step(kDt);
    EXPECT_EQ(a->localScale.x, 2);
    EXPECT_EQ(b->localScale.x, 1);  // its world did not step
    EXPECT_TRUE(stale.isActive());
    // Removes b while its tween is still active, and the steps that follow must leave the service
    // with none.
    w2.clearScene();
    for (int i = 0; i < 2; ++i) w2.step(kDt);
    EXPECT_EQ(Tweens::of(w2).activeCount(), 0u);
  }
  EXPECT_FALSE(stale.isActive());
  stale.setEase(Ease::OutBack).kill(true);  // harmless with the world gone
  // A world made after the others are gone needs a working service of its own, even if it happens
  // to occupy the memory of an earlier one.
  World w3;
  Node* c = w3.root().createChild("c");
  Tween::scale(c, 3.f, 0.25f);
  for (int i = 0; i < 4; ++i) w3.step(kDt);
  EXPECT_EQ(c->localScale.x, 3);
}

TEST_F(Tweening, OverlappingTweensOnOneValueShowTheNewest) {
  valueTo(10, 1);
  frames(2);
  valueTo(-10, 1).from(0.f);
  // By now the older tween has run six frames and writes 3.75, while the newer one is at -2.5.
  frames(4);
  EXPECT_FLOAT_EQ(value, -10 * 4 / 16.f);  // both write each frame; the newer one writes last
}

TEST_F(Tweening, SequencesNest) {
  auto inner = Tween::sequence();
  // One pass goes up to 1 and back to 0 in 0.5 s. The two passes together are what the outer
  // sequence counts as the item's length, hence its duration of 1 s.
  inner.append(valueTo(1, 0.25f)).append(valueTo(0, 0.25f)).setLoops(2, LoopType::Restart);
  auto outer = Tween::sequence();
  outer.appendCallback(note("start")).append(inner).appendCallback(note("inner done")).onComplete(note("outer done"));
  EXPECT_FLOAT_EQ(outer.duration(), 1.f);
  frames(10);  // second pass of the inner sequence, its first step half done
  EXPECT_FLOAT_EQ(value, 0.5f);
  // Completes all 16 frames. "inner done" appears once, after both passes and not after each.
  frames(6);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "inner done", "outer done"}));
}
