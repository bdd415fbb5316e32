// The pointer router: the topmost receiver gets the press, switched-off screens let it through,
// drags follow the press, extra fingers are ignored, a cancel never leaves a drag stuck; buttons
// found by handler name; scroll views glide and settle; the back key lasts one frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PointerRouter.h"
#include "engine/scene/Layout.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SortOrder.h"
#include "engine/ui/Toggle.h"

using namespace nf;

namespace {
// The tests build small UI trees in a World, feed a PointerRouter with presses, moves and
// releases, and step frames so that the tree can react. Probe components write what reaches them
// through this pointer, which the fixture aims at its own log for the length of one test. Checks
// call take(), which also empties the log, so each one sees only what came after the previous
// check. Buttons, toggles and scroll views are judged by their callbacks and state instead.
std::vector<std::string>* gLog = nullptr;

// Handles presses and drags alike, so a single probe shows the relative order of both kinds of
// event.
class Probe : public Component,
              public PointerDownHandler,
              public PointerUpHandler,
              public PointerClickHandler,
              public BeginDragHandler,
              public DragHandler,
              public EndDragHandler {
 public:
  void note(const char* what, const PointerEventData& e) {
    // The name before the colon is the node that received the event; the one after @ is the node
    // under the pointer, or "-" for none. "game:drag@cell" means that game handled a drag while
    // the pointer was over cell.
    gLog->push_back(node()->name() + ":" + what + "@" + (e.hitNode ? e.hitNode->name() : "-"));
  }
  void OnPointerDown(const PointerEventData& e) override { note("down", e); }
  void OnPointerUp(const PointerEventData& e) override { note("up", e); }
  void OnPointerClick(const PointerEventData& e) override { note("click", e); }
  void OnBeginDrag(const PointerEventData& e) override { note("begin", e); }
  void OnDrag(const PointerEventData& e) override { note("drag", e); }
  void OnEndDrag(const PointerEventData& e) override { note("end", e); }
};

// The router is built on the world, so world has to stay declared before it.
struct InputFixture : ::testing::Test {
  World world;
  PointerRouter router{world};
  std::vector<std::string> log;
  using Log = std::vector<std::string>;
  InputFixture() {
    gLog = &log;
    CanvasScaler{}.apply(world, {1080, 1920}, {}, 420);
    // The back key is static state and would otherwise carry over from one test to the next.
    BackKey::reset();
  }
  ~InputFixture() override {
    // Nodes go while the log still exists. Left to the member destructors, the log would be
    // destroyed before the world, and an event raised during teardown would write to a dead
    // vector.
    world.clearScene();
    gLog = nullptr;
  }
  // A full-screen "screen" with its receiver, holding a probe-carrying panel.
  Node* screen(const char* name) {
    Node* s = world.root().createChild(name);
    s->stretchToParent();
    s->addComponent<PointerReceiver>();
    return s;
  }
  // A square at screen centre (cx, cy) pixels of side px, with an image and a probe.
  Node* box(Node& parent, const std::string& name, Vec2 centre, float side, bool probe = true) {
    Node* n = parent.createChild(name);
    n->anchorMin = n->anchorMax = {0, 1};  // from the top-left of the parent
    // Screen y grows downwards but node y grows upwards, hence the sign: centre (500, 500) becomes
    // (500, -500) from the top-left anchor.
    n->anchoredPosition = {centre.x, -centre.y};
    n->sizeDelta = {side, side};
    n->addComponent<Image>(Color{1, 1, 1, 1});
    if (probe) n->addComponent<Probe>();
    return n;
  }
  void frame() { world.step(1 / 60.); }
  Log take() {
    Log out = log;
    log.clear();
    return out;
  }
  // The frame between press and release lets the tree see them in separate steps.
  void tap(Vec2 p) {
    router.down(p);
    frame();
    router.up(p);
    frame();
  }
};
}  // namespace

