// A bot that plays whole square games on the real game screen without drawing it: the world,
// the screen stack, the profile, the "GamePlay" screen with its board, and the pointer router
// feeding the session's own drag and drop (pick, held copy, contact boxes, fit at the end of
// the frame, drop, clears, offers, move check), with no screen renderer. Moves are chosen with
// the board rules (every anchor a block fits at); time runs in large steps between the few
// frames a drag needs. Reports whole games per second. A drag takes five pointer events and
// each is hit-tested over the whole screen tree, which is most of a game's time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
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
#include "game/Controllers/InputController.h"
#include "game/Controllers/StackManager.h"
#include "game/Controllers/UIAudioController.h"
#include "game/Rules/SquareFit.h"
#include "game/Rules/SquareLines.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/Gameplay/PieceManager.h"
#include "game/Scripts/Gameplay/SquareGridManager.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/UiRoot.h"

namespace {

using namespace ninefold;
using Quorvane::Controllers::InputController;
using Quorvane::Controllers::StackManager;

constexpr double kFrame = 1.0 / 60;
// A frame takes at most 0.1 s of game time; time runs faster between the frames a drag needs
// (the clock's time scale). After a drop, two frames of 0.4 s cover the clear (0.035 s), its
// report (0.335 s), the move check (0.5 s), the next offer (0.25 s) and the 0.4 s input lock
// of the release (real time).
constexpr double kSettleStep = 0.4;
constexpr int kSettleSteps = 2;

struct Move {
  nf::Node* block = nullptr;
  rules::SquarePlace anchor;
};

// The move the bot makes: among every block and every anchor it fits at, the one that
// completes the most lines (the first such in block and anchor order).
std::optional<Move> chooseMove(const GamePlay& g, const SquareGridManager& board) {
  const rules::SquareBoard data = board.boardData();
  std::optional<Move> best;
  size_t bestLines = 0;
  for (const nf::Handle<nf::Node>& h : g.currentGivenBlocks) {
    nf::Node* block = h.get();
    const auto* pm = block ? block->getComponent<PieceManager>() : nullptr;
    if (!pm || pm->piceseDetails.empty()) continue;
    for (const rules::SquarePlace& a : rules::fittingAnchors(data, pm->piceseDetails)) {
      const std::vector<rules::SquarePlace> cells = rules::placementCells(pm->piceseDetails, a);
      rules::SquareBoard after = data;
      for (const rules::SquarePlace& p : cells) rules::Drop(after, p, 0);
      const size_t lines = rules::findCompletedLines(after, cells).size();
      if (!best || lines > bestLines) best = Move{block, a}, bestLines = lines;
    }
  }
  return best;
}

struct Totals {
  long games = 0, drops = 0, refused = 0, points = 0;
};

// The app's world on in-memory storage, with one game screen after another played to its
// game over (the long-lived services, such as the sound, are made once, as in the app).
class BotGame {
 public:
  explicit BotGame(uint64_t seed) {
    nf::Random::shared().reseed(seed);
    InputController::ResetForTests();
    nf::BackKey::reset();
    prefs_ = std::make_unique<nf::PreferenceStore>(fs_, "/data/prefs");
    data_ = std::make_unique<nf::DataFolder>(fs_, "/data/files");
    nf::Storage::current() = {prefs_.get(), data_.get()};
    prefs_->setInt("HelpShow", 3);
    world_ = std::make_unique<nf::World>();
    world_->setScreen({{1080, 1920}, 1, {0, 0, 1080, 1920}, 420});
    router_ = std::make_unique<nf::PointerRouter>(*world_);
    StackManager::Instance()->UICanvas = buildUiRoot(*world_);
    InputController::Instance();
    Quorvane::Controllers::UIAudioController::Instance();
    UserProfile* profile = world_->persistentRoot().createChild("Profile")->addComponent<UserProfile>();
    profile->row = profile->column = 9;
    newGame();
  }

  // The game screen of a new game, in place of the previous one.
  void newGame() {
    StackManager* stack = StackManager::Instance();
    // As in the app, the finished game's screens (the game, a rescue offer) are gone before
    // the next game opens.
    if (!stack->StackNames().empty()) {
      while (nf::Node* old = stack->PopScreeen()) old->destroy();
      step(kFrame);
    }
    UserProfile::Instance()->isContinue = false;
    nf::Node* screen = stack->SpawnUIScreen("GamePlay", false, 0, true, true);
    game_ = screen ? screen->getComponent<GamePlay>() : nullptr;
    step(kFrame, 3);
  }
  ~BotGame() {
    router_.reset();
    world_->destroyImmediate(&world_->root());
    world_->destroyImmediate(&world_->persistentRoot());
    world_.reset();
    nf::Storage::current() = {};
  }

  // One idle frame of the running game screen (what bounds the bot: a drag needs six).
  void idleFrame() { step(kFrame); }


