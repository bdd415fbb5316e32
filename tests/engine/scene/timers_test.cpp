// Delayed calls by name and routines, stepped through the world's frame loop.
#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

using namespace nf;

namespace {
// Runs delayed calls and coroutine routines through the world's frames and checks what happened
// and in which order. Caller registers the names A and B in Awake, which runs as soon as the
// fixture adds it to the active tree, so a test can invoke them straight away. Timers::run turns
// seconds into whole frames of a sixtieth each. The routines are members of small components that
// write to a log owned by the test.
struct Caller : Component {
  std::vector<std::string> calls;
  void Awake() override {
    registerCall("A", [this] { calls.push_back("A"); });
    registerCall("B", [this] { calls.push_back("B"); });
  }
};

struct Timers : ::testing::Test {
  World world;
  // Owned by the world through its node; not to be used once that node has been destroyed and a
  // frame has run.
  Caller* c = nullptr;
  void SetUp() override { c = world.root().createChild("c")->addComponent<Caller>(); }
  void run(double seconds) {
    // Rounds to the nearest frame, so a product just below a whole number does not lose one: 0.55
    // s gives 33 frames and 1.0 / 60 gives 1.
    int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) world.step(1.0 / 60);
  }
};
}  // namespace

TEST_F(Timers, DelayedCallsByName) {
  struct Case {
    const char* what;
    std::function<void(Caller&)> setup;
    double runFor;
    std::vector<std::string> expected;
    bool pendingAfter;
  };
  // The repeating case is due at 0.1, 0.3 and 0.5 s, three calls within 0.55 s, and still waits
  // for 0.7 s.
  std::vector<Case> cases = {
      {"schedule twice gives two calls", [](Caller& k) { k.invoke("A", 0.1); k.invoke("A", 0.2); }, 0.5, {"A", "A"}, false},
      {"cancel removes every pending call of the name",
       [](Caller& k) { k.invoke("A", 0.1); k.invoke("A", 0.2); k.invoke("B", 0.15); k.cancelInvoke("A"); }, 0.5, {"B"}, false},
      {"calls run in due order", [](Caller& k) { k.invoke("B", 0.3); k.invoke("A", 0.1); }, 0.5, {"A", "B"}, false},
      {"not due yet", [](Caller& k) { k.invoke("A", 1.0); }, 0.5, {}, true},
      {"repeating: first delay then interval", [](Caller& k) { k.invokeRepeating("A", 0.1, 0.2); }, 0.55, {"A", "A", "A"}, true},
  };
  for (auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    // All cases share one component, and calls left pending, such as the one due after 1.0 s,
    // would otherwise fire in a later case.
    c->cancelAllInvokes();
    c->calls.clear();
    tc.setup(*c);
    run(tc.runFor);
    EXPECT_EQ(c->calls, tc.expected);
    EXPECT_EQ(c->isInvoking("A") || c->isInvoking("B"), tc.pendingAfter);
  }
}

TEST_F(Timers, DelayedCallsSurviveDeactivationAndDieWithTheComponent) {
  c->invoke("A", 0.1);
  c->node()->setActive(false);
  run(0.2);
  EXPECT_EQ(c->calls, (std::vector<std::string>{"A"}));
  c->invoke("A", 0.1);
  EXPECT_TRUE(c->isInvoking("A"));
  c->node()->destroy();
  run(0.3);  // no crash: the call is dropped with its owner
  // c is gone by now, so the question goes to the scheduler instead of the component.
  EXPECT_EQ(world.scheduler().pendingCount(), 0u);
}

namespace {
struct Runner : Component {
  std::vector<std::string>* log;
  explicit Runner(std::vector<std::string>* l) : log(l) {}
  // id is taken by value because the routine keeps its own copy across the waits. A reference to
  // the caller's temporary string would dangle after the first one.
  Routine steps(std::string id, double wait) {
    log->push_back(id + "0");
    co_await Wait::seconds(wait);
    log->push_back(id + "1");
    co_await Wait::nextFrame();
    log->push_back(id + "2");
  }
};
}  // namespace

