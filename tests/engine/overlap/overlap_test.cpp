// Overlap boxes: enter and exit on both sides, boxes switched off, deactivated and destroyed while
// overlapping, static pairs, and the broad phase re-testing only what moved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/overlap/OverlapWorld.h"
#include "engine/scene/World.h"

using namespace nf;

namespace {
// The tests place boxes on a canvas, step the world and compare the enter and exit events that
// come out. Probe components write those events through this pointer into the log of the running
// fixture, and take() hands them over and empties it. Most changes show up in the next step, but a
// box that is switched off or deactivated reports its exits during that very call. Some tests also
// read the pair and test counts of OverlapWorld, to catch leftover pairs and needless work.
std::vector<std::string>* gLog = nullptr;

class Probe : public Component, public OverlapHandler {
 public:
  // "sq+A" means that sq was told it entered A; a minus marks an exit.
  void OnOverlapEnter(Node* other) override { gLog->push_back(node()->name() + "+" + other->name()); }
  void OnOverlapExit(Node* other) override { gLog->push_back(node()->name() + "-" + other->name()); }
};

struct OverlapFixture : ::testing::Test {
  World world;
  std::vector<std::string> log;
  OverlapFixture() {
    gLog = &log;
    world.setScreen({{1080, 1920}, 1, {0, 0, 1080, 1920}, 420});
  }
  ~OverlapFixture() override {
    // Removing boxes that still overlap can raise exits, so this has to happen while gLog points
    // at a living log.
    world.clearScene();
    gLog = nullptr;
  }
  // A node at canvas position p (bottom-left origin) with a box of the given size.
  Node* box(const std::string& name, Vec2 p, Vec2 size, bool moving) {
    Node* n = world.root().createChild(name);
    n->anchorMin = n->anchorMax = {0, 0};
    n->anchoredPosition = p;
    n->sizeDelta = size;
    n->addComponent<OverlapBox>(size, moving);
    n->addComponent<Probe>();
    return n;
  }
  std::vector<std::string> take() {
    auto out = log;
    log.clear();
    return out;
  }
  using Log = std::vector<std::string>;
};
}  // namespace

TEST_F(OverlapFixture, EnterAndExitReachBothSidesInOrder) {
  // A spans 50 to 150 across and B 150 to 250, so they share only the edge at x = 150.
  box("A", {100, 100}, {100, 100}, false);
  box("B", {200, 100}, {100, 100}, false);  // touching A edge to edge: not an overlap
  Node* sq = box("sq", {500, 500}, {45, 45}, true);
  world.step(1 / 60.);
  EXPECT_EQ(take(), Log{});

  struct Step {
    Vec2 to;
    Log expected;
  };
  // The square is 45 wide. Centred at 120 it spans 97.5 to 142.5 and touches A alone; at 150 it
  // spans 127.5 to 172.5 and touches both; at 210 it starts at 187.5, clear of A.
  const Step steps[] = {
      {{110, 100}, {"sq+A", "A+sq"}},
      {{120, 110}, {}},                                 // still over A only
      {{150, 100}, {"sq+B", "B+sq"}},  // straddles both; A is not entered again
      {{210, 100}, {"sq-A", "A-sq"}},
      {{500, 500}, {"sq-B", "B-sq"}},
  };
  for (const Step& s : steps) {
    sq->anchoredPosition = s.to;
    world.step(1 / 60.);
    EXPECT_EQ(take(), s.expected) << s.to.x << "," << s.to.y;
  }
}

TEST_F(OverlapFixture, SlidingFromOneCellToTheNextReportsTheExitFirst) {
  box("A", {100, 100}, {100, 100}, false);
  box("B", {200, 100}, {100, 100}, false);
  Node* sq = box("sq", {100, 100}, {45, 45}, true);
  world.step(1 / 60.);
  take();
  // One jump leaves A and enters B within the same step, so the order of the two reports matters.
  sq->anchoredPosition = {200, 100};
  world.step(1 / 60.);
  EXPECT_EQ(take(), (Log{"sq-A", "A-sq", "sq+B", "B+sq"}));
}

TEST_F(OverlapFixture, StaticBoxesNeverReportEachOther) {
  box("A", {100, 100}, {100, 100}, false);
  Node* b = box("B", {150, 100}, {100, 100}, false);
  world.step(1 / 60.);
  // Before and after this move the two static boxes overlap, by 50 units and then by 80.
  b->anchoredPosition = {120, 100};
  world.step(1 / 60.);
  EXPECT_EQ(take(), Log{});
  // A static box moved onto a resting moving box is reported.
  Node* sq = box("sq", {400, 400}, {45, 45}, true);
  world.step(1 / 60.);
  b->anchoredPosition = {400, 400};
  world.step(1 / 60.);
  // The moving box is told first, even though here it was the static one that moved.
  EXPECT_EQ(take(), (Log{"sq+B", "B+sq"}));
  EXPECT_EQ(sq->getComponent<OverlapBox>()->overlapping(), (std::vector<Node*>{b}));
}

