// The running game screen for the benchmarks, built as the app builds it: the world on
// in-memory storage, the screen stack, the profile, the "GamePlay" screen with its board and
// tray, the pointer router and (when drawing is measured) the screen renderer at 1080 x 1920.
// Also the yardstick every figure is set against: a memset of a framebuffer of the same size,
// timed in the same run, and per-frame percentiles.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Yardstick.h"
#include "engine/input/BackKey.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/Font.h"
#include "engine/scene/Layout.h"
#include "engine/scene/World.h"
#include "engine/services/FakeServices.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileSystem.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"
#include "engine/ui/ScreenRenderer.h"
#include "game/Controllers/InputController.h"
#include "game/Controllers/StackManager.h"
#include "game/Controllers/UIAudioController.h"
#include "game/Rules/ProgressCodec.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/Gameplay/PieceManager.h"
#include "game/Scripts/Gameplay/SquareGridManager.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/UiRoot.h"

namespace bench {

using ninefold::GamePlay;
using ninefold::Piece;
using ninefold::PieceManager;
using ninefold::SquareGridManager;
using Quorvane::Controllers::InputController;
using Quorvane::Controllers::StackManager;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr double kFrame = 1.0 / 60;

inline const nf::FontLibrary& fonts() {
  static nf::FontLibrary* f = [] {
    auto* lib = new nf::FontLibrary();
    lib->loadDirectory(NF_FONT_DIR);
    return lib;
  }();
  return *f;
}

// A continued square game: the saved board and the three offered blocks ("index-code").
struct SavedGame {
  ninefold::rules::BoardGrids grids;
  std::string blocks = "12-101,12-105,12-103";
};

// A board with every cell filled but the diagonal (r, r): a single square dropped on a hole
// completes its row and its column, so a held square previews two lines over each hole and
// none over a filled cell.
inline SavedGame nearlyFullBoard() {
  SavedGame s;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      const bool filled = r != c;
      s.grids.blocks[r][c] = filled ? 1 : 0;
      s.grids.colors[r][c] = filled ? 1 + (r * 4 + c) % 9 : 0;
    }
  return s;
}

// The app's world with one game screen open. `draw` adds the screen renderer.
class GameScreen {
 public:
  GameScreen(bool draw, const SavedGame* saved, uint64_t seed = 3, int settleFrames = 90) {
    nf::Log::setEcho(false);
    nf::Log::setCapture(false);
    nf::Random::shared().reseed(seed);
    InputController::ResetForTests();
    nf::BackKey::reset();
    prefs_ = std::make_unique<nf::PreferenceStore>(fs_, "/data/prefs");
    data_ = std::make_unique<nf::DataFolder>(fs_, "/data/files");
    nf::Storage::current() = {prefs_.get(), data_.get()};
    prefs_->setInt("HelpShow", 3);
    if (saved) {
      data_->writeText(ninefold::kProgressFileName, ninefold::writeProgressText("", saved->grids));
      prefs_->setInt("GameStatus", 1);
      prefs_->setString("GamePlayBlocks", saved->blocks);
    }
    world_ = std::make_unique<nf::World>();
    world_->setScreen({{kWidth, kHeight}, 1, {0, 0, kWidth, kHeight}, 420});
    router_ = std::make_unique<nf::PointerRouter>(*world_);
    if (draw) renderer_ = std::make_unique<nf::ScreenRenderer>(*world_, &fonts());
    StackManager::Instance()->UICanvas = ninefold::buildUiRoot(*world_);
    InputController::Instance();
    Quorvane::Controllers::UIAudioController::Instance();
    auto* profile = world_->persistentRoot().createChild("Profile")->addComponent<ninefold::UserProfile>();
    profile->row = profile->column = 9;
    openGame(saved != nullptr, settleFrames);
  }
  ~GameScreen() {
    router_.reset();
    renderer_.reset();
    world_->destroyImmediate(&world_->root());
    world_->destroyImmediate(&world_->persistentRoot());
    world_.reset();
    nf::Storage::current() = {};
  }
  GameScreen(const GameScreen&) = delete;
  GameScreen& operator=(const GameScreen&) = delete;