TEST_F(Timers, RoutinesInterleaveInStartOrderAtTheirWaits) {
  std::vector<std::string> log;
  auto* r = world.root().createChild("r")->addComponent<Runner>(&log);
  r->startRoutine(r->steps("x", 0.1));
  r->startRoutine(r->steps("y", 0.1));
  // startRoutine runs the body at once up to its first wait, before any frame.
  EXPECT_EQ(log, (std::vector<std::string>{"x0", "y0"}));
  run(0.2);
  // Both waits end in the same frame, and there and in the next one x goes first because it was
  // started first.
  EXPECT_EQ(log, (std::vector<std::string>{"x0", "y0", "x1", "y1", "x2", "y2"}));
}

TEST_F(Timers, RoutinesStopWhenTheirNodeBecomesInactive) {
  std::vector<std::string> log;
  auto* r = world.root().createChild("r")->addComponent<Runner>(&log);
  RoutineId id = r->startRoutine(r->steps("x", 0.1));
  EXPECT_TRUE(r->isRoutineRunning(id));
  r->node()->setActive(false);
  // Switching the node on again does not bring the routine back: x1 and x2 never arrive.
  r->node()->setActive(true);
  run(0.3);
  EXPECT_EQ(log, (std::vector<std::string>{"x0"}));
  EXPECT_FALSE(r->isRoutineRunning(id));
}

// What a sleeping shell asks of the waiting routines: how long until one is due by itself. A
// wait on a stored value is checked in every frame that runs but never asks for one.
TEST_F(Timers, RoutinesSayHowLongUntilTheyAreDue) {
  bool stored = false, polled = false;
  std::vector<std::string> log;
  struct W : Component {
    Routine go(bool* f, std::vector<std::string>* l) {
      co_await Wait::untilStored([f] { return *f; });
      l->push_back("stored");
      co_await Wait::seconds(2.0);
      l->push_back("seconds");
    }
    Routine poll(bool* f) { co_await Wait::until([f] { return *f; }); }
  };
  auto* w = world.root().createChild("w")->addComponent<W>();
  EXPECT_EQ(world.routines().secondsUntilDue(), std::numeric_limits<double>::infinity());
  w->startRoutine(w->go(&stored, &log));
  // The waiting routine leaves the answer at infinity, the same as with no routine at all.
  EXPECT_EQ(world.routines().secondsUntilDue(), std::numeric_limits<double>::infinity());
  run(0.5);
  EXPECT_TRUE(log.empty());
  stored = true;
  run(1.0 / 60);  // the next frame that runs sees it
  EXPECT_EQ(log, std::vector<std::string>{"stored"});
  // The frame that saw the stored value also ran on to the next wait, so the full 2 seconds are
  // still ahead.
  EXPECT_NEAR(world.routines().secondsUntilDue(), 2.0, 1e-9);
  run(0.5);
  // 30 frames have taken off 0.5 s. The looser tolerance leaves room for rounding in the summed
  // steps.
  EXPECT_NEAR(world.routines().secondsUntilDue(), 1.5, 1e-6);
  w->startRoutine(w->poll(&polled));
  // The answer is the shortest wait of all routines, so 0 wins over the 1.5 s of the other one.
  EXPECT_EQ(world.routines().secondsUntilDue(), 0.0);  // a polled condition needs every frame
  polled = true;
  // 1.6 s covers the 1.5 s that are left, and the polled routine ends too, so nothing is waiting
  // afterwards.
  run(1.6);
  EXPECT_EQ(log, (std::vector<std::string>{"stored", "seconds"}));
  EXPECT_EQ(world.routines().secondsUntilDue(), std::numeric_limits<double>::infinity());
}

TEST_F(Timers, WaitUntilAndRealTimeWait) {
  std::vector<std::string> log;
  bool flag = false;
  struct W : Component {
    Routine go(bool* f, std::vector<std::string>* l) {
      co_await Wait::until([f] { return *f; });
      l->push_back("flag");
      co_await Wait::realSeconds(1.0);
      l->push_back("real");
    }
  };
  auto* w = world.root().createChild("w")->addComponent<W>();
  w->startRoutine(w->go(&flag, &log));
  run(0.1);
  EXPECT_TRUE(log.empty());
  flag = true;
  run(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"flag"}));
  world.clock().setTimeScale(0);  // game time frozen, real time still runs
  // 66 frames, enough for the 1 second wait that began in the frame that saw the flag.
  run(1.1);
  EXPECT_EQ(log, (std::vector<std::string>{"flag", "real"}));
}
