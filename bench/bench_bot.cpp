// A bot that plays whole square games on the real game screen without drawing it: the world,
// the screen stack, the profile, the "GamePlay" screen with its board, and the pointer router
// feeding the session's own drag and drop (pick, held copy, contact boxes, fit at the end of
// the frame, drop, clears, offers, move check), with no screen renderer. Moves are chosen with
// the board rules (every anchor a block fits at); time runs in large steps between the few
// frames a drag needs. Reports whole games per second, and the drops the game refused although
// the rules said they fit (a stuck game is one that had any: the bot would only repeat them),
// the time of one drop with what follows it, and the memset of a 1080 x 1920 framebuffer timed
// in the same run as the yardstick.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "BotMoves.h"
#include "GameScreenFixture.h"
#include "game/Hooks/RemoteValues.h"
#include "game/Templates/SoundBank.h"

namespace {

using namespace ninefold;
using bench::kFrame;

// After a drop, two frames of 0.4 s cover the clear (0.035 s), its report (0.335 s), the move
// check (0.5 s), the next offer (0.25 s) and the 0.4 s input lock of the release (real time).
constexpr double kSettleStep = 0.4;
constexpr int kSettleSteps = 2;

using Move = bench::BotMove<nf::Node*>;

std::optional<Move> chooseMove(const GamePlay& g, const SquareGridManager& board) {
  return bench::chooseBotMove<nf::Node*>(board.boardData(), g.currentGivenBlocks, [](const nf::Handle<nf::Node>& h) {
    nf::Node* block = h.get();
    const auto* pm = block ? block->getComponent<PieceManager>() : nullptr;
    return std::pair{block, pm ? rules::SquareShape(pm->piceseDetails) : rules::SquareShape()};
  });
}

// One game screen after another played to its game over (the long-lived services, such as
// the sound, are made once, as in the app).
class Bot {
 public:
  explicit Bot(uint64_t seed) : g_(false, nullptr, seed, 3) {}

  void newGame() { g_.openGame(false, 3); }
  void idleFrame() { g_.step(); }

  // Plays until the move check finds nothing that fits.
  void play(bench::BotTotals& t) {
    if (!g_.open()) return;
    GamePlay& game = g_.game();
    long refused = 0;
    for (int drop = 0; drop < 1000 && game.state() == GamePlay::SessionState::Playing; ++drop) {
      std::optional<Move> m = chooseMove(game, g_.board());
      if (!m) {
        // Nothing fits: the move check has already started the game over.
        g_.fastForward(kSettleStep, 1);
        break;
      }
      const size_t offered = game.currentGivenBlocks.size();
      dragAndDrop(*m);
      if (game.currentGivenBlocks.size() == offered) ++refused;
      ++t.drops;
      // The clears, the points, the move check and the next offer, in large steps.
      g_.fastForward(kSettleStep, kSettleSteps);
    }
    t.endGame(refused, game.totalScore);
  }

 private:
  // The drag a finger makes: press the first square, lift, wait out the pick-up growth, come
  // in one cell above the target, settle on it for a frame, let go.
  void dragAndDrop(const Move& m) {
    SquareGridManager& board = g_.board();
    const auto* pm = m.block->getComponent<PieceManager>();
    const PieceAlignment first = pm->piceseDetails.front();
    Piece* target = board.pieceAt(m.anchor.row + first.x, m.anchor.col + first.y);
    nf::Node* press = pm->unitSquares().front();
    if (nf::Node* img = press->findDeep("img_block")) press = img;
    const nf::Vec2 start = bench::GameScreen::centre(*press);
    nf::PointerRouter& router = g_.router();
    router.down(start);
    g_.step();
    // The drag begins; the held copy grows to its board scale over 0.2 s.
    nf::Vec2 pointer = start + nf::Vec2{0, -40};
    router.move(pointer);
    g_.fastForward(0.25, 1);
    nf::Node* held = g_.game().pickObjRectTrans.get();
    if (held && target) {
      const nf::Vec2 square = bench::GameScreen::centre(*held->getComponent<PieceManager>()->unitSquares().front());
      const nf::Vec2 end = pointer + (bench::GameScreen::centre(*target->node()) - square);
      const float pitch = std::fabs(g_.cellCentre(1, 0).y - g_.cellCentre(0, 0).y);
      router.move(end + nf::Vec2{0, -pitch});
      g_.step();
      router.move(end);
      g_.step(kFrame, 2);
      pointer = end;
    }
    router.up(pointer);
    g_.step();
  }

  bench::GameScreen g_;
};

void BM_BotPlaysWholeGames(benchmark::State& state) {
  // The level-up popup would cover the board; the meter is not what is measured here.
  RemoteValueHook::current = [] {
    RemoteValues v;
    v.IsLevelUpEnableNew = false;
    return v;
  };
  bench::BotTotals t;
  Bot bot(1);
  // The sounds are made once at launch, on a worker thread: finished before the clock runs, so
  // that their synthesis is not counted as the bot's time.
  Quorvane::Controllers::UIAudioController::sounds().finish();
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    bot.play(t);
    bot.newGame();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  RemoteValueHook::current = nullptr;
  const double memset = nf::timeMemsetMs(size_t(bench::kWidth) * bench::kHeight * 4);
  const double dropMs = t.drops ? seconds * 1000 / static_cast<double>(t.drops) : 0;
  state.counters["drop_ms"] = dropMs;
  state.counters["memset_ms"] = memset;
  state.counters["drop_x_memset"] = memset > 0 ? dropMs / memset : 0;
  t.report(state);
}
BENCHMARK(BM_BotPlaysWholeGames)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What a game costs before its first drop: the world, the screen stack, the profile and the
// game screen with its board and first offer.
void BM_GameScreenLaunch(benchmark::State& state) {
  uint64_t seed = 1;
  for (auto _ : state) bench::GameScreen g(false, nullptr, seed++, 3);
}
BENCHMARK(BM_GameScreenLaunch)->Unit(benchmark::kMillisecond);

// One frame of the game screen with nothing moving, without drawing.
void BM_IdleGameFrame(benchmark::State& state) {
  Bot bot(1);
  for (auto _ : state) bot.idleFrame();
}
BENCHMARK(BM_IdleGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
