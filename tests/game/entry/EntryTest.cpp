// The game entry: the UI root and its canvas scale on phones and tablets, the framework
// services and the profile it creates, and the game it opens for the player it finds (while
// the main menu is not there, its stand-in starts the next square game).
#include <cmath>

#include "engine/scene/Layout.h"
#include "engine/scene/Resources.h"
#include "engine/ui/PointerReceiver.h"
#include "game/Controllers/StackManager.h"
#include "game/GameMain.h"
#include "game/Templates/ProgressTemplate.h"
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
  nf::Node* canvas = world->root().findChild(kUiCanvasName);
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->anchorMin, (nf::Vec2{0, 0}));
  EXPECT_EQ(canvas->anchorMax, (nf::Vec2{1, 1}));
  EXPECT_NE(canvas->getComponent<UiCanvasScaler>(), nullptr);
  ASSERT_NE(StackManager::Instance(), nullptr);
  EXPECT_EQ(StackManager::Instance()->UICanvas.get(), canvas);
  ASSERT_NE(UserProfile::Instance(), nullptr);
  EXPECT_TRUE(UserProfile::Instance()->isSudoku);
  // Screens are created under the UI root.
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

// What the app opens for the player it has: a new square game while the tutorial is
// unfinished, else the saved game when "GameStatus" is 1, else a new one.
TEST_F(Entry, OpensTheRightSquareGame) {
  struct Case {
    const char* what;
    int helpShow;
    int gameStatus;
    bool groups;
    bool continues;
  };
  const Case cases[] = {
      {"fresh profile", 0, 0, false, false},
      {"tutorial finished, game saved", 3, 1, false, true},
      {"tutorial finished, nothing saved", 3, 0, false, false},
      {"past the last step, game saved", 5, 1, false, true},
      {"tutorial interrupted, game saved", 2, 1, false, false},
      {"groups: step 3 is not the end", 3, 1, true, false},
      {"groups: tutorial finished, game saved", 4, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reinstall();
    prefs->setInt("HelpShow", c.helpShow);
    prefs->setInt("GameStatus", c.gameStatus);
    std::string saved(progressTemplateText());
    saved.replace(saved.find("0,0,0,0,0,0,0,0,0"), 17, "1,1,0,0,0,0,0,0,0");
    ASSERT_TRUE(data->writeText(kProgressFileName, saved));
    install(c.groups);
    EXPECT_EQ(screens(), std::vector<std::string>{"GamePlay"});
    UserProfile* p = UserProfile::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->isContinue, c.continues);
    EXPECT_EQ(p->row, 9);
    EXPECT_EQ(p->column, 9);
    EXPECT_TRUE(p->currentSquareShape);
    EXPECT_FALSE(p->isDaily);
    // The saved board stays for a continued game; a new game starts from the cleared file.
    EXPECT_EQ(file(kProgressFileName) == saved, c.continues);
    EXPECT_EQ(p->BlockData[0][0], 1);  // the grids in memory are the loaded ones either way
  }
}

TEST_F(Entry, HomeFromTheLevelCompleteDialogStartsTheNextSquareGame) {
  install();
  StackManager* stack = StackManager::Instance();
  UserProfile* p = UserProfile::Instance();
  ASSERT_EQ(screens(), std::vector<std::string>{"GamePlay"});
  // A hex game in between must not leave the next game on the hex board.
  p->currentSquareShape = false;
  stack->SpawnUIScreen("LevelCompleteDialog", false, 0, true, true);
  step();
  stack->OnBackButtonPressed(true);  // the dialog's home button, with no play-again
  step(3);
  EXPECT_EQ(screens(), std::vector<std::string>{"GamePlay"});
  EXPECT_TRUE(p->currentSquareShape);
  EXPECT_FALSE(p->isContinue);
  // One game screen, and the stand-in menu is gone.
  nf::Node* canvas = world->root().findChild(kUiCanvasName);
  int gameScreens = 0, menus = 0;
  for (auto& ch : canvas->children()) {
    if (ch->destroyPending()) continue;
    gameScreens += ch->name() == "GamePlay";
    menus += ch->name() == "MainMenu";
  }
  EXPECT_EQ(gameScreens, 1);
  EXPECT_EQ(menus, 0);
}

}  // namespace
}  // namespace ninefold::testing
