// Lifecycle order recorded by a probe component, frame order, and deferred destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/World.h"

using namespace nf;

namespace {
// Checks in which order the engine calls a component's methods, by letting Probe components append
// "id.Method" to this shared log and comparing the whole log with an expected sequence. Each test
// builds nodes in a fresh World and moves time on with frame(), one step of a sixtieth of a
// second. Awake and OnEnable run at once when a component becomes active in the tree, Start waits
// for the next frame, and a destroyed node goes at the end of the frame. Tests clear the log
// midway to compare just the calls that follow.
std::vector<std::string> gLog;

struct Probe : Component {
  std::string id;
  explicit Probe(std::string i) : id(std::move(i)) {}
  void Awake() override { gLog.push_back(id + ".Awake"); }
  void OnEnable() override { gLog.push_back(id + ".OnEnable"); }
  void Start() override { gLog.push_back(id + ".Start"); }
  void Update() override { gLog.push_back(id + ".Update"); }
  void OnDisable() override { gLog.push_back(id + ".OnDisable"); }
  void OnDestroy() override { gLog.push_back(id + ".OnDestroy"); }
};

using Seq = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  // The log is global and outlives the fixture, so entries of an earlier test have to go.
  void SetUp() override { gLog.clear(); }
  World world;
  void frame() { world.step(1.0 / 60); }
};
}  // namespace

TEST_F(Lifecycle, CreationInActiveTreeThenFirstFrames) {
  Node* n = world.root().createChild("a");
  n->addComponent<Probe>("a");
  EXPECT_EQ(gLog, (Seq{"a.Awake", "a.OnEnable"}));
  gLog.clear();
  frame();
  frame();
  // Start runs once, ahead of the first Update and in the same frame.
  EXPECT_EQ(gLog, (Seq{"a.Start", "a.Update", "a.Update"}));
}

