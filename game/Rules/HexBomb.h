// The hex bomb: the 19-cell area around a target (clipped to the board), aiming and
// cancelling the aim, and firing, which hands one group per board row to the line clear.
// The hex board's component shows the aim and the burst; the cells and the points are decided
// here.
#pragma once
#include <vector>

#include "game/Rules/HexLines.h"

namespace ninefold {

// The cells within two steps of the target: the target first, then row by row from r - 2 to
// r + 2, each row by rising column. Empty places and places outside the array are skipped;
// a target without a cell gives an empty area.
std::vector<HexAxial> FindAdjunctsOfPiece(const HexBoard& board, HexAxial target);

// `bombAdjacents`: the aimed area, empty when nothing is aimed.
struct HexBombAim {
  std::vector<HexAxial> bombAdjacents;
};

// Layer changes of an aim: hide "img_HoveringEffect" on `hide`, then show it on `show`.
struct HexBombAimChange {
  std::vector<HexAxial> hide;
  std::vector<HexAxial> show;
};

// Aim at a cell: replaces any earlier aim with the target's area, keeping visible cells only.
HexBombAimChange OnBombPowerHovereing(HexBombAim& aim, const HexBoard& board, HexAxial target);
// Cancel the aim; returns the cells whose effect layer to hide.
std::vector<HexAxial> DisbleBombHovering(HexBombAim& aim);

// What firing hands on.
struct HexBombBlast {
  std::vector<HexLine> groups;   // one per board row of the area, the target's row first;
                                 // give them to `OnMakeBlast` when not empty
  std::vector<HexAxial> unaimed; // hide "img_HoveringEffect" on these
};

// Fire at the aimed area and cancel the aim. Without an aim nothing happens. Each group
// carries `rowID` = its row and `blastPowerID` = 1; free cells of the area stay free and
// score nothing, so a group with no occupied cell reports 0.
HexBombBlast OnBombPowerBlast(HexBombAim& aim, const HexBoard& board);

}  // namespace ninefold
