// A bot that plays whole square games on the game state value with the real rules and no scene
// nodes: offers drawn by the offer rules from the 44 square templates, drops, clears, owed
// points landing, the move check. It chooses moves as the bot through the screens does (the
// move that completes the most lines, first in block and anchor order), so the two figures
// compare. Reports games and drops per second and the games in which the state refused a
// move the fit rules had allowed (stuck). The yardstick of the same run is the rules' own fit
// check of all 44 shapes over a half-filled board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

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

struct Move {
  int slot = 0;
  rules::SquarePlace anchor;
};

// The rows and columns a placement would complete (the bot plays without 3 x 3 groups): those
// the cells touch whose every other cell already holds a square. Counted without copying the
// board, as the rules' line finder would count them after the drop.
size_t linesCompleted(const rules::SquareBoard& board, const std::vector<rules::SquarePlace>& cells) {
  auto covered = [&](rules::SquarePlace p) {
    return !rules::canTakeSquare(board, p) || std::find(cells.begin(), cells.end(), p) != cells.end();
  };
  std::vector<int> rows, cols;
  for (const rules::SquarePlace& p : cells) {
    if (std::find(rows.begin(), rows.end(), p.row) == rows.end()) rows.push_back(p.row);
    if (std::find(cols.begin(), cols.end(), p.col) == cols.end()) cols.push_back(p.col);
  }
  size_t lines = 0;
  for (int r : rows) {
    bool full = true;
    for (int c = 0; c < board.cols() && full; ++c) full = covered({r, c});
    lines += full ? 1 : 0;
  }
  for (int c : cols) {
    bool full = true;
    for (int r = 0; r < board.rows() && full; ++r) full = covered({r, c});
    lines += full ? 1 : 0;
  }
  return lines;
}

std::optional<Move> chooseMove(const rules::GameState& s) {
  const rules::SquareBoard& board = *s.square();
  std::optional<Move> best;
  size_t bestLines = 0;
  for (const rules::TrayBlock& b : s.tray) {
    if (b.shape.empty()) continue;
    for (const rules::SquarePlace& a : rules::fittingAnchors(board, b.shape)) {
      const size_t lines = linesCompleted(board, rules::placementCells(b.shape, a));
      if (!best || lines > bestLines) best = Move{b.offered.slot, a}, bestLines = lines;
    }
  }
  return best;
}

struct Totals {
  long games = 0, drops = 0, refused = 0, stuck = 0, points = 0;
};

// One game from its first offer to the move check that finds nothing to play.
void playOneGame(nf::Random& random, Totals& t) {
  const rules::UniformDraw draw = rules::drawFrom(random);
  rules::GameState s = rules::newSquareGame();
  s.levelUpEnabled = false;  // as the screen bot: the popup is not what is measured
  rules::dealOffer(s, squareShapes(), draw);
  long refused = 0;
  for (int drop = 0; drop < 1000; ++drop) {
    const std::optional<Move> m = chooseMove(s);
    if (!m) break;
    const rules::MoveEvents ev = rules::placeBlock(s, m->slot, m->anchor);
    ++t.drops;
    if (!ev.accepted) {
      ++refused;
      break;  // the bot would only repeat it
    }
    rules::collectOwedPoints(s);
    if (ev.trayEmptied) rules::dealOffer(s, squareShapes(), draw);
    if (rules::checkMoves(s).outcome != rules::MoveCheckOutcome::Play) break;
  }
  t.refused += refused;
  t.stuck += refused > 0;
  t.points += s.totalScore;
  ++t.games;
}

void BM_StateBotPlaysWholeGames(benchmark::State& state) {
  nf::Random random(1);
  Totals t;
  for (auto _ : state) playOneGame(random, t);
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(t.games), benchmark::Counter::kIsRate);
  state.counters["drops/s"] = benchmark::Counter(static_cast<double>(t.drops), benchmark::Counter::kIsRate);
  state.counters["drops/game"] = t.games ? static_cast<double>(t.drops) / static_cast<double>(t.games) : 0;
  state.counters["score/game"] = t.games ? static_cast<double>(t.points) / static_cast<double>(t.games) : 0;
  state.counters["refused"] = static_cast<double>(t.refused);
  state.counters["stuck"] = static_cast<double>(t.stuck);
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
