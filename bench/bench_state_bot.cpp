// A bot that plays whole games on the game state value with the real rules and no scene nodes:
// normal square games, daily challenges (their counter cells laid by the construction rules)
// and hex games. Offers are drawn by the offer rules from the session's templates, then drops,
// clears, owed points landing and the move check. It chooses moves with the same choice as the
// bot through the screens (BotMoves.h), so the square figures compare. Reports games and drops
// per second for each kind, and the games in which the state refused a move the fit rules had
// allowed (stuck). The yardstick of the same run is the rules' own fit check of all 44 shapes
// over a half-filled board.
#include <benchmark/benchmark.h>

#include <optional>
#include <utility>
#include <vector>

#include "BotMoves.h"
#include "engine/core/Random.h"
#include "game/Rules/GameState.h"
#include "game/Rules/SquareConstruction.h"
#include "game/Templates/BlockTemplates.h"
#include "game/Templates/HexBlockTemplates.h"

namespace {

using namespace ninefold;

// The slot of the tray block to play and where.
std::optional<bench::BotMove<int>> chooseMove(const rules::GameState& s) {
  if (const HexBoard* hex = s.hex()) {
    return bench::chooseHexBotMove<int>(*hex, s.tray, [](const rules::TrayBlock& b) {
      std::vector<HexAxial> shape;
      for (const rules::PieceAlignment& a : b.shape) shape.push_back({a.x, a.y});
      return std::pair{b.offered.slot, std::move(shape)};
    });
  }
  return bench::chooseBotMove<int>(*s.square(), s.tray, [](const rules::TrayBlock& b) {
    return std::pair{b.offered.slot, rules::SquareShape(b.shape)};
  });
}

enum class GameKind { Normal, Daily, Hex };

rules::GameState newGame(GameKind kind, const rules::UniformDraw& draw) {
  switch (kind) {
    case GameKind::Hex: return rules::newHexGame();
    case GameKind::Daily: {
      rules::GameState s = rules::newSquareGame({false, true});
      rules::SquareBoardSetup setup;
      setup.mode = {false, true};
      s.board = rules::CreateSquareGrid(setup, draw).board;
      return s;
    }
    case GameKind::Normal: break;
  }
  return rules::newSquareGame();
}

// One game from its first offer to the move check that finds nothing to play (or the daily
// challenge complete). Returns how the last move check ended it.
rules::MoveCheckOutcome playOneGame(GameKind kind, nf::Random& random, bench::BotTotals& t) {
  const rules::UniformDraw draw = rules::drawFrom(random);
  const rules::ShapeCatalogue shapes = kind == GameKind::Hex ? hexBlockShapes() : squareBlockShapes();
  rules::GameState s = newGame(kind, draw);
  s.levelUpEnabled = false;  // as the screen bot: the popup is not what is measured
  rules::dealOffer(s, shapes, draw);
  long refused = 0;
  rules::MoveCheckOutcome outcome = rules::MoveCheckOutcome::Play;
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
    if (ev.trayEmptied) rules::dealOffer(s, shapes, draw);
    outcome = rules::checkMoves(s).outcome;
    if (outcome != rules::MoveCheckOutcome::Play) break;
  }
  t.endGame(refused, s.totalScore);
  return outcome;
}

void BM_StateBot(benchmark::State& state, GameKind kind) {
  nf::Random random(1);
  bench::BotTotals t;
  long completed = 0;  // daily challenges whose counters all ran out
  for (auto _ : state) completed += playOneGame(kind, random, t) == rules::MoveCheckOutcome::DailyComplete;
  t.report(state);
  if (kind == GameKind::Daily) state.counters["completed"] = static_cast<double>(completed);
  state.counters["drops/s"] = benchmark::Counter(static_cast<double>(t.drops), benchmark::Counter::kIsRate);
}
void BM_StateBotPlaysWholeGames(benchmark::State& state) { BM_StateBot(state, GameKind::Normal); }
void BM_StateBotPlaysWholeDailyGames(benchmark::State& state) { BM_StateBot(state, GameKind::Daily); }
void BM_StateBotPlaysWholeHexGames(benchmark::State& state) { BM_StateBot(state, GameKind::Hex); }
BENCHMARK(BM_StateBotPlaysWholeGames)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StateBotPlaysWholeDailyGames)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StateBotPlaysWholeHexGames)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The yardstick: the fit check of every square shape over a checkered, half-filled board (the
// work one move check of a full catalogue does), measured in the same run as the bot.
void BM_YardstickFitCheckOfAllShapes(benchmark::State& state) {
  rules::SquareBoard board;
  for (int r = 0; r < board.rows(); ++r)
    for (int c = 0; c < board.cols(); ++c)
      if ((r / 2 + c / 2) % 2 == 0) rules::Fill(board, {r, c});
  for (auto _ : state) {
    int fits = 0;
    for (const auto& shape : squareBlockShapes()) fits += rules::CheckForMultipleRowPices(board, shape) ? 1 : 0;
    benchmark::DoNotOptimize(fits);
  }
}
BENCHMARK(BM_YardstickFitCheckOfAllShapes)->Unit(benchmark::kMicrosecond);

}  // namespace
