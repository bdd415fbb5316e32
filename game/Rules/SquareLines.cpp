// Line finding and clearing. The order of lines and of cells inside them is the order the
// components animate in, so it is kept exactly.
#include "game/Rules/SquareLines.h"

#include <algorithm>
#include <climits>

namespace ninefold::rules {
namespace {

// Turns the cells of a drop into completed lines, then into points, counter changes and freed
// cells. One collector serves both the real drop and the hover preview; they differ only in the
// cells it treats as filled. Clearing has two steps that must run in order over the same list of
// lines: the first releases cells and counts points, the second frees what is still marked as
// clearing. The points then wait in a batch until no more have arrived for a while.
bool freeAndVisible(const SquareCell& cell) { return !cell.placedTag() && cell.isVisible; }

bool contains(std::span<const SquarePlace> list, SquarePlace p) {
  return std::find(list.begin(), list.end(), p) != list.end();
}

// A line is complete when none of its cells is free, visible and outside `extra` (the cells a
// held block would fill).
bool complete(const SquareBoard& board, const std::vector<SquarePlace>& cells, std::span<const SquarePlace> extra) {
  // An empty list passes as complete, so callers must rule it out first; `collect` does so with
  // its `inside` check and the `empty` test on groups.
  for (SquarePlace p : cells) {
    if (freeAndVisible(board.at(p)) && !contains(extra, p)) return false;
  }
  return true;
}

std::vector<SquareLine> collect(const SquareBoard& board, std::span<const SquarePlace> pieces,
                                std::span<const SquarePlace> extra) {
  std::vector<SquareLine> rows, cols, groups;
  for (SquarePlace p : pieces) {
    if (!board.inside(p)) continue;
    // Two lines of the same kind share no cells, so finding `p` in a kept line means this line is
    // already listed. Three squares dropped side by side in one row find it three times, and only
    // the first is kept.
    auto keptBefore = [p](const std::vector<SquareLine>& kept) {
      return std::any_of(kept.begin(), kept.end(), [p](const SquareLine& l) { return contains(l.cells, p); });
    };
    if (std::vector<SquarePlace> row = FindRow(board, p); complete(board, row, extra) && !keptBefore(rows)) {
      rows.push_back({LineKind::Row, p.row, -1, -1, std::move(row)});
    }
    if (std::vector<SquarePlace> col = FindColumn(board, p); complete(board, col, extra) && !keptBefore(cols)) {
      cols.push_back({LineKind::Column, -1, p.col, -1, std::move(col)});
    }
    if (board.mode().isSudoku) {
      if (std::vector<SquarePlace> g = FindGroup(board, p);
          !g.empty() && complete(board, g, extra) && !keptBefore(groups)) {
        groups.push_back({LineKind::Group, -1, -1, board.at(p).adjunctsGroupId, std::move(g)});
      }
    }
  }
  std::vector<SquareLine> out = std::move(rows);
  for (auto& l : cols) out.push_back(std::move(l));
  for (auto& l : groups) out.push_back(std::move(l));
  return out;
}

}  // namespace

std::vector<SquarePlace> FindRow(const SquareBoard& board, SquarePlace p) {
  std::vector<SquarePlace> out;
  if (!board.inside(p)) return out;
  // The starting cell leads and the walk goes outward: from column 2 of nine the order is 2, 1, 0,
  // 3, 4 and on to 8.
  out.push_back(p);
  for (int c = p.col - 1; c >= 0; --c) out.push_back({p.row, c});
  for (int c = p.col + 1; c < board.cols(); ++c) out.push_back({p.row, c});
  return out;
}

std::vector<SquarePlace> FindColumn(const SquareBoard& board, SquarePlace p) {
  std::vector<SquarePlace> out;
  if (!board.inside(p)) return out;
  out.push_back(p);
  for (int r = p.row - 1; r >= 0; --r) out.push_back({r, p.col});
  for (int r = p.row + 1; r < board.rows(); ++r) out.push_back({r, p.col});
  return out;
}

std::vector<SquarePlace> FindGroup(const SquareBoard& board, SquarePlace p) {
  std::vector<SquarePlace> out;
  // A negative id means no group. Without this test, ungrouped cells sharing that id would be
  // gathered as one large group.
  if (!board.inside(p) || board.at(p).adjunctsGroupId < 0) return out;
  const int group = board.at(p).adjunctsGroupId;
  for (int i = 0; i < board.cellCount(); ++i) {
    if (board.cells()[static_cast<size_t>(i)].adjunctsGroupId == group) out.push_back(board.placeOfIndex(i));
  }
  return out;
}

std::vector<SquareLine> findCompletedLines(const SquareBoard& board, std::span<const SquarePlace> placedPieces) {
  return collect(board, placedPieces, {});
}

std::vector<SquareLine> previewLines(const SquareBoard& board, std::span<const SquarePlace> hoveredPieces) {
  // The same cells serve as starting points and as cells counted as filled: a row with seven
  // occupied cells and two hovered ones is complete.
  return collect(board, hoveredPieces, hoveredPieces);
}

std::vector<SquarePlace> previewCells(const SquareBoard& board, std::span<const SquareLine> lines) {
  std::vector<SquarePlace> out;
  for (const SquareLine& line : lines) {
    if (line.kind == LineKind::Group && !board.mode().isSudoku) continue;
    for (SquarePlace p : line.cells) {
      const SquareCell& cell = board.at(p);
      if (cell.placedTag() && cell.isVisible) out.push_back(p);
    }
  }
  return out;
}

bool sameCellSet(std::span<const SquarePlace> a, std::span<const SquarePlace> b) {
  for (SquarePlace p : a) {
    if (!contains(b, p)) return false;
  }
  // Both directions are needed, since the first loop alone would accept a subset. Order and
  // repeats do not matter, and two empty lists match.
  for (SquarePlace p : b) {
    if (!contains(a, p)) return false;
  }
  return true;
}

DailyProgressMeter DailyProgressMeter::fromDailyProgress(int dailyProgress) {
  return {std::clamp(static_cast<float>(dailyProgress) / 100.f, 0.f, 1.f)};
}

int DailyProgressMeter::DailyProgress() const { return static_cast<int>(fill * 100.f); }

int DailyProgressMeter::counterDone() {
  // From an empty bar the first counter gives 0.1111, reported as 11; nine of them give 0.9999,
  // reported as 99.
  fill = std::clamp(fill + kDailyCounterProgress, 0.f, 1.f);
  return DailyProgress();
}

int releaseLines(SquareBoard& board, std::span<const SquareLine> lines) {
  const bool daily = board.mode().isDaily;
  int points = 0;
  for (const SquareLine& line : lines) {
    for (SquarePlace p : line.cells) {
      const SquareCell& cell = board.at(p);
      if (cell.placedBlockId() == -1) continue;
      // Where a row and a column cross, a released cell that still carries its block id would
      // otherwise be paid again by the second line.
      if (board.mode().isSudoku && !cell.placedTag()) continue;
      if (!(daily && cell.counterShown())) Release(board, p);
      points += kPointsPerCell;
    }
  }
  return points;
}

ClearOutcome clearLines(SquareBoard& board, std::span<const SquareLine> lines, DailyProgressMeter& meter) {
  ClearOutcome out;
  const bool daily = board.mode().isDaily;
  out.hideDailyProgressBar = !daily;
  // Counters that ran out in this very step: a later line of the same drop through such a cell
  // empties it, and it must then end up free (tag, box and all), not as a ghost square.
  std::vector<SquarePlace> ranOut;
  for (const SquareLine& line : lines) {
    for (SquarePlace p : line.cells) {
      SquareCell& cell = board.at(p);
      if (daily && cell.counterShown() && cell.placedBlockId() != -1) {
        // Runs once for each line through the cell, so a counter of 3 where two lines cross goes
        // to 2, then to 1, which is stored as 0 and advances the meter. Both changes are reported.
        cell.dailyCounter -= 1;
        if (cell.dailyCounter <= 1) {
          cell.dailyCounter = 0;
          out.DailyProgress = meter.counterDone();
          ranOut.push_back(p);
        }
        out.counters.push_back({p, cell.dailyCounter});
        continue;
      }
      const bool releasedByClear = cell.state == SquareCellState::Clearing;
      if (releasedByClear || (cell.placedTag() && contains(ranOut, p))) {
        Clear(board, p);
        out.cleared.push_back(p);
      }
    }
  }
  return out;
}

PlacementOutcome CheckForPlacedSquare(SquareBoard& board, std::span<const SquarePlace> placedPieces,
                                      DailyProgressMeter& meter) {
  PlacementOutcome out;
  // Lines are found before anything is released, because releasing a row frees its crossing cells
  // and a column through one of them would no longer count as complete.
  out.lines = findCompletedLines(board, placedPieces);
  if (out.lines.empty()) return out;
  out.points = releaseLines(board, out.lines);
  out.clear = clearLines(board, out.lines, meter);
  return out;
}

void ScoreBatch::add(int points, double now) {
  // Summed in a wider type so that the addition cannot overflow before the clamp brings it back
  // into `int` range.
  const long long sum = static_cast<long long>(sum_) + points;
  sum_ = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
  // Each call replaces the deadline: points added at 0 s and 0.2 s come out together at 0.5 s.
  deadline_ = now + kScoreReportDelay;
  pending_ = true;
}

std::optional<int> ScoreBatch::due(double now) {
  // A small tolerance: the report is due "0.3 s later" even when the stamps were summed
  // from float steps.
  if (!pending_ || now + 1e-6 < deadline_) return std::nullopt;
  const int sum = sum_;
  // The sum is handed over once; until the next `add`, further calls return nothing and
  // `score_count` reads 0.
  sum_ = 0;
  pending_ = false;
  return sum;
}

}  // namespace ninefold::rules
