// The open and close transitions of screens: the end states of the backdrop fade and the panel
// pop, both panel paths, windows without the parts, and a hidden window's panel that must not
// be destroyed by its close animation.
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerReceiver.h"
#include "game/Scripts/Anim/WindowTransition.h"
#include "game/Templates/UiKit.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace ninefold::testing {
namespace {

// A window with the backdrop and both panel paths.
std::unique_ptr<nf::Node> twoPanelWindow() {
  auto root = ui::makeScreenRoot("TwoPanels");
  // The frame supplies the BlackBg backdrop and the first MainContent directly under the root. A
  // window made from the screen root alone has neither, which BareWindow relies on.
  ui::makeDialogFrame(root.get(), {600, 600});
  nf::Node* safe = root->createChild("SafeArea");
  safe->stretchToParent();
  // Shares its name with the frame's panel, so tests tell the two apart by path: "MainContent" and
  // "SafeArea/MainContent".
  nf::Node* second = safe->createChild("MainContent");
  second->addComponent<nf::Image>();
  return root;
}

class Transitions : public DialogApp {
 protected:
  void SetUp() override {
    DialogApp::SetUp();
    nf::Resources::registerTemplate("TwoPanels", twoPanelWindow);
    nf::Resources::registerTemplate("BareWindow", [] { return ui::makeScreenRoot("BareWindow"); });
    install();
  }
  static float backdropAlpha(nf::Node* w) { return w->findChild("BlackBg")->getComponent<nf::CanvasGroup>()->alpha; }
};

TEST_F(Transitions, OpeningFadesTheBackdropInAndPopsBothPanelsToFullSize) {
  // Spawns directly and checks after a single step, to catch the transition near its start, while
  // both panels are still at scale 0.
  nf::Node* w = StackManager::Instance()->SpawnUIScreen("TwoPanels", false, 0, true, true);
  ASSERT_NE(w, nullptr);
  step();
  nf::Node* a = w->find("MainContent");
  nf::Node* b = w->find("SafeArea/MainContent");
  EXPECT_EQ(a->localScale.x, 0.f) << "a panel is invisible until it pops in";
  EXPECT_EQ(b->localScale.x, 0.f);
  EXPECT_LT(backdropAlpha(w), 0.2f);
  wait(0.5);
  for (nf::Node* p : {a, b}) {
    EXPECT_FLOAT_EQ(p->localScale.x, 1.f);
    EXPECT_FLOAT_EQ(p->localScale.y, 1.f);
  }
  EXPECT_FLOAT_EQ(backdropAlpha(w), 1.f);
  // The backdrop's image keeps its own dimming strength: the fade runs on its group.
  EXPECT_FLOAT_EQ(w->findChild("BlackBg")->getComponent<nf::Image>()->color.a, ui::color::kBackdrop.a);
}

TEST_F(Transitions, ClosingACreatedWindowRemovesItAtOnce) {
  nf::Node* w = open("TwoPanels");
  wait(0.5);
  nf::Handle<nf::Node> h(w);
  StackManager::Instance()->OnBackButtonPressed(true);
  // The node can still be read here because its removal only takes effect in the next step, when
  // the handle turns null.
  EXPECT_EQ(backdropAlpha(w), 0.f) << "the backdrop goes at once";
  step();
  EXPECT_EQ(h.get(), nullptr);
  wait(0.3);  // the dropped close tween must not reach anything
  EXPECT_TRUE(screens().empty());
}

TEST_F(Transitions, WindowsWithoutBackdropOrPanelOpenAndClose) {
  nf::Node* w = open("BareWindow");
  ASSERT_NE(w, nullptr);
  wait(0.5);
  StackManager::Instance()->OnBackButtonPressed(true);
  wait(0.3);
  EXPECT_TRUE(screens().empty());
  // Both hooks must accept a null window, and the close hook answers false for it.
  WindowTransition::OnWindowSpawned(nullptr);
  EXPECT_FALSE(WindowTransition::OnWindowDespawned(nullptr));
}

TEST_F(Transitions, TheCloseAnimationRemovesAWindowNobodyElseRemoves) {
  // Added straight to the canvas and not to the stack, so the close animation is the only thing
  // that can remove it.
  nf::Node* w = canvas->addChild(twoPanelWindow());
  WindowTransition::OnWindowSpawned(w);
  wait(0.5);
  nf::Handle<nf::Node> h(w);
  EXPECT_FALSE(WindowTransition::OnWindowDespawned(w));
  // The close is caught halfway: after 0.05 s the panel is shrinking but the window exists, and by
  // 0.15 s it is gone.
  wait(0.05);
  ASSERT_NE(h.get(), nullptr);
  EXPECT_LT(w->find("MainContent")->localScale.x, 1.f);
  wait(0.1);
  EXPECT_EQ(h.get(), nullptr);
}

TEST_F(Transitions, AHiddenPrespawnedWindowSurvivesItsCloseAndOpensAgain) {
  nf::Node* w = canvas->addChild(twoPanelWindow());
  w->setName("Prespawned");
  w->setActive(false);
  Quorvane::Controllers::PrespawedScreen entry;
  // Registers the existing node with the stack, so open() must return this same node instead of
  // creating one from a template.
  entry.screenObject = nf::Handle<nf::Node>(w);
  entry.isScreen = false;
  StackManager::Instance()->prespawedScreens.push_back(entry);
  nf::Handle<nf::Node> h(w);

  ASSERT_EQ(open("Prespawned"), w);
  wait(0.5);
  StackManager::Instance()->OnBackButtonPressed(true);
  EXPECT_FALSE(w->activeSelf()) << "the stack hides a prespawned window";
  // Far longer than the 0.15 s in which the previous test's window is destroyed, so a late destroy
  // would show up here.
  wait(1.0);
  ASSERT_NE(h.get(), nullptr) << "the close animation must not destroy a hidden window";

  ASSERT_EQ(open("Prespawned"), w);
  wait(0.5);
  // Closing shrank the panel and cleared the backdrop, so reopening the same node has to bring
  // both back to full.
  EXPECT_FLOAT_EQ(w->find("MainContent")->localScale.x, 1.f);
  EXPECT_FLOAT_EQ(backdropAlpha(w), 1.f);
}

}  // namespace
}  // namespace ninefold::testing