TEST_F(Lifecycle, ActivatingASubtreeWakesEveryNodePreOrder) {
  auto tree = std::make_unique<Node>("p");
  tree->addComponent<Probe>("p");
  Node* c = tree->createChild("c");
  c->addComponent<Probe>("c");
  Node* hidden = c->createChild("h");
  hidden->setActive(false);
  hidden->addComponent<Probe>("h");
  // Switched off before it joins the world, so that addChild wakes nothing and the wake-up can be
  // seen on its own.
  tree->setActive(false);
  // The world takes over the tree and tree is null afterwards. The nodes themselves stay where
  // they are, so the pointers c and hidden remain usable.
  Node* p = world.root().addChild(std::move(tree));
  EXPECT_TRUE(gLog.empty()) << "nothing wakes while the subtree is inactive";
  p->setActive(true);
  EXPECT_EQ(gLog, (Seq{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  gLog.clear();
  p->setActive(false);
  EXPECT_EQ(gLog, (Seq{"p.OnDisable", "c.OnDisable"}));
  gLog.clear();
  hidden->setActive(true);
  EXPECT_TRUE(gLog.empty()) << "its parent is still inactive";
  p->setActive(true);
  // p and c were awake before and just get OnEnable. h was never active until now, so its Awake
  // comes here.
  EXPECT_EQ(gLog, (Seq{"p.OnEnable", "c.OnEnable", "h.Awake", "h.OnEnable"}));
}

TEST_F(Lifecycle, DestroyDuringUpdateHappensAtTheEndOfTheFrame) {
  struct Killer : Component {
    Handle<Node> victim;
    void Update() override {
      gLog.push_back("killer.Update");
      // From the second frame on the victim is gone and the handle gives null, which a raw pointer
      // could not tell.
      if (Node* v = victim.get()) v->destroy();
    }
  };
  Node* k = world.root().createChild("k");
  auto* killer = k->addComponent<Killer>();
  Node* v = world.root().createChild("v");
  v->addComponent<Probe>("v");
  killer->victim = v;
  Handle<Node> hv(v);
  frame();  // v starts and updates; killer destroys it during its update
  // v starts before any Update runs. k was created first, so it updates first, yet v still gets
  // its own Update before it is taken down.
  EXPECT_EQ(gLog, (Seq{"v.Awake", "v.OnEnable", "v.Start", "killer.Update", "v.Update", "v.OnDisable", "v.OnDestroy"}));
  EXPECT_FALSE(hv) << "gone after the frame";
  gLog.clear();
  frame();
  EXPECT_EQ(gLog, (Seq{"killer.Update"}));
}

TEST_F(Lifecycle, DestroyedNodeStillUpdatesInItsFrameThenDisablesAndDestroys) {
  Node* v = world.root().createChild("v");
  v->addComponent<Probe>("v");
  frame();
  gLog.clear();
  v->destroy();
  Handle<Node> hv(v);
  EXPECT_TRUE(hv) << "still there until the end of the frame";
  frame();
  // destroy was called between two frames, so the node lives through the whole next frame before
  // it goes.
  EXPECT_EQ(gLog, (Seq{"v.Update", "v.OnDisable", "v.OnDestroy"}));
  EXPECT_FALSE(hv);
}

TEST_F(Lifecycle, NodeActivatedAndDestroyedInOneFrame) {
  auto t = std::make_unique<Node>("x");
  t->setActive(false);
  t->addComponent<Probe>("x");
  Node* x = world.root().addChild(std::move(t));
  x->setActive(true);
  x->destroy();
  frame();
  // The pending destroy does not cut the life short: Start and Update still run in the one frame.
  EXPECT_EQ(gLog, (Seq{"x.Awake", "x.OnEnable", "x.Start", "x.Update", "x.OnDisable", "x.OnDestroy"}));
}

TEST_F(Lifecycle, FramePhasesRunInTheirOrder) {
  Seq order;
  // Systems are added in a mixed-up order on purpose, so the sequence below can come from their
  // phases and not from the order of adding.
  world.addSystem(Phase::Destroy, [&](World&) { order.push_back("destroy"); });
  world.addSystem(Phase::Render, [&](World&) { order.push_back("render"); });
  world.addSystem(Phase::Tweens, [&](World&) { order.push_back("tweens"); });
  world.addSystem(Phase::Input, [&](World&) { order.push_back("input"); });
  world.addSystem(Phase::Overlap, [&](World&) { order.push_back("overlap"); });
  struct U : Component {
    Seq* order;
    explicit U(Seq* o) : order(o) {}
    Routine eof() {
      // The loop has no end; each pass waits for the end of a frame and logs once.
      for (;;) {
        co_await Wait::endOfFrame();
        order->push_back("endOfFrame");
      }
    }
    Routine everyFrame() {
      for (;;) {
        co_await Wait::nextFrame();
        order->push_back("routine");
      }
    }
    void Start() override {
      startRoutine(eof());
      startRoutine(everyFrame());
      registerCall("tick", [this] { order->push_back("delayed"); });
      // Delay 0 and an interval of one frame make the call due in every frame.
      invokeRepeating("tick", 0, 1.0 / 60);
    }
    void Update() override { order->push_back("update"); }
  };
  world.root().createChild("u")->addComponent<U>(&order);
  // The first frame runs Start and brings both routines to their waits. Its entries are thrown
  // away, and the second frame shows the steady order.
  frame();
  order.clear();
  frame();
  EXPECT_EQ(order, (Seq{"overlap", "input", "update", "routine", "delayed", "tweens", "render", "endOfFrame", "destroy"}));
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdateAndGetsOnDisable) {
  Node* n = world.root().createChild("a");
  auto* p = n->addComponent<Probe>("a");
  frame();
  gLog.clear();
  p->setEnabled(false);
  frame();
  p->setEnabled(true);
  frame();
  // The frame spent disabled leaves no Update, and enabling again brings neither a second Awake
  // nor a second Start.
  EXPECT_EQ(gLog, (Seq{"a.OnDisable", "a.OnEnable", "a.Update"}));
}

namespace {
// Instance() of a Singleton creates the object if there is none, while that of a SingleInstance
// gives null, as the two tests below show.
struct Service : Singleton<Service> {};
struct Controller : SingleInstance<Controller> {};
}  // namespace

TEST_F(Lifecycle, SingletonFindsOrCreatesOneHiddenHolder) {
  Service* a = Service::Instance();
  Service* b = Service::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  // Both calls share one holder, kept under the persistent root and apart from the scene's nodes.
  EXPECT_EQ(world.persistentRoot().childCount(), 1u);
  // A second one created in the scene removes itself.
  Node* dup = world.root().createChild("dup");
  dup->addComponent<Service>();
  frame();
  // The whole node goes, not just the surplus component.
  EXPECT_EQ(world.root().findChild("dup"), nullptr);
  EXPECT_EQ(Service::Instance(), a);
}

TEST_F(Lifecycle, SecondLiveInstanceRemovesItself) {
  Node* first = world.root().createChild("first");
  auto* c1 = first->addComponent<Controller>();
  Node* second = world.root().createChild("second");
  second->addComponent<Controller>();
  frame();
  EXPECT_EQ(Controller::Instance(), c1);
  EXPECT_EQ(world.root().findChild("second"), nullptr);
  first->destroy();
  frame();
  // The second one is gone already, so nothing takes over when the first is destroyed.
  EXPECT_EQ(Controller::Instance(), nullptr);
}

TEST_F(Lifecycle, ChildrenByNameAndPathAndSiblingOrder) {
  Node* a = world.root().createChild("a");
  Node* b = a->createChild("b");
  Node* c = b->createChild("c");
  a->createChild("d");
  EXPECT_EQ(world.find("a/b/c"), c);
  EXPECT_EQ(a->find("b/c"), c);
  EXPECT_EQ(a->find("b/x"), nullptr);
  b->setAsLastSibling();
  EXPECT_EQ(a->child(1), b);
  // Indexes count from 0: the children b, d have become d, b.
  EXPECT_EQ(b->siblingIndex(), 1);
  auto copy = a->clone();
  // The clone is deep, so the path down to the grandchild works in it too.
  EXPECT_NE(copy->find("b/c"), nullptr);
}