  // The game screen of a new game (or the saved one), in place of the previous one; the
  // screens of a finished game (the game, a rescue offer) are gone first, as in the app.
  void openGame(bool continueSaved, int settleFrames = 90) {
    StackManager* stack = StackManager::Instance();
    if (!stack->StackNames().empty()) {
      while (nf::Node* old = stack->PopScreeen()) old->destroy();
      step();
    }
    ninefold::UserProfile::Instance()->isContinue = continueSaved;
    nf::Node* screen = stack->SpawnUIScreen("GamePlay", false, 0, true, true);
    game_ = screen ? screen->getComponent<GamePlay>() : nullptr;
    // The screen's entrance settles.
    step(kFrame, settleFrames);
  }

  nf::World& world() { return *world_; }
  nf::PointerRouter& router() { return *router_; }
  nf::ScreenRenderer* renderer() { return renderer_.get(); }
  GamePlay& game() { return *game_; }
  bool open() const { return game_ != nullptr; }
  SquareGridManager& board() { return *game_->squareBoard(); }

  void step(double dt = kFrame, int n = 1) {
    for (int i = 0; i < n; ++i) world_->step(dt);
  }
  // Frames of `dt` seconds of real time and as much game time (the clock's time scale).
  void fastForward(double dt, int n) {
    world_->clock().setTimeScale(static_cast<float>(dt / nf::Clock::kMaxGameStep));
    step(dt, n);
    world_->clock().setTimeScale(1);
  }

  static nf::Vec2 centre(const nf::Node& n) { return nf::layout::screenRect(n).center(); }
  nf::Vec2 cellCentre(int row, int col) { return centre(*board().pieceAt(row, col)->node()); }
  // The tray block in slot 0 (right), 1 (middle) or 2 (left), or null.
  nf::Node* trayBlock(int slot) {
    for (const nf::Handle<nf::Node>& h : game_->currentGivenBlocks)
      if (nf::Node* b = h.get(); b && b->getComponent<PieceManager>()->placePos == slot) return b;
    return nullptr;
  }

  // Presses the first square of a tray block and lifts it into the held copy; returns the
  // offset from the pointer to the held copy's first square (the lift above the finger).
  nf::Vec2 pickUp(int slot) {
    nf::Node* press = trayBlock(slot)->getComponent<PieceManager>()->unitSquares().front();
    if (nf::Node* img = press->findDeep("img_block")) press = img;
    const nf::Vec2 start = centre(*press);
    router_->down(start);
    step();
    pointer_ = start + nf::Vec2{0, -40};
    router_->move(pointer_);
    step(kFrame, 20);  // the held copy grows to its board scale
    nf::Node* held = game_->pickObjRectTrans.get();
    return centre(*held->getComponent<PieceManager>()->unitSquares().front()) - pointer_;
  }
  void moveTo(nf::Vec2 p) {
    pointer_ = p;
    router_->move(p);
  }
  void release() { router_->up(pointer_); }

 private:
  nf::MemoryFileSystem fs_;
  std::unique_ptr<nf::PreferenceStore> prefs_;
  std::unique_ptr<nf::DataFolder> data_;
  nf::FakeServices fakes_;
  std::unique_ptr<nf::World> world_;
  std::unique_ptr<nf::PointerRouter> router_;
  std::unique_ptr<nf::ScreenRenderer> renderer_;
  GamePlay* game_ = nullptr;
  nf::Vec2 pointer_;
};

// Per-frame times of a benchmark (one frame per iteration or many), reported as percentiles
// beside the memset yardstick measured in the same benchmark.
class FrameTimes {
 public:
  template <class F>
  void time(F&& frame) {
    auto t0 = std::chrono::steady_clock::now();
    frame();
    ms_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  double totalSeconds() const {
    double s = 0;
    for (double m : ms_) s += m;
    return s / 1000;
  }
  // Counters: p50, p99 and max in ms, the memset of a 1080 x 1920 framebuffer in ms, and p99 as
  // a multiple of it.
  void report(benchmark::State& state) {
    if (ms_.empty()) return;
    std::vector<double> s = ms_;
    std::sort(s.begin(), s.end());
    auto at = [&](double p) { return nf::nearestRank(s, p * 100); };
    const double memset = nf::timeMemsetMs(size_t(kWidth) * kHeight * 4);
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = s.back();
    state.counters["memset_ms"] = memset;
    state.counters["p99_x_memset"] = memset > 0 ? at(0.99) / memset : 0;
  }

 private:
  std::vector<double> ms_;
};

}  // namespace bench
