// Line finding, preview and the two-step line clear of the hex board.
#include "game/Rules/HexLines.h"

#include <algorithm>

namespace ninefold {
namespace {

// Walks the board from given cells to find lines, previews those a held block would complete, and
// empties completed ones in two steps. A drop goes through `CheckForPlacedHex`, its lines through
// `OnMakeBlast`, and each pending entry later through `BlastBlocksClear`; the cell states on the
// board link the two steps. The preview only reads the board and keeps its memory in the caller's
// `HexHoverState`.
bool contains(std::span<const HexAxial> cells, HexAxial p) {
  return std::find(cells.begin(), cells.end(), p) != cells.end();
}

// The cell, then the walk from it against `step`, then the walk along `step`, skipping empty
// places and stopping at the edge of the array.
std::vector<HexAxial> walkLine(const HexBoard& board, HexAxial cell, HexAxial step) {
  std::vector<HexAxial> out;
  if (!board.exists(cell)) return out;
  out.push_back(cell);
  // A hole does not end the walk, only the array edge does. On the 9-row board a straight row from
  // (0, 2) gives (0, 2), (0, 1), (0, 0), (0, 3), (0, 4).
  for (HexAxial p = cell - step; board.insideArray(p); p = p - step)
    if (board.exists(p)) out.push_back(p);
  for (HexAxial p = cell + step; board.insideArray(p); p = p + step)
    if (board.exists(p)) out.push_back(p);
  return out;
}

bool anyRetainedHolds(const std::vector<HexLine>& retained, HexAxial cell) {
  for (const HexLine& l : retained)
    if (contains(l.cells, cell)) return true;
  return false;
}

// Checks both ways because either list may be a mere subset of the other; repeated cells make no
// difference.
bool sameCellSet(std::span<const HexAxial> a, std::span<const HexAxial> b) {
  for (HexAxial p : a)
    if (!contains(b, p)) return false;
  for (HexAxial p : b)
    if (!contains(a, p)) return false;
  return true;
}

}  // namespace

std::vector<HexAxial> FindStriaghtRow(const HexBoard& board, HexAxial cell) {
  return walkLine(board, cell, {0, 1});
}

std::vector<HexAxial> FindLeftCrossRow(const HexBoard& board, HexAxial cell) {
  return walkLine(board, cell, {1, 0});
}

std::vector<HexAxial> FindRightCrossRow(const HexBoard& board, HexAxial cell) {
  return walkLine(board, cell, {1, 1});
}

std::vector<HexAxial> findHexLine(const HexBoard& board, HexAxial cell, HexLineDirection d) {
  switch (d) {
    case HexLineDirection::LeftCross: return FindLeftCrossRow(board, cell);
    case HexLineDirection::RightCross: return FindRightCrossRow(board, cell);
    case HexLineDirection::StraightRow: break;
  }
  return FindStriaghtRow(board, cell);
}

std::vector<HexLine> CheckForPlacedHex(const HexBoard& board, std::span<const HexAxial> placed) {
  std::vector<HexLine> found;
  for (HexLineDirection d :
       {HexLineDirection::StraightRow, HexLineDirection::LeftCross, HexLineDirection::RightCross}) {
    std::vector<HexLine> retained;
    for (HexAxial cell : placed) {
      // A cell has one line per direction, so a cell on a retained line would only find that line
      // again.
      if (anyRetainedHolds(retained, cell)) continue;
      std::vector<HexAxial> line = findHexLine(board, cell, d);
      // Also drops the empty line of a place without a cell, which `all_of` would accept as full.
      if (line.size() < 2) continue;
      const bool full = std::all_of(line.begin(), line.end(), [&](HexAxial p) {
        return board.at(p)->state == HexCellState::Occupied;
      });
      if (full) retained.push_back({d, std::move(line)});
    }
    found.insert(found.end(), retained.begin(), retained.end());
  }
  return found;
}

std::vector<HexAxial> ResetHovered(HexHoverState& state, bool isPlaced) {
  std::vector<HexAxial> hide;
  // After a placement nothing is returned: `BlastBlocksClear` later lists the cells of cleared
  // lines in `hoverHidden`.
  if (!isPlaced) hide = std::move(state.hoveredObjects);
  state.hoveredObjects.clear();
  state.preHoverdObjs.clear();
  return hide;
}

HexHoverOutcome CheckForHovering(HexHoverState& state, const HexBoard& board,
                                 std::span<const HexAxial> hoveredPieces, bool isDragging) {
  HexHoverOutcome out;
  if (!isDragging) {
    out.hide = ResetHovered(state, false);
    return out;
  }
  if (!state.preHoverdObjs.empty()) {
    if (sameCellSet(state.preHoverdObjs, hoveredPieces)) {
      out.unchanged = true;
      return out;
    }
    out.hide = ResetHovered(state, false);
  }
  for (HexAxial p : hoveredPieces)
    if (!contains(state.preHoverdObjs, p)) state.preHoverdObjs.push_back(p);

  // A line would complete when every cell of it that is visible and not yet occupied lies
  // under the block.
  auto completes = [&](const std::vector<HexAxial>& line) {
    // The dereference below relies on the finders returning existing cells only. A Clearing cell
    // is not yet filled, so it too must lie under the block.
    return std::none_of(line.begin(), line.end(), [&](HexAxial p) {
      const HexCell& c = *board.at(p);
      return c.state != HexCellState::Occupied && c.isVisible && !contains(hoveredPieces, p);
    });
  };
  for (HexLineDirection d :
       {HexLineDirection::LeftCross, HexLineDirection::RightCross, HexLineDirection::StraightRow}) {
    std::vector<HexLine> retained;
    for (HexAxial cell : hoveredPieces) {
      if (anyRetainedHolds(retained, cell)) continue;
      std::vector<HexAxial> line = findHexLine(board, cell, d);
      if (line.size() >= 2 && completes(line)) retained.push_back({d, std::move(line)});
    }
    out.lines.insert(out.lines.end(), retained.begin(), retained.end());
  }
  // A cell where two lines cross appears once for each of them, here and in `hoveredObjects`.
  for (const HexLine& l : out.lines) out.show.insert(out.show.end(), l.cells.begin(), l.cells.end());
  state.hoveredObjects.insert(state.hoveredObjects.end(), out.show.begin(), out.show.end());
  return out;
}

HexLineClear BlastBlocksRelease(HexBoard& board, HexLine line) {
  HexLineClear pending{std::move(line), 0};
  // Two crossing 9-cell lines score 180 each: the shared cell is already Clearing on the second
  // pass, and `hexRelease` still accepts it.
  for (HexAxial p : pending.line.cells)
    if (hexRelease(board, p)) pending.points += kHexPointsPerCell;
  return pending;
}

HexLineCleared BlastBlocksClear(HexBoard& board, const HexLineClear& pending) {
  HexLineCleared out;
  out.points = pending.points;
  out.hoverHidden = pending.line.cells;
  // Of two crossing lines, the second finds the shared cell already free and leaves it out of
  // `cleared`; its points stay as counted in step 1.
  for (HexAxial p : pending.line.cells)
    if (hexClear(board, p)) out.cleared.push_back(p);
  return out;
}

std::vector<HexLineClear> OnMakeBlast(HexBoard& board, std::vector<HexLine> lines) {
  std::vector<HexLineClear> pending;
  pending.reserve(lines.size());
  // Every release runs before the first clear. Clearing one line early would free a shared cell,
  // and the next line would lose its 20 points.
  for (HexLine& l : lines) pending.push_back(BlastBlocksRelease(board, std::move(l)));
  return pending;
}

}  // namespace ninefold
