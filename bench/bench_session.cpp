// One frame of a drag over a busy 9 x 9 board on the running game screen at 1080 x 1920: the
// pointer moves one cell, the held block's squares report their contacts, the fit is looked
// for, the board previews its lines, and the screen is drawn (dirty rectangles).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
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
#include "game/Rules/ProgressCodec.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/Gameplay/PieceManager.h"
#include "game/Scripts/Gameplay/SquareGridManager.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/UiRoot.h"

namespace {

using namespace ninefold;
using Quorvane::Controllers::InputController;
using Quorvane::Controllers::StackManager;

const nf::FontLibrary& fonts() {
  static nf::FontLibrary* f = [] {
    auto* lib = new nf::FontLibrary();
    lib->loadDirectory(NF_FONT_DIR);
    return lib;
  }();
  return *f;
}

struct RunningGame {
  nf::MemoryFileSystem fs;
  std::unique_ptr<nf::PreferenceStore> prefs;
  std::unique_ptr<nf::DataFolder> data;
  nf::FakeServices fakes;
  std::unique_ptr<nf::World> world;
  std::unique_ptr<nf::PointerRouter> router;
  std::unique_ptr<nf::ScreenRenderer> renderer;
  GamePlay* game = nullptr;
  std::vector<nf::Vec2> path;  // pointer positions, one cell apart, over the board

  RunningGame() {
    nf::Log::setEcho(false);
    nf::Random::shared().reseed(3);
    InputController::ResetForTests();
    prefs = std::make_unique<nf::PreferenceStore>(fs, "/data/prefs");
    data = std::make_unique<nf::DataFolder>(fs, "/data/files");
    nf::Storage::current() = {prefs.get(), data.get()};
    // A busy board: every other cell of most rows filled, so previews have lines to show.
    ProgressGrids g;
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c) {
        const bool filled = (r * 7 + c * 3) % 5 < 3 && !(r == 4 && c < 8);
        g.blocks[r][c] = filled ? 1 : 0;
        g.colors[r][c] = filled ? 1 + (r + c) % 9 : 0;
      }
    data->writeText(kProgressFileName, writeProgressText("", g));
    prefs->setInt("HelpShow", 3);
    prefs->setInt("GameStatus", 1);
    prefs->setString("GamePlayBlocks", "12-101,12-105,12-103");
    world = std::make_unique<nf::World>();
    world->setScreen({{1080, 1920}, 1, {0, 0, 1080, 1920}, 420});
    router = std::make_unique<nf::PointerRouter>(*world);
    renderer = std::make_unique<nf::ScreenRenderer>(*world, &fonts());
    nf::Node* canvas = buildUiRoot(*world);
    StackManager::Instance()->UICanvas = canvas;
    InputController::Instance();
    auto* profile = world->persistentRoot().createChild("Profile")->addComponent<UserProfile>();
    profile->row = profile->column = 9;
    profile->isContinue = true;
    nf::Node* screen = StackManager::Instance()->SpawnUIScreen("GamePlay", false, 0, true, true);
    game = screen->getComponent<GamePlay>();
    steps(90);
    // Pick the middle block up and hold it.
    nf::Node* block = nullptr;
    for (const auto& h : game->currentGivenBlocks)
      if (h.get() && h.get()->getComponent<PieceManager>()->placePos == 1) block = h.get();
    nf::Node* img = block->child(0)->findDeep("img_block");
    const nf::Vec2 start = nf::layout::screenRect(*img).center();
    router->down(start);
    steps(1);
    router->move(start + nf::Vec2{0, -30});
    steps(20);
    // Walk row 4 and back: the pointer sits the lift below the cell it aims at.
    nf::Node* copy = game->pickObjRectTrans.get();
    const nf::Vec2 lift = nf::layout::worldToScreen(*world, nf::layout::worldPosition(*copy)) - (start + nf::Vec2{0, -30});
    SquareGridManager* board = game->squareBoard();
    for (int c = 0; c < 9; ++c) path.push_back(centreOf(board->pieceAt(4, c)) - lift);
    for (int c = 7; c > 0; --c) path.push_back(centreOf(board->pieceAt(4, c)) - lift);
  }
  ~RunningGame() {
    router.reset();
    renderer.reset();
    world->destroyImmediate(&world->root());
    world->destroyImmediate(&world->persistentRoot());
    world.reset();
    nf::Storage::current() = {};
  }
  nf::Vec2 centreOf(Piece* p) const { return nf::layout::screenRect(*p->node()).center(); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world->step(1.0 / 60);
  }
};

void BM_HoverFrameWhileDragging(benchmark::State& state) {
  RunningGame g;
  size_t i = 0;
  for (auto _ : state) {
    g.router->move(g.path[i++ % g.path.size()]);
    g.world->step(1.0 / 60);
  }
  state.counters["fit_cells"] = static_cast<double>(g.game->allCollided_Temp.size());
}
BENCHMARK(BM_HoverFrameWhileDragging)->Unit(benchmark::kMillisecond);

}  // namespace
