// The game entry: the UI root and its canvas scale on phones and tablets, the framework
// services and the profile it creates, and the start through the launch scene into
// "MainScene" with the main menu.
#include <cmath>

#include "engine/scene/Layout.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/PointerReceiver.h"
#include "game/Controllers/StackManager.h"
#include "game/GameMain.h"
#include "game/Scripts/LoadingScene.h"
#include "game/Templates/UiRoot.h"
#include "tests/game/profile/ProfileFixture.h"

namespace ninefold::testing {
namespace {
using Quorvane::Controllers::StackManager;

// Plain stand-ins for the screens this flow opens, so the test sees only the entry's choices.
std::unique_ptr<nf::Node> plainScreen(const char* name) {
  auto n = std::make_unique<nf::Node>(name);
  n->addComponent<nf::PointerReceiver>();
  return n;
}

class Entry : public ProfileApp {
 protected:
  void SetUp() override {
    ProfileApp::SetUp();
    nf::Resources::registerTemplate("GamePlay", [] { return plainScreen("GamePlay"); });
    nf::Resources::registerTemplate("LevelCompleteDialog", [] { return plainScreen("LevelCompleteDialog"); });
  }
  void install(bool groups = false) {
    GameOptions o;
    o.groups = groups;
    installGame(*world, o);
    step(3);
  }
  std::vector<std::string> screens() { return StackManager::Instance()->StackNames(); }
};

TEST_F(Entry, BuildsTheUiRootServicesAndProfile) {
  install(true);
  // The launch scene first: the loading screen under the UI root.
  EXPECT_EQ(nf::SceneManager::activeScene(), kLaunchSceneName);
  ASSERT_NE(world->root().find("UICanvas/LoadingScreen"), nullptr);
  step(120);  // past the launch wait and the scene load
  EXPECT_EQ(nf::SceneManager::activeScene(), kMainSceneName);
  nf::Node* canvas = world->root().findChild(kUiCanvasName);
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->anchorMin, (nf::Vec2{0, 0}));
  EXPECT_EQ(canvas->anchorMax, (nf::Vec2{1, 1}));
  EXPECT_NE(canvas->getComponent<UiCanvasScaler>(), nullptr);
  ASSERT_NE(StackManager::Instance(), nullptr);
  EXPECT_EQ(StackManager::Instance()->UICanvas.get(), canvas);
  ASSERT_NE(UserProfile::Instance(), nullptr);
  EXPECT_TRUE(UserProfile::Instance()->isSudoku);
  // Screens are created under the UI root; the menu is the first one on the stack.
  ASSERT_FALSE(screens().empty());
  EXPECT_EQ(screens().front(), "MainMenu");
  nf::Node* top = StackManager::Instance()->PeekScreen();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->parent(), canvas);
}

TEST_F(Entry, TheCanvasAlwaysHoldsTheWholeReferenceLayout) {
  install();
  struct Case {
    const char* what;
    nf::Vec2 px;
    float match;
  };
  const Case cases[] = {{"reference phone", {1080, 1920}, 0}, {"tall phone", {1080, 2400}, 0},
                        {"small phone", {720, 1600}, 0},     {"tablet", {1536, 2048}, 1},
                        {"landscape window", {1920, 1080}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(uiCanvasMatchFor(c.px), c.match);
    nf::World::Screen s = world->screen();
    s.size = c.px;
    s.canvasScale = 1;  // whatever the shell sets, the scaler puts its own back
    world->setScreen(s);
    const nf::Vec2 canvas = nf::layout::rectSize(*world->root().findChild(kUiCanvasName));
    EXPECT_GE(canvas.x, 1080 - 0.5f);
    EXPECT_GE(canvas.y, 1920 - 0.5f);
    EXPECT_TRUE(std::fabs(canvas.x - 1080) < 0.5f || std::fabs(canvas.y - 1920) < 0.5f);
  }
}

// The menu waits for the privacy consent on a first start and opens nothing else by itself for
// a player past the tutorial.
TEST_F(Entry, TheMainSceneOpensTheMenu) {
  struct Case {
    const char* what;
    int privacy;
    std::vector<std::string> stack;
  };
  const Case cases[] = {
      {"first start", 0, {"MainMenu", "PrivacyPolicyAsk"}},
      {"consent given", 1, {"MainMenu"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reinstall();
    prefs->setInt("PrivacyPolicy", c.privacy);
    prefs->setInt("HelpShow", 3);
    install();
    step(120);
    EXPECT_EQ(screens(), c.stack);
  }
}

TEST_F(Entry, HomeFromTheLevelCompleteDialogOpensTheMenu) {
  prefs->setInt("PrivacyPolicy", 1);
  prefs->setInt("HelpShow", 3);
  install();
  step(120);
  StackManager* stack = StackManager::Instance();
  ASSERT_EQ(screens(), std::vector<std::string>{"MainMenu"});
  // The menu's own way into a game: it closes itself, then the game screen opens.
  stack->OnBackButtonPressed(true);
  stack->SpawnUIScreen("GamePlay", false, 0, true, true);
  stack->SpawnUIScreen("LevelCompleteDialog", false, 0, true, true);
  step();
  stack->OnBackButtonPressed(true);  // the dialog's home button, with no play-again
  step(3);
  EXPECT_EQ(screens(), std::vector<std::string>{"MainMenu"});
  nf::Node* canvas = world->root().findChild(kUiCanvasName);
  int gameScreens = 0, menus = 0;
  for (auto& ch : canvas->children()) {
    if (ch->destroyPending()) continue;
    gameScreens += ch->name() == "GamePlay";
    menus += ch->name() == "MainMenu";
  }
  EXPECT_EQ(gameScreens, 0);
  EXPECT_EQ(menus, 1);
}

}  // namespace
}  // namespace ninefold::testing