TEST_F(OverlapFixture, LeavingWhileOverlappingRaisesTheExitAtOnce) {
  struct Case {
    const char* how;
    void (*leave)(Node* cell, World& w);
    void (*comeBack)(Node* cell);
  };
  const Case cases[] = {
      {"box switched off", [](Node* c, World&) { c->getComponent<OverlapBox>()->setBoxEnabled(false); },
       [](Node* c) { c->getComponent<OverlapBox>()->setBoxEnabled(true); }},
      {"node deactivated", [](Node* c, World&) { c->setActive(false); }, [](Node* c) { c->setActive(true); }},
      {"parent deactivated", [](Node* c, World&) { c->parent()->setActive(false); },
       [](Node* c) { c->parent()->setActive(true); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.how);
    Node* holder = world.root().createChild("holder");
    holder->stretchToParent();
    Node* cell = box("cell", {300, 300}, {100, 100}, false);
    // Under its own parent, the cell can be deactivated through it without touching the square.
    cell->setParent(holder);
    Node* sq = box("sq", {300, 300}, {45, 45}, true);
    world.step(1 / 60.);
    EXPECT_EQ(take(), (Log{"sq+cell", "cell+sq"}));
    k.leave(cell, world);
    // No step has run since leave, so the exits were raised inside that call.
    EXPECT_EQ(take(), (Log{"sq-cell", "cell-sq"}));
    world.step(1 / 60.);
    // The step after it must not report the same exits again.
    EXPECT_EQ(take(), Log{});
    k.comeBack(cell);
    world.step(1 / 60.);
    EXPECT_EQ(take(), (Log{"sq+cell", "cell+sq"}));
    world.destroyImmediate(holder);
    world.destroyImmediate(sq);
    // Throws away whatever the destruction reported, so the next case starts with an empty log.
    take();
  }
}

TEST_F(OverlapFixture, DestroyedNodesReportTheirExitsWhileStillAlive) {
  Node* cell = box("cell", {300, 300}, {100, 100}, false);
  Node* block = world.root().createChild("block");
  block->anchorMin = block->anchorMax = {0, 0};
  block->anchoredPosition = {300, 300};
  Node* sq = box("sq", {0, 0}, {45, 45}, true);
  // The box hangs below the node that gets destroyed, so its exit has to come from the loss of its
  // parent.
  sq->setParent(block);
  sq->anchorMin = sq->anchorMax = {0.5f, 0.5f};
  sq->anchoredPosition = {0, 0};
  world.step(1 / 60.);
  EXPECT_EQ(take(), (Log{"sq+cell", "cell+sq"}));
  block->destroy();  // gone at the end of this frame
  world.step(1 / 60.);
  // Probe reads the names of both nodes, so the exits must be delivered before either is freed.
  EXPECT_EQ(take(), (Log{"sq-cell", "cell-sq"}));
  world.step(1 / 60.);
  EXPECT_EQ(take(), Log{});
  EXPECT_TRUE(cell->getComponent<OverlapBox>()->overlapping().empty());
  EXPECT_EQ(OverlapWorld::of(world).pairCount(), 0u);
}

TEST_F(OverlapFixture, HandlerSwitchingABoxOffDuringDeliveryKeepsPairsConsistent) {
  // The cell's handler switches its own box off when entered (an occupied cell).
  struct Closer : Component, OverlapHandler {
    // This ends the overlap while its enter event is still being delivered.
    void OnOverlapEnter(Node*) override { node()->getComponent<OverlapBox>()->setBoxEnabled(false); }
    void OnOverlapExit(Node*) override {}
  };
  Node* cell = box("cell", {300, 300}, {100, 100}, false);
  cell->addComponent<Closer>();
  box("sq", {300, 300}, {45, 45}, true);
  world.step(1 / 60.);
  // Probe was added to the cell before Closer, so "cell+sq" is logged first and the exits follow
  // within the same step.
  EXPECT_EQ(take(), (Log{"sq+cell", "cell+sq", "sq-cell", "cell-sq"}));
  EXPECT_EQ(OverlapWorld::of(world).pairCount(), 0u);
}

TEST_F(OverlapFixture, BoardDragReTestsOnlyTheMovingBoxes) {
  // 9 x 9 cells of 100 units, boxes on every cell; a block of five moving squares.
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) box(std::to_string(r * 9 + c), {100.f + c * 100, 400.f + r * 100}, {100, 100}, false);
  std::vector<Node*> squares;
  // They start outside the board, whose cells end at x = 950 and y = 1250, so no pair exists yet.
  for (int i = 0; i < 5; ++i) squares.push_back(box("sq" + std::to_string(i), {2000.f + i * 100, 2000}, {45, 45}, true));
  world.step(1 / 60.);
  take();
  world.step(1 / 60.);
  EXPECT_EQ(OverlapWorld::of(world).testsLastStep(), 0u);  // nothing moved
  // Square i lands in the middle of cell i in the first row; at 45 units wide it stays within that
  // cell of 100.
  for (int i = 0; i < 5; ++i) squares[size_t(i)]->anchoredPosition = {100.f + i * 100, 400};
  world.step(1 / 60.);
  EXPECT_EQ(take().size(), 10u);  // each square over its own cell, both sides told
  // Nine tests per square, 45 in all, allow for a cell and its neighbours. Trying every square
  // against all 81 cells would take 405.
  EXPECT_LE(OverlapWorld::of(world).testsLastStep(), 5u * 9u);
  EXPECT_EQ(OverlapWorld::of(world).pairCount(), 5u);
}