  // Plays until the move check finds nothing that fits.
  void play(Totals& t) {
    SquareGridManager* board = game_ ? game_->squareBoard() : nullptr;
    if (!board) return;
    for (int drop = 0; drop < 1000 && game_->state() == GamePlay::SessionState::Playing; ++drop) {
      std::optional<Move> m = chooseMove(*game_, *board);
      if (!m) {
        // Nothing fits: the move check has already started the game over.
        fastForward(kSettleStep, 1);
        break;
      }
      const size_t offered = game_->currentGivenBlocks.size();
      dragAndDrop(*m);
      if (game_->currentGivenBlocks.size() == offered) ++t.refused;
      ++t.drops;
      // The clears, the points, the move check and the next offer, in large steps.
      fastForward(kSettleStep, kSettleSteps);
    }
    t.points += game_->totalScore;
    ++t.games;
  }

 private:
  void step(double dt, int n = 1) {
    for (int i = 0; i < n; ++i) world_->step(dt);
  }
  // Frames of `dt` seconds of real time and as much game time.
  void fastForward(double dt, int n) {
    world_->clock().setTimeScale(static_cast<float>(dt / nf::Clock::kMaxGameStep));
    step(dt, n);
    world_->clock().setTimeScale(1);
  }
  static nf::Vec2 centre(const nf::Node& n) { return nf::layout::screenRect(n).center(); }

  // The drag a finger makes: press the first square, lift, wait out the pick-up growth, come
  // in one cell above the target, settle on it for a frame, let go.
  void dragAndDrop(const Move& m) {
    SquareGridManager* board = game_->squareBoard();
    const auto* pm = m.block->getComponent<PieceManager>();
    const PieceAlignment first = pm->piceseDetails.front();
    Piece* target = board->pieceAt(m.anchor.row + first.x, m.anchor.col + first.y);
    Piece* above = board->pieceAt(1, 0);
    Piece* origin = board->pieceAt(0, 0);
    nf::Node* press = pm->unitSquares().front();
    if (nf::Node* img = press->findDeep("img_block")) press = img;
    const nf::Vec2 start = centre(*press);
    router_->down(start);
    step(kFrame);
    // The drag begins; the held copy grows to its board scale over 0.2 s.
    nf::Vec2 pointer = start + nf::Vec2{0, -40};
    router_->move(pointer);
    fastForward(0.25, 1);
    nf::Node* held = game_->pickObjRectTrans.get();
    if (held && target) {
      const nf::Vec2 square = centre(*held->getComponent<PieceManager>()->unitSquares().front());
      const nf::Vec2 end = pointer + (centre(*target->node()) - square);
      const float pitch = std::fabs(centre(*above->node()).y - centre(*origin->node()).y);
      router_->move(end + nf::Vec2{0, -pitch});
      step(kFrame);
      router_->move(end);
      step(kFrame, 2);
      pointer = end;
    }
    router_->up(pointer);
    step(kFrame);
  }

  nf::MemoryFileSystem fs_;
  std::unique_ptr<nf::PreferenceStore> prefs_;
  std::unique_ptr<nf::DataFolder> data_;
  nf::FakeServices fakes_;
  std::unique_ptr<nf::World> world_;
  std::unique_ptr<nf::PointerRouter> router_;
  GamePlay* game_ = nullptr;
};

void BM_BotPlaysWholeGames(benchmark::State& state) {
  nf::Log::setEcho(false);
  nf::Log::setCapture(false);
  // The level-up popup would cover the board; the meter is not what is measured here.
  GamePlay::levelUpEnabled = [] { return false; };
  Totals t;
  BotGame g(1);
  for (auto _ : state) {
    g.play(t);
    g.newGame();
  }
  GamePlay::levelUpEnabled = nullptr;
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(t.games), benchmark::Counter::kIsRate);
  state.counters["drops/game"] = t.games ? static_cast<double>(t.drops) / static_cast<double>(t.games) : 0;
  state.counters["score/game"] = t.games ? static_cast<double>(t.points) / static_cast<double>(t.games) : 0;
  state.counters["refused"] = static_cast<double>(t.refused);
}
BENCHMARK(BM_BotPlaysWholeGames)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What a game costs before its first drop: the world, the screen stack, the profile and the
// game screen with its board and first offer.
void BM_GameScreenLaunch(benchmark::State& state) {
  nf::Log::setEcho(false);
  uint64_t seed = 1;
  for (auto _ : state) BotGame g(seed++);
}
BENCHMARK(BM_GameScreenLaunch)->Unit(benchmark::kMillisecond);

// One frame of the game screen with nothing moving, without drawing.
void BM_IdleGameFrame(benchmark::State& state) {
  nf::Log::setEcho(false);
  BotGame g(1);
  for (auto _ : state) g.idleFrame();
}
BENCHMARK(BM_IdleGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