TEST_F(InputFixture, PressGoesToTheTopmostReceiverThatMayBeHit) {
  // Each setup changes one thing about two stacked boxes that share the centre (500, 500). The
  // plain function pointer means that the lambdas cannot capture and must work from the nodes
  // passed in.
  struct Case {
    const char* what;
    void (*setup)(Node* lower, Node* upper, Node* upperScreen);
    const char* expected;
  };
  const Case cases[] = {
      {"the later sibling is on top", [](Node*, Node*, Node*) {}, "upper:down@upper"},
      {"not a raycast target", [](Node*, Node* u, Node*) { u->getComponent<Image>()->raycastTarget = false; },
       "lower:down@lower"},
      {"its screen's receiver is off", [](Node*, Node*, Node* s) { s->getComponent<PointerReceiver>()->setReceiving(false); },
       "lower:down@lower"},
      {"its group lets rays through",
       [](Node*, Node* u, Node*) { u->addComponent<CanvasGroup>()->blocksRaycasts = false; }, "lower:down@lower"},
      {"inactive", [](Node*, Node* u, Node*) { u->setActive(false); }, "lower:down@lower"},
      {"scaled to nothing (a block lifted out of the tray)", [](Node*, Node* u, Node*) { u->localScale = {0, 0, 0}; },
       "lower:down@lower"},
      {"clipped away by a mask",
       [](Node*, Node* u, Node* s) {
         // The mask covers 75 to 125 on both axes, so the press at (500, 500) falls outside it and
         // the box below gets the press.
         Node* m = s->createChild("mask");
         m->anchorMin = m->anchorMax = {0, 1};
         m->anchoredPosition = {100, -100};
         m->sizeDelta = {50, 50};
         m->addComponent<Mask>();
         u->setParent(m);
       },
       "lower:down@lower"},
      {"the lower one lifted onto a sort layer", [](Node* l, Node*, Node*) { l->parent()->addComponent<SortOrder>(1); },
       "lower:down@lower"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* s1 = screen("s1");
    Node* lower = box(*s1, "lower", {500, 500}, 300);
    Node* s2 = screen("s2");
    Node* upper = box(*s2, "upper", {500, 500}, 300);
    c.setup(lower, upper, s2);
    router.down({500, 500});
    frame();
    router.up({500, 500});
    frame();
    Log got = take();
    ASSERT_FALSE(got.empty());
    // The release adds more entries, so only the first one, which names the receiver of the press,
    // is compared.
    EXPECT_EQ(got.front(), c.expected);
    // Both screens go at once, so the next case starts with an empty root and its own sibling
    // order.
    world.destroyImmediate(s1);
    world.destroyImmediate(s2);
  }
}

TEST_F(InputFixture, DragEventsFollowThePressAndReportTheNodeUnderThePointer) {
  Node* s = screen("game");
  s->addComponent<Image>(Color{0, 0, 0, 0});
  s->addComponent<Probe>();
  // With no handler on the block, the press climbs to the probe on the screen, while the hit node
  // stays the block.
  box(*s, "block", {300, 1500}, 100, false);  // a tray block without handlers of its own
  box(*s, "cell", {500, 500}, 100, false);
  router.down({300, 1500});
  frame();
  router.move({302, 1502});  // under the threshold: no drag yet
  frame();
  EXPECT_EQ(take(), (Log{"game:down@block"}));
  // Far enough to start the drag, yet still inside the block, which spans 250 to 350 across and
  // 1450 to 1550 down. That is why both begin and the first drag report the block.
  router.move({320, 1480});
  frame();
  router.move({500, 500});
  frame();
  router.up({500, 500});
  frame();
  // A click is still sent after this drag, because game handled both the press and the release.
  // The drag end comes last, after up and click.
  EXPECT_EQ(take(), (Log{"game:begin@block", "game:drag@block", "game:drag@cell", "game:up@cell", "game:click@cell",
                         "game:end@cell"}));
}

TEST_F(InputFixture, OnlyTheFirstFingerDrives) {
  Node* s = screen("game");
  box(*s, "a", {300, 300}, 200);
  box(*s, "b", {800, 800}, 200);
  router.down({300, 300}, 5);
  router.down({800, 800}, 6);  // second finger lands
  router.move({850, 850}, 6);
  // Lifting the second finger must not release the press held by finger 5.
  router.up({800, 800}, 6);
  frame();
  EXPECT_EQ(take(), (Log{"a:down@a"}));
  EXPECT_EQ(router.activePointer(), 5);
  // 60 pixels to the right starts a drag but stays inside box a, which reaches to x = 400, so the
  // hit node does not change.
  router.move({360, 300}, 5);
  router.up({360, 300}, 5);
  frame();
  EXPECT_EQ(take(), (Log{"a:begin@a", "a:drag@a", "a:up@a", "a:click@a", "a:end@a"}));
  // With the first finger gone, the next press drives.
  router.down({800, 800}, 6);
  frame();
  EXPECT_EQ(take(), (Log{"b:down@b"}));
}

TEST_F(InputFixture, CancelOrLeavingTheWindowEndsTheDragCleanly) {
  Node* s = screen("game");
  box(*s, "a", {300, 300}, 200);
  struct Case {
    const char* what;
    void (*finish)(PointerRouter& r);
  };
  const Case cases[] = {
      {"cancel", [](PointerRouter& r) { r.cancel(); }},
      {"a new press without the up (the pointer left and came back)", [](PointerRouter& r) { r.down({300, 300}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    router.down({300, 300});
    router.move({340, 300});
    frame();
    // Drops the press and the start of the drag, leaving only what finish causes.
    take();
    c.finish(router);
    frame();
    Log got = take();
    // The second case may log its new press after these two entries, so the size is a lower bound.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], "a:up@a");  // no click after a cancel
    EXPECT_EQ(got[1], "a:end@a");
    // In the second case the new press is still held; it has to be let go before the state checks
    // and the next round.
    router.cancel();
    frame();
    take();
    EXPECT_FALSE(router.pointerDown());
    EXPECT_FALSE(router.dragging());
  }
}

TEST_F(InputFixture, ButtonsAreFoundByHandlerNameAndClickedByATap) {
  Node* s = screen("MainMenu");
  int plays = 0, hexes = 0;
  std::string lang;
  auto button = [&](const char* name, Vec2 at, Button b) {
    Node* n = box(*s, name, at, 160, false);
    return n->addComponent<Button>(std::move(b));
  };
  button("Play", {300, 1000}, Button("BtnPlayClick", [&] { ++plays; }));
  Button* hex = button("Hex", {700, 1000}, Button("BtnHexClick", [&] { ++hexes; }));
  // Both language buttons share one handler name, and the last argument is what tells them apart
  // in the lookup below.
  button("French", {300, 1400}, Button("BtnLanguageClick", [&] { lang = "French"; }, "French"));
  button("German", {700, 1400}, Button("BtnLanguageClick", [&] { lang = "German"; }, "German"));
  Node* hidden = box(*s, "Hidden", {500, 200}, 100, false);
  hidden->addComponent<Button>(Button("BtnHiddenClick", [] {}));
  hidden->setActive(false);

  auto list = visibleButtons(*s);
  // Five buttons were made, but the one on the inactive node is left out.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(findVisibleButton(list, "BtnHiddenClick"), nullptr);
  const ButtonInfo* german = findVisibleButton(list, "BtnLanguageClick", "German");
  ASSERT_NE(german, nullptr);
  tap(german->screenRect.center());
  EXPECT_EQ(lang, "German");
  tap(findVisibleButton(list, "BtnPlayClick")->screenRect.center());
  EXPECT_EQ(plays, 1);

  // Down on one button and up on another clicks neither; a refused button is not listed.
  router.down(findVisibleButton(list, "BtnPlayClick")->screenRect.center());
  frame();
  router.up(findVisibleButton(list, "BtnHexClick")->screenRect.center());
  frame();
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(hexes, 0);
  hex->interactable = false;
  EXPECT_EQ(findVisibleButton(visibleButtons(*s), "BtnHexClick"), nullptr);
  // Switching off the receiver hides the whole screen's buttons at once, even those still
  // interactable.
  s->getComponent<PointerReceiver>()->setReceiving(false);
  EXPECT_TRUE(visibleButtons(*s).empty());
}

TEST_F(InputFixture, ScrollViewGlidesAfterReleaseAndSettlesInsideItsRange) {
  Node* s = screen("list");
  Node* view = s->createChild("view");
  view->sizeDelta = {600, 800};
  view->addComponent<Image>(Color{0.1f, 0.1f, 0.1f, 1});
  view->addComponent<Mask>();
  auto* sv = view->addComponent<ScrollView>();
  Node* content = view->createChild("content");
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  // Content 3000 high in a view of 800 leaves 2200 units to scroll. Anchors and pivot at the top
  // edge make its y grow as the list moves up.
  content->sizeDelta = {0, 3000};
  sv->content = content;
  int clicks = 0;
  Node* row = content->createChild("row");
  row->anchorMin = row->anchorMax = {0.5f, 1};
  row->anchoredPosition = {0, -100};
  row->sizeDelta = {500, 150};
  row->addComponent<Image>(Color{1, 1, 1, 1});
  row->addComponent<Button>(Button("BtnRowClick", [&] { ++clicks; }));
  frame();
  EXPECT_NEAR(sv->normalizedPosition().y, 1, 1e-4);  // top shown

  // A quick upward flick that starts on the row.
  Vec2 p = layout::screenRect(*row).center();
  router.down(p);
  frame();
  for (int i = 1; i <= 6; ++i) {
    // One step of 60 pixels per frame at 60 frames a second is a flick of about 3600 pixels a
    // second.
    router.move({p.x, p.y - 60.f * i});
    frame();
  }
  float released = content->anchoredPosition.y;
  // The same point as the last move, so the release itself adds no travel and later movement comes
  // from the glide.
  router.up({p.x, p.y - 360});
  frame();
  EXPECT_EQ(clicks, 0);  // the press became the list's drag
  EXPECT_GT(sv->velocity().y, 100);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_GT(content->anchoredPosition.y, released + 50);  // it kept going
  // Ten more seconds, enough for the speed to reach exactly zero instead of creeping on.
  for (int i = 0; i < 600; ++i) frame();
  EXPECT_EQ(sv->velocity().y, 0);
  float n = sv->normalizedPosition().y;
  EXPECT_GE(n, -1e-3);
  EXPECT_LE(n, 1 + 1e-3);

  // Pulled past the top edge, it springs back to the edge.
  sv->setVerticalNormalizedPosition(1);
  Vec2 q = layout::screenRect(*view).center();
  router.down(q);
  frame();
  for (int i = 1; i <= 5; ++i) {
    router.move({q.x, q.y + 60.f * i});
    frame();
  }
  router.up({q.x, q.y + 300});
  frame();
  // With 2200 units of travel, 0.01 is 22 units, so the content really was pulled past its edge.
  EXPECT_GT(sv->normalizedPosition().y, 1.01);
  for (int i = 0; i < 240; ++i) frame();
  EXPECT_NEAR(sv->normalizedPosition().y, 1, 1e-3);
}

TEST_F(InputFixture, BackKeyLastsOneFrame) {
  bool seen = false;
  // The key is read inside the frame, since it is already cleared when step returns.
  world.addSystem(Phase::Update, [&](World&) { seen = BackKey::wentDown(); });
  BackKey::press();
  EXPECT_FALSE(BackKey::wentDown());  // reported from the next frame on
  frame();
  EXPECT_TRUE(seen);
  EXPECT_FALSE(BackKey::wentDown());
  // A second frame shows that one press is not reported twice.
  frame();
  EXPECT_FALSE(seen);
}

TEST_F(InputFixture, ToggleFlipsOnClickAndShowsItsGraphic) {
  Node* s = screen("settings");
  Node* sw = box(*s, "switch", {500, 500}, 120, false);
  Node* on = sw->createChild("on");
  auto* tg = sw->addComponent<Toggle>();
  tg->graphic = on;
  std::vector<bool> reported;
  // Attached before the silent setIsOn below, so an unwanted report would show up in the list.
  tg->onValueChanged = [&](bool v) { reported.push_back(v); };
  tg->setIsOn(false, false);
  EXPECT_FALSE(on->activeSelf());
  tap({500, 500});
  EXPECT_TRUE(tg->isOn());
  EXPECT_TRUE(on->activeSelf());
  tap({500, 500});
  // Exactly two entries: the taps were reported and the initial silent change was not.
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
  tg->setIsOn(true, false);  // restoring a saved value is not reported
  EXPECT_EQ(reported.size(), 2u);
  tg->interactable = false;
  // A switched-off toggle ignores the tap and keeps its value.
  tap({500, 500});
  EXPECT_TRUE(tg->isOn());
}
