// Every dialog over the game screen, rendered at a phone size (1080 x 1920) and a 4:3 tablet
// (1536 x 2048); the frames are written as PNG files only when NF_DIALOG_PNG_DIR names a folder
// for them. The checks read pixels where the look promises something: the backdrop dims the
// game, the panel stands out lighter than the dimmed backdrop, and the buttons, badges and
// result discs keep their colours.
#include <cstdlib>

#include "engine/render/Bitmap.h"
#include "engine/render/Font.h"
#include "engine/scene/Layout.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRenderer.h"
#include "engine/ui/SortOrder.h"
#include "engine/ui/Text.h"
#include "game/Controllers/RescueDialog.h"
#include "game/Scripts/Gameplay/BombPower.h"
#include "game/Scripts/UI_Dialogs/CommonPopup.h"
#include "tests/game/dialogs/DialogFixture.h"
#include "tests/game/common/Pictures.h"

namespace ninefold::testing {
namespace {

std::string pngPath(const std::string& name) { return picturePath("NF_DIALOG_PNG_DIR", name); }

struct Rgb {
  int r, g, b;
  int luma() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

struct Device {
  const char* name;
  nf::Vec2 px;
};
constexpr Device kDevices[] = {{"phone", {1080, 1920}}, {"tablet", {1536, 2048}}};

class DialogRender : public DialogApp {
 protected:
  void start(const Device& d) {
    nf::World::Screen s;
    s.size = d.px;
    s.safeArea = {0, 0, d.px.x, d.px.y};
    world->setScreen(s);
    renderer = std::make_unique<nf::ScreenRenderer>(*world, &testFonts());
    install();
    profile->UpdateUserCoins(1240 - profile->GetUserCoins());
    open("GamePlay");
    wait(1.2);
  }
  // Closes everything above the game screen: through the stack, or (for the level-complete
  // dialog, whose back flow leaves the game) by removing it directly.
  void closeAll(bool viaStack = true) {
    StackManager* st = StackManager::Instance();
    while (!screens().empty() && top() != "GamePlay") {
      nf::Node* t = st->PeekScreen();
      if (auto* r = t->getComponent<RescueScreen>()) r->isVideoClicked = true;  // keep the game on
      if (viaStack) {
        st->OnBackButtonPressed(true);
      } else {
        st->PopScreeen();
        t->destroy();
      }
      step();
    }
    wait(0.6);
  }
  void finish() {
    renderer.reset();
    TearDown();
    SetUp();
  }
  Rgb pixel(nf::Vec2 p) const {
    const nf::Framebuffer& fb = renderer->framebuffer();
    const uint32_t v = fb.pixels[size_t(p.y) * size_t(fb.width) + size_t(p.x)];
    return {int(nf::pixelR(v)), int(nf::pixelG(v)), int(nf::pixelB(v))};
  }
  Rgb centreOf(nf::Node* n, float fy = 0.5f) const {
    const nf::Rect r = nf::layout::screenRect(*n);
    return pixel({r.x + r.w * 0.5f, r.y + r.h * fy});
  }
  void save(const std::string& name, const Device& d) {
    renderer->invalidate();
    renderer->render();
    if (std::getenv("NF_DIALOG_PNG_DIR")) {
      ASSERT_TRUE(nf::writePng(renderer->framebuffer(), pngPath(name + "_" + d.name + ".png")));
    }
  }
  // What the session does with the board at game over: its own layer, its background, 0.45.
  void liftBoard(GamePlay* g) {
    nf::Node* board = g->GridBoardTransform.get();
    if (!board) return;
    if (!board->getComponent<nf::SortOrder>()) board->addComponent<nf::SortOrder>(1);
    if (auto* bg = board->getComponent<nf::Image>()) bg->setEnabled(true);
    board->localScale = {0.45f, 0.45f, 0};
  }
  // The look every dialog shares: a dimmed corner, a lighter panel.
  void expectDialogLook(nf::Node* dialog) {
    const Rgb corner = pixel({4, 4});
    nf::Node* panel = dialog->find("MainContent");
    if (!panel) panel = dialog->find("SafeArea/MainContent");
    ASSERT_NE(panel, nullptr);
    const nf::Rect r = nf::layout::screenRect(*panel);
    const Rgb inside = pixel({r.x + 30, r.y + r.h * 0.5f});
    EXPECT_LT(corner.luma(), 30) << "the backdrop dims the game";
    EXPECT_GT(inside.luma(), corner.luma() + 15) << "the panel stands out";
  }

