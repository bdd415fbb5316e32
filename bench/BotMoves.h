// The move choice and the tallies the two bot benchmarks share (through the game screen and on
// the game state value), so that their figures compare: among every block and every anchor it
// fits at, the move that completes the most lines, the first such in block and anchor order.
// The same choice is made on the hex board (anchors in the board's creation order).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "game/Rules/HexBoard.h"
#include "game/Rules/HexFit.h"
#include "game/Rules/HexLines.h"
#include "game/Rules/SquareBoard.h"
#include "game/Rules/SquareFit.h"

namespace bench {

// The free visible squares of each row, column and group of a board: a drop completes a line
// when it fills all of that line's (what the line finder finds after the drop, counted
// without copying the board for every anchor the bot weighs).
class FreeSquares {
 public:
  explicit FreeSquares(const ninefold::rules::SquareBoard& b) : board_(b), rows_(size_t(b.rows())), cols_(size_t(b.cols())) {
    for (int r = 0; r < b.rows(); ++r)
      for (int c = 0; c < b.cols(); ++c)
        if (const ninefold::rules::SquareCell& cell = b.at({r, c}); isFree(cell)) {
          ++rows_[size_t(r)], ++cols_[size_t(c)];
          if (counted(cell)) ++groups_[size_t(cell.adjunctsGroupId)];
        }
  }
  // The lines completed by filling `cells` (free squares of the board).
  size_t linesCompletedBy(const std::vector<ninefold::rules::SquarePlace>& cells) const {
    std::vector<int> rows(rows_.size()), cols(cols_.size());
    std::array<int, kGroups> groups{};
    for (const ninefold::rules::SquarePlace& p : cells)
      if (const ninefold::rules::SquareCell& cell = board_.at(p); isFree(cell)) {
        ++rows[size_t(p.row)], ++cols[size_t(p.col)];
        if (counted(cell)) ++groups[size_t(cell.adjunctsGroupId)];
      }
    size_t lines = 0;
    for (size_t r = 0; r < rows.size(); ++r) lines += rows[r] > 0 && rows[r] == rows_[r];
    for (size_t c = 0; c < cols.size(); ++c) lines += cols[c] > 0 && cols[c] == cols_[c];
    for (size_t g = 0; g < kGroups; ++g) lines += groups[g] > 0 && groups[g] == groups_[g];
    return lines;
  }

 private:
  static constexpr size_t kGroups = 16;
  static bool isFree(const ninefold::rules::SquareCell& cell) { return !cell.placedTag() && cell.isVisible; }
  bool counted(const ninefold::rules::SquareCell& cell) const {
    return board_.mode().isSudoku && cell.adjunctsGroupId >= 0 && size_t(cell.adjunctsGroupId) < kGroups;
  }
  const ninefold::rules::SquareBoard& board_;
  std::vector<int> rows_, cols_;
  std::array<int, kGroups> groups_{};
};

// A move: which block (as the caller names it) and where its first square's anchor goes.
template <class Block>
struct BotMove {
  Block block{};
  ninefold::rules::SquarePlace anchor;
};

// The move the bot makes on `board` with the tray `blocks`, each a block with its shape
// (`shapeOf(block)` gives the shape, empty for a slot with nothing to play).
template <class Block, class Blocks, class ShapeOf>
std::optional<BotMove<Block>> chooseBotMove(const ninefold::rules::SquareBoard& board, const Blocks& blocks,
                                            ShapeOf shapeOf) {
  const FreeSquares free(board);
  std::optional<BotMove<Block>> best;
  size_t bestLines = 0;
  for (const auto& item : blocks) {
    const auto [block, shape] = shapeOf(item);
    if (shape.empty()) continue;
    for (const ninefold::rules::SquarePlace& a : ninefold::rules::fittingAnchors(board, shape)) {
      const size_t lines = free.linesCompletedBy(ninefold::rules::placementCells(shape, a));
      if (!best || lines > bestLines) best = BotMove<Block>{block, a}, bestLines = lines;
    }
  }
  return best;
}

// The hex lines completed by filling `cells` (free cells of the board): each line through a
// filled cell, in each of the three directions, counted once.
inline size_t hexLinesCompletedBy(const ninefold::HexBoard& board, const std::vector<ninefold::HexAxial>& cells) {
  using namespace ninefold;
  const auto filled = [&](HexAxial p) {
    return board.at(p)->state == HexCellState::Occupied || std::find(cells.begin(), cells.end(), p) != cells.end();
  };
  size_t lines = 0;
  for (HexLineDirection d : {HexLineDirection::StraightRow, HexLineDirection::LeftCross, HexLineDirection::RightCross}) {
    std::vector<std::vector<HexAxial>> counted;
    for (HexAxial cell : cells) {
      const bool seen = std::any_of(counted.begin(), counted.end(), [&](const std::vector<HexAxial>& l) {
        return std::find(l.begin(), l.end(), cell) != l.end();
      });
      if (seen) continue;
      std::vector<HexAxial> line = findHexLine(board, cell, d);
      if (line.size() < 2 || !std::all_of(line.begin(), line.end(), filled)) continue;
      counted.push_back(std::move(line));
      ++lines;
    }
  }
  return lines;
}

// The move the bot makes on the hex `board`, as `chooseBotMove` does on the square board (the
// anchor's row and column are the axial place).
template <class Block, class Blocks, class ShapeOf>
std::optional<BotMove<Block>> chooseHexBotMove(const ninefold::HexBoard& board, const Blocks& blocks, ShapeOf shapeOf) {
  using namespace ninefold;
  std::optional<BotMove<Block>> best;
  size_t bestLines = 0;
  std::vector<HexAxial> cells;
  for (const auto& item : blocks) {
    const auto [block, shape] = shapeOf(item);
    if (shape.empty()) continue;
    for (HexAxial a : board.creationOrder()) {
      if (!hexFitsAt(board, shape, a)) continue;
      cells.clear();
      for (HexAxial o : shape) cells.push_back(a + o);
      const size_t lines = hexLinesCompletedBy(board, cells);
      if (!best || lines > bestLines) best = BotMove<Block>{block, {a.row, a.col}}, bestLines = lines;
    }
  }
  return best;
}

// What the bots count over their games.
struct BotTotals {
  long games = 0, drops = 0, refused = 0, stuck = 0, points = 0;

  // One game's end: its refused drops (a game with any is stuck: the bot would only repeat
  // them) and its score.
  void endGame(long refusedDrops, long score) {
    refused += refusedDrops;
    stuck += refusedDrops > 0;
    points += score;
    ++games;
  }

  // The counters both bots report.
  void report(benchmark::State& state) const {
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
    state.counters["drops/game"] = games ? static_cast<double>(drops) / static_cast<double>(games) : 0;
    state.counters["score/game"] = games ? static_cast<double>(points) / static_cast<double>(games) : 0;
    state.counters["refused"] = static_cast<double>(refused);
    state.counters["stuck"] = static_cast<double>(stuck);
  }
};

}  // namespace bench
