// A running game on in-memory storage: the UI root, the screen stack, the input gate, the
// profile and the "GamePlay" screen, driven through the pointer router as a player would. An app
// "launch" is one World over the shared file system; `kill()` drops it between two frames and
// the next launch reads back only what reached the files.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/BackKey.h"
#include "engine/input/PointerRouter.h"
#include "engine/scene/Layout.h"
#include "engine/scene/World.h"
#include "engine/services/FakeServices.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileSystem.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRenderer.h"
#include "game/Controllers/InputController.h"
#include "game/Controllers/StackManager.h"
#include "game/Rules/ProgressCodec.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/Gameplay/PieceManager.h"
#include "game/Scripts/Gameplay/SquareGridManager.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/UiRoot.h"

namespace ninefold::testing {

using Quorvane::Controllers::InputController;
using Quorvane::Controllers::StackManager;

// What the next launch plays.
struct GameSetup {
  bool isContinue = false;
  bool isDaily = false;
  bool isSudoku = false;
  bool square = true;
};

// A board written into a progress grid: rows listed top (row 8) to bottom (row 0) as strings of
// '.' (free), '#' (occupied) or a digit 2..9 (daily counter).
inline rules::BoardGrid gridFromPicture(const std::vector<std::string>& rowsTopFirst) {
  rules::BoardGrid g{};
  for (size_t i = 0; i < rowsTopFirst.size() && i < 9; ++i) {
    const int r = 8 - static_cast<int>(i);
    for (int c = 0; c < 9 && c < static_cast<int>(rowsTopFirst[i].size()); ++c) {
      const char ch = rowsTopFirst[i][static_cast<size_t>(c)];
      g[static_cast<size_t>(r)][static_cast<size_t>(c)] = ch == '#' ? 1 : (ch >= '2' && ch <= '9' ? ch - '0' : 0);
    }
  }
  return g;
}

class SessionTest : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60;

  void SetUp() override {
    nf::Log::setEcho(false);
    nf::Log::setCapture(true);
    nf::Log::drain();
    savedStorage_ = nf::Storage::current();
    SessionAds::showRewarded = nullptr;
    SessionAds::interstitialAvailable = nullptr;
    SessionAds::showInterstitial = nullptr;
    SessionAds::interstitialShowing = nullptr;
    prefsOnDisk().setInt("HelpShow", 3);  // the tutorial is over unless a test says otherwise
  }
  void TearDown() override {
    kill();
    nf::Storage::current() = savedStorage_;
    SessionAds::showRewarded = nullptr;
    SessionAds::interstitialAvailable = nullptr;
    SessionAds::showInterstitial = nullptr;
    SessionAds::interstitialShowing = nullptr;
    nf::Log::setCapture(false);
  }

  // The preference store as the next launch will read it (valid between launches).
  nf::PreferenceStore& prefsOnDisk() {
    if (!offline_) offline_ = std::make_unique<nf::PreferenceStore>(fs, "/data/prefs");
    return *offline_;
  }
  // Writes a saved game the way a previous launch would have left it.
  void writeSavedGame(const rules::BoardGrid& blocks, const rules::BoardGrid& colors, const std::string& record,
                      bool daily = false, int score = 0) {
    nf::DataFolder folder(fs, "/data/files");
    rules::BoardGrids g{blocks, colors};
    folder.writeText(daily ? kProgressDailyFileName : kProgressFileName, writeProgressText("", g));
    nf::PreferenceStore& p = prefsOnDisk();
    p.setInt(daily ? "GameStatusDaily" : "GameStatus", 1);
    p.setString(daily ? "GamePlayBlocksDaily" : "GamePlayBlocks", record);
    if (!daily) p.setInt("CurrentScore", score);
  }
  ProgressRead savedBoard(bool daily = false) {
    nf::DataFolder folder(fs, "/data/files");
    auto text = folder.readText(daily ? kProgressDailyFileName : kProgressFileName);
    return text ? parseProgress(*text) : ProgressRead{};
  }

  // ---- A launch ----
  GamePlay* launch(GameSetup setup = {}, nf::Vec2 screen = {1080, 1920}) {
    kill();
    offline_.reset();
    nf::Random::shared().reseed(7);
    InputController::ResetForTests();
    nf::BackKey::reset();
    prefs = std::make_unique<nf::PreferenceStore>(fs, "/data/prefs");
    data = std::make_unique<nf::DataFolder>(fs, "/data/files");
    nf::Storage::current().prefs = prefs.get();
    nf::Storage::current().data = data.get();
    fakes = std::make_unique<nf::FakeServices>();
    world = std::make_unique<nf::World>();
    world->setScreen({screen, 1, {0, 0, screen.x, screen.y}, 420});
    router = std::make_unique<nf::PointerRouter>(*world);
    if (fonts) renderer = std::make_unique<nf::ScreenRenderer>(*world, fonts);
    nf::Node* canvas = buildUiRoot(*world);
    StackManager* stack = StackManager::Instance();
    stack->UICanvas = canvas;
    InputController::Instance();
    nf::Node* profileNode = world->persistentRoot().createChild("Profile");
    profile = profileNode->addComponent<UserProfile>();
    profile->row = profile->column = 9;
    profile->currentSquareShape = setup.square;
    profile->isContinue = setup.isContinue;
    profile->isDaily = setup.isDaily;
    profile->isSudoku = setup.isSudoku;
    screenNode = stack->SpawnUIScreen("GamePlay", false, 0, true, true);
    game = screenNode ? screenNode->getComponent<GamePlay>() : nullptr;
    frames(3);
    return game;
  }
  // The app dies between two frames: nothing more is written.
  void kill() {
    if (!world) return;
    router.reset();
    renderer.reset();
    world->destroyImmediate(&world->root());
    world->destroyImmediate(&world->persistentRoot());
    world.reset();
    fakes.reset();
    data.reset();
    prefs.reset();
    nf::Storage::current().prefs = nullptr;
    nf::Storage::current().data = nullptr;
    game = nullptr;
    profile = nullptr;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world->step(kDt);
  }
  void wait(double seconds) { frames(static_cast<int>(std::ceil(seconds / kDt))); }

