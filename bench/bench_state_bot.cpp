// A bot that plays whole square games on the game state value with the real rules and no scene
// nodes: offers drawn by the offer rules from the 44 square templates, drops, clears, owed
// points landing, the move check. It chooses moves with the same choice as the bot through the
// screens (BotMoves.h), so the two figures compare. Reports games and drops per second and
// the games in which the state refused a move the fit rules had allowed (stuck). The yardstick of the same run is the rules' own fit
// check of all 44 shapes over a half-filled board.
#include <benchmark/benchmark.h>

#include <optional>
#include <utility>
#include <vector>

#include "BotMoves.h"
#include "engine/core/Random.h"
#include "game/Rules/GameState.h"
#include "game/Templates/BlockTemplates.h"

namespace {

using namespace ninefold;

const std::vector<std::vector<rules::PieceAlignment>>& squareShapes() {
  static const std::vector<std::vector<rules::PieceAlignment>> shapes = [] {
    std::vector<std::vector<rules::PieceAlignment>> out;
    for (const SquareBlockTemplate& t : squareBlockTemplates()) out.push_back(t.piceseDetails);
    return out;
  }();
  return shapes;
}

// The slot of the tray block to play and where.
std::optional<bench::BotMove<int>> chooseMove(const rules::GameState& s) {
  return bench::chooseBotMove<int>(*s.square(), s.tray, [](const rules::TrayBlock& b) {
    return std::pair{b.offered.slot, rules::SquareShape(b.shape)};
  });
}

// One game from its first offer to the move check that finds nothing to play.
void playOneGame(nf::Random& random, bench::BotTotals& t) {
  const rules::UniformDraw draw = rules::drawFrom(random);
  rules::GameState s = rules::newSquareGame();
  s.levelUpEnabled = false;  // as the screen bot: the popup is not what is measured
  rules::dealOffer(s, squareShapes(), draw);
  long refused = 0;
  for (int drop = 0; drop < 1000; ++drop) {
    const auto m = chooseMove(s);
    if (!m) break;
    const rules::MoveEvents ev = rules::placeBlock(s, m->block, m->anchor);
    ++t.drops;
    if (!ev.accepted) {
      ++refused;
      break;  // the bot would only repeat it
    }
    rules::collectOwedPoints(s);
    if (ev.trayEmptied) rules::dealOffer(s, squareShapes(), draw);
    if (rules::checkMoves(s).outcome != rules::MoveCheckOutcome::Play) break;
  }
  t.endGame(refused, s.totalScore);
}

void BM_StateBotPlaysWholeGames(benchmark::State& state) {
  nf::Random random(1);
  bench::BotTotals t;
  for (auto _ : state) playOneGame(random, t);
  t.report(state);
  state.counters["drops/s"] = benchmark::Counter(static_cast<double>(t.drops), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StateBotPlaysWholeGames)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The yardstick: the fit check of every square shape over a checkered, half-filled board (the
// work one move check of a full catalogue does), measured in the same run as the bot.
void BM_YardstickFitCheckOfAllShapes(benchmark::State& state) {
  rules::SquareBoard board;
  for (int r = 0; r < board.rows(); ++r)
    for (int c = 0; c < board.cols(); ++c)
      if ((r / 2 + c / 2) % 2 == 0) rules::Fill(board, {r, c});
  for (auto _ : state) {
    int fits = 0;
    for (const auto& shape : squareShapes()) fits += rules::CheckForMultipleRowPices(board, shape) ? 1 : 0;
    benchmark::DoNotOptimize(fits);
  }
}
BENCHMARK(BM_YardstickFitCheckOfAllShapes)->Unit(benchmark::kMicrosecond);

}  // namespace