  std::unique_ptr<nf::ScreenRenderer> renderer;
};

TEST_F(DialogRender, PopupsAndPause) {
  for (const Device& d : kDevices) {
    SCOPED_TRACE(d.name);
    start(d);
    AudioManager::SetMusicStatus(false);
    nf::Node* pause = open("PauseDialog");
    save("pause", d);
    expectDialogLook(pause);
    closeAll();
    nf::Node* quit = open("QuitGamePopup");
    save("quit", d);
    expectDialogLook(quit);
    closeAll();
    nf::Node* common = CommonPopup::ShowInternetError();
    wait(0.5);
    save("common_internet", d);
    expectDialogLook(common);
    finish();
  }
}

TEST_F(DialogRender, BombAndRescue) {
  for (const Device& d : kDevices) {
    SCOPED_TRACE(d.name);
    start(d);
    nf::Node* buy = open("BombPurchase");
    save("bomb_purchase", d);
    expectDialogLook(buy);
    closeAll();
    nf::Node* rescue = open("RescueDialog");
    save("rescue_first", d);
    expectDialogLook(rescue);
    // Green coin button, gold video button.
    const Rgb coin = centreOf(rescue->findDeep("CoinBtn"), 0.25f);
    EXPECT_GT(coin.g, coin.r + 40);
    closeAll();
    GamePlay::Instance()->RescueCnt = 2;  // the game's third offer
    open("RescueDialog");
    save("rescue_third", d);
    closeAll();
    finish();
  }
}

// The four ends of a game, each checked on what it draws: a new best shows the gold badge, an
// ordinary score does not, and a daily challenge shows the gold trophy disc when won and the
// blue heart disc when lost.
TEST_F(DialogRender, LevelDialogs) {
  auto isGold = [](Rgb c) { return c.r > c.b + 60 && c.g > c.b + 30; };
  auto isBlue = [](Rgb c) { return c.b > c.r + 40; };
  for (const Device& d : kDevices) {
    SCOPED_TRACE(d.name);
    start(d);
    GamePlay* g = GamePlay::Instance();
    ASSERT_NE(g, nullptr);
    g->totalScore = 2914;
    g->bestScoreBeforeGameOver = 2760;
    liftBoard(g);
    nf::Node* done = open("LevelCompleteDialog");
    wait(0.4);
    save("level_complete_best", d);
    expectDialogLook(done);
    nf::Node* badge = done->findDeep("NewBest");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(isGold(centreOf(badge, 0.3f))) << "a new best shows the gold badge";
    const nf::Rect badgeRect = nf::layout::screenRect(*badge);
    closeAll(false);

    g->bestScoreBeforeGameOver = 3120;
    nf::Node* plain = open("LevelCompleteDialog");
    save("level_complete", d);
    expectDialogLook(plain);
    EXPECT_FALSE(isGold(pixel({badgeRect.x + badgeRect.w * 0.08f, badgeRect.y + badgeRect.h * 0.5f})))
        << "no badge without a new best";
    closeAll(false);

    profile->isDaily = true;
    prefs->setInt("DailyProgress", 97);
    nf::Node* won = open("LevelCompleteDialog");
    save("level_complete_daily_won", d);
    expectDialogLook(won);
    nf::Node* trophy = won->findDeep("TXT_CompletedDaily");
    ASSERT_NE(trophy, nullptr);
    EXPECT_TRUE(isGold(centreOf(trophy->findChild("Disc"), 0.12f))) << "a won challenge shows the trophy";
    closeAll(false);

    prefs->setInt("DailyProgress", 60);
    nf::Node* lost = open("LevelCompleteDialog");
    save("level_complete_daily_lost", d);
    expectDialogLook(lost);
    nf::Node* heart = lost->findDeep("TXT_FailedDaily");
    ASSERT_NE(heart, nullptr);
    EXPECT_TRUE(isBlue(centreOf(heart->findChild("Disc"), 0.12f))) << "a lost challenge shows the heart";
    closeAll(false);
    finish();
  }
}

TEST_F(DialogRender, LevelUpAndDailyIntro) {
  for (const Device& d : kDevices) {
    SCOPED_TRACE(d.name);
    start(d);
    prefs->setInt("LevelUpStartCount", 7);
    nf::Node* up = open("LevelUp");
    wait(0.9);
    save("level_up_flight", d);
    wait(2.5);
    save("level_up", d);
    expectDialogLook(up);
    closeAll();
    nf::Node* intro = open("DailyChallengeIntro");
    save("daily_intro", d);
    expectDialogLook(intro);
    finish();
  }
}

TEST_F(DialogRender, BombButtonStates) {
  for (const Device& d : kDevices) {
    SCOPED_TRACE(d.name);
    start(d);
    GamePlay* g = GamePlay::Instance();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->BombPower.get(), nullptr);
    g->BombPower->setActive(true);
    step(2);
    BombUIManage* bomb = BombUIManage::Instance();
    ASSERT_NE(bomb, nullptr);
    save("bomb_button_count", d);
    const Rgb red = centreOf(bomb->node()->findChild("Face"), 0.2f);
    EXPECT_GT(red.r, red.g + 80);
    bomb->setPressable(false);
    step(2);
    save("bomb_button_armed", d);
    bomb->setPressable(true);
    bomb->TotalBombCount = 0;
    prefs->setInt("TotalBombCount", 0);
    bomb->SetBombUI();
    step(2);
    save("bomb_button_video", d);
    finish();
  }
}

}  // namespace
}  // namespace ninefold::testing