  SquareGridManager* board() const { return game ? game->squareBoard() : nullptr; }
  Piece* cell(int r, int c) const { return board()->pieceAt(r, c); }
  StackManager* stack() const { return StackManager::Instance(); }
  std::string topScreen() const { return stack()->PeekScreenName(); }

  // The tray block in slot k, or null.
  nf::Node* trayBlock(int slot) const {
    for (const auto& h : game->currentGivenBlocks)
      if (nf::Node* n = h.get())
        if (auto* pm = n->getComponent<PieceManager>(); pm && pm->placePos == slot) return n;
    return nullptr;
  }
  PieceManager* trayPiece(int slot) const {
    nf::Node* n = trayBlock(slot);
    return n ? n->getComponent<PieceManager>() : nullptr;
  }
  nf::Vec2 screenCentreOf(const nf::Node& n) const { return nf::layout::screenRect(n).center(); }
  // Where a finger presses a tray block: on its first square's image.
  nf::Vec2 pressPointOf(nf::Node& block) const {
    nf::Node* img = block.child(0) ? block.child(0)->findDeep("img_block") : nullptr;
    return screenCentreOf(img ? *img : block);
  }

  // Presses the tray block of `slot` and drags it so that its first unit square lies on cell
  // (row, col); holds still a few frames there. Returns false when the slot is empty.
  bool dragTo(int slot, int row, int col) {
    nf::Node* block = trayBlock(slot);
    if (!block) return false;
    const nf::Vec2 start = pressPointOf(*block);
    router->down(start);
    frames(1);
    nf::Node* copy = game->pickObjRectTrans.get();
    if (!copy) return false;
    // Let the pick-up scale finish so the square's offset is the held one.
    router->move(start + nf::Vec2{0, -20});
    wait(0.3);
    const nf::Vec3 pivot = nf::layout::worldPosition(*copy);
    nf::Node* first = copy->child(0);
    const nf::Vec3 square = nf::layout::worldPosition(*first);
    const nf::Vec3 target = nf::layout::worldPosition(*cell(row, col)->node());
    const nf::Vec2 pointerNow = nf::layout::worldToScreen(*world, pivot) - nf::Vec2{0, 0};
    const nf::Vec3 wantPivot = target - (square - pivot);
    const nf::Vec2 delta = nf::layout::worldToScreen(*world, wantPivot) - pointerNow;
    const nf::Vec2 from = start + nf::Vec2{0, -20};
    for (int i = 1; i <= 12; ++i) {
      router->move(from + delta * (static_cast<float>(i) / 12.f));
      frames(1);
    }
    frames(3);
    lastPointer_ = from + delta;
    return true;
  }
  // Where the pointer holding the dragged block is.
  nf::Vec2 heldPointer() const { return lastPointer_; }
  void releasePointer() {
    router->up(lastPointer_);
    frames(1);
  }
  // Drag and release: the `place SLOT ROW COL` of the harness.
  bool place(int slot, int row, int col) {
    if (!dragTo(slot, row, col)) return false;
    releasePointer();
    return true;
  }
  // A tap on a cell's layer (fires an armed bomb).
  void tapCell(int row, int col) {
    nf::Node* layer = cell(row, col)->node()->findChild("img_Default");
    const nf::Vec2 p = screenCentreOf(*layer);
    router->down(p);
    frames(1);
    router->up(p);
    frames(1);
  }

  // Taps the visible button of the top screen whose press handler has that name.
  bool clickButton(const std::string& handler) {
    nf::Node* top = stack()->PeekScreen();
    if (!top) return false;
    std::vector<nf::ButtonInfo> buttons = nf::visibleButtons(*stack()->UICanvas.get());
    std::erase_if(buttons, [top](const nf::ButtonInfo& i) { return !i.button->node()->isDescendantOf(top); });
    const nf::ButtonInfo* b = nf::findVisibleButton(buttons, handler);
    if (!b) return false;
    router->down(b->screenRect.center());
    frames(1);
    router->up(b->screenRect.center());
    frames(1);
    return true;
  }

  int placedCount() const {
    int n = 0;
    for (const auto& h : board()->listOfPieces)
      if (const Piece* p = h.get(); p && p->isPlacedTag()) ++n;
    return n;
  }

  nf::MemoryFileSystem fs;
  std::unique_ptr<nf::PreferenceStore> prefs;
  std::unique_ptr<nf::DataFolder> data;
  std::unique_ptr<nf::FakeServices> fakes;
  std::unique_ptr<nf::World> world;
  std::unique_ptr<nf::PointerRouter> router;
  // Set before a launch to draw the frames (screenshots).
  const nf::FontLibrary* fonts = nullptr;
  std::unique_ptr<nf::ScreenRenderer> renderer;
  nf::Node* screenNode = nullptr;
  GamePlay* game = nullptr;
  UserProfile* profile = nullptr;

 private:
  nf::Storage savedStorage_;
  std::unique_ptr<nf::PreferenceStore> offline_;
  nf::Vec2 lastPointer_;
};

}  // namespace ninefold::testing
