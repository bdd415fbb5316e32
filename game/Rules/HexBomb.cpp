// Area, aim and fire of the hex bomb.
#include "game/Rules/HexBomb.h"

namespace ninefold {
namespace {

// Turns a target cell into a hexagon of places clipped to the board, remembers it as the aim, and
// on firing splits that aim into row groups for the line clear. The aim in `bombAdjacents` links
// the calls: aiming fills it, firing reads and then empties it. The board itself is only read
// here.
struct AreaRow {
  int rowOffset;
  int firstCol;
  int lastCol;
};
// |i| <= 2, |j| <= 2, |i - j| <= 2, row by row; the target (0, 0) is listed first instead.
constexpr AreaRow kArea[] = {{-2, -2, 0}, {-1, -2, 1}, {0, -2, 2}, {1, -1, 2}, {2, 0, 2}};

}  // namespace

std::vector<HexAxial> FindAdjunctsOfPiece(const HexBoard& board, HexAxial target) {
  std::vector<HexAxial> area;
  if (!board.exists(target)) return area;
  area.push_back(target);
  for (const AreaRow& r : kArea) {
    for (int j = r.firstCol; j <= r.lastCol; ++j) {
      // The target is already at the front; a second entry would let `hexRelease` take it twice
      // and score 40 points for one cell.
      if (r.rowOffset == 0 && j == 0) continue;
      const HexAxial p = target + HexAxial{r.rowOffset, j};
      if (board.exists(p)) area.push_back(p);
    }
  }
  return area;
}

std::vector<HexAxial> DisbleBombHovering(HexBombAim& aim) {
  std::vector<HexAxial> hide = std::move(aim.bombAdjacents);
  // A moved-from vector has no guaranteed content, so the aim is emptied explicitly.
  aim.bombAdjacents.clear();
  return hide;
}

HexBombAimChange OnBombPowerHovereing(HexBombAim& aim, const HexBoard& board, HexAxial target) {
  HexBombAimChange change;
  change.hide = DisbleBombHovering(aim);
  for (HexAxial p : FindAdjunctsOfPiece(board, target))
    if (board.at(p)->isVisible) aim.bombAdjacents.push_back(p);
  change.show = aim.bombAdjacents;
  return change;
}

HexBombBlast OnBombPowerBlast(HexBombAim& aim, const HexBoard& board) {
  HexBombBlast blast;
  for (HexAxial p : aim.bombAdjacents) {
    if (!board.exists(p)) continue;
    bool made = false;
    for (const HexLine& g : blast.groups) made = made || g.rowID == p.row;
    if (made) continue;
    HexLine group;
    group.rowID = p.row;
    group.blastPowerID = 1;
    for (HexAxial q : aim.bombAdjacents)
      if (q.row == p.row) group.cells.push_back(q);
    blast.groups.push_back(std::move(group));
  }
  // Must follow the grouping, which still reads the aim that this call empties.
  blast.unaimed = DisbleBombHovering(aim);
  return blast;
}

}  // namespace ninefold
