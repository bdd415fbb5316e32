// Speed of the square board's rules: the move check over a tray of three on a nearly full
// board (it runs after every drop), and whole games played by a bot that uses nothing but
// these rules (random legal placements, offers drawn as the game draws them).
#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "game/Rules/OfferGeneration.h"
#include "game/Rules/OfferRecord.h"
#include "game/Rules/SessionRules.h"
#include "game/Rules/SquareFit.h"
#include "game/Rules/SquareLines.h"
#include "game/Templates/BlockTemplates.h"
#include "game/Templates/Palette.h"

namespace {

using namespace ninefold;
using namespace ninefold::rules;

const std::vector<PieceAlignment>& shapeOf(int templateIndex) {
  return squareBlockTemplates()[static_cast<size_t>(templateIndex)].piceseDetails;
}

// Every cell occupied but a scatter of lone holes, none next to another: only a single square
// fits, so large blocks make the check visit every anchor.
SquareBoard nearlyFullBoard() {
  SquareBoard board;
  for (int r = 0; r < board.rows(); ++r) {
    for (int c = 0; c < board.cols(); ++c) {
      if (!(r % 3 == 1 && c % 3 == 1)) Fill(board, {r, c});
    }
  }
  return board;
}

void BM_MoveCheckNearlyFullNothingFits(benchmark::State& state) {
  const SquareBoard board = nearlyFullBoard();
  const std::vector<std::vector<PieceAlignment>> tray = {shapeOf(34), shapeOf(11), shapeOf(39)};
  for (auto _ : state) {
    MoveCheck check = CheckForNextMove(board, tray, 0);
    benchmark::DoNotOptimize(check);
  }
}
BENCHMARK(BM_MoveCheckNearlyFullNothingFits);

void BM_MoveCheckNearlyFullLastFits(benchmark::State& state) {
  const SquareBoard board = nearlyFullBoard();
  const std::vector<std::vector<PieceAlignment>> tray = {shapeOf(34), shapeOf(26), shapeOf(12)};
  for (auto _ : state) {
    MoveCheck check = CheckForNextMove(board, tray, 0);
    benchmark::DoNotOptimize(check);
  }
}
BENCHMARK(BM_MoveCheckNearlyFullLastFits);

struct GameResult {
  int moves = 0;
  int score = 0;
};

// One game with the rules only: the offer draw and record, the move check, a random legal
// placement, the clear and its points; the game ends when nothing in the tray fits.
GameResult playGame(nf::Random& random) {
  const UniformDraw draw = drawFrom(random);
  SquareBoard board;
  DailyProgressMeter meter;
  GameResult game;
  OfferContext context;
  std::vector<OfferedBlock> tray;
  std::string record;
  auto newOffer = [&] {
    context.totalScore = game.score;
    Offer offer = GenerateAllBlocksAlong(context, draw);
    tray = offer.blocks;
    record = offer.record;
  };
  newOffer();
  std::vector<std::vector<PieceAlignment>> shapes;
  while (game.moves < 100000) {
    shapes.clear();
    for (const OfferedBlock& b : tray) shapes.push_back(shapeOf(b.templateIndex));
    const MoveCheck check = CheckForNextMove(board, shapes, 0);
    if (check.outcome != MoveCheckOutcome::Play) break;
    std::vector<size_t> fitting;
    for (size_t i = 0; i < check.blocks.size(); ++i) {
      if (check.blocks[i] == TrayBlockFit::Fits) fitting.push_back(i);
    }
    const size_t pick = fitting[static_cast<size_t>(random.range(0, static_cast<int>(fitting.size())))];
    const std::vector<SquarePlace> anchors = fittingAnchors(board, shapes[pick]);
    const SquarePlace anchor = anchors[static_cast<size_t>(random.range(0, static_cast<int>(anchors.size())))];
    const std::vector<SquarePlace> cells = placementCells(shapes[pick], anchor);
    for (SquarePlace p : cells) Drop(board, p, colorIndexFromCode(tray[pick].colorCode));
    const PlacementOutcome placed = CheckForPlacedSquare(board, cells, meter);
    game.score = addScore(game.score, placed.linesFound() ? placed.points : static_cast<int>(cells.size()));
    record = markOfferEntryUsed(record, tray[pick].entry).record;
    tray.erase(tray.begin() + static_cast<std::ptrdiff_t>(pick));
    ++game.moves;
    if (tray.empty()) newOffer();
  }
  return game;
}

void BM_BotGames(benchmark::State& state) {
  nf::Random random(2024);
  long long moves = 0, score = 0, games = 0;
  for (auto _ : state) {
    const GameResult g = playGame(random);
    moves += g.moves;
    score += g.score;
    ++games;
  }
  state.SetItemsProcessed(games);
  state.counters["moves_per_game"] = static_cast<double>(moves) / static_cast<double>(games);
  state.counters["score_per_game"] = static_cast<double>(score) / static_cast<double>(games);
}
BENCHMARK(BM_BotGames)->Unit(benchmark::kMillisecond);

}  // namespace
