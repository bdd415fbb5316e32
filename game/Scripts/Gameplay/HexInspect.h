// What tools outside the game (the headless harness, scenario tests) need to read and drive the
// running game's board the same way on both boards: a cell by its array indices (axial on the
// hex board: a cell exists where |row - col| <= 4), the cells a block would cover, whether the
// game would take the block there, and the layer a bomb tap lands on.
#pragma once
#include <algorithm>
#include <vector>

#include "game/Rules/SquareFit.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/Gameplay/HexaGridManager.h"
#include "game/Scripts/Gameplay/PieceManager.h"
#include "game/Scripts/Gameplay/SquareGridManager.h"

namespace ninefold::inspect {

// "square" or "hex".
inline const char* boardMode(const GamePlay& g) { return g.squareMode() ? "square" : "hex"; }

// The live cell at (row, col) of the board's cell array, or null (an empty place of the hex
// board's array, outside the array, or no board yet).
inline Piece* boardCellAt(const GamePlay& g, int row, int col) {
  if (HexaGridManager* hex = g.hexBoard()) return hex->pieceAt(row, col);
  if (SquareGridManager* square = g.squareBoard()) return square->pieceAt(row, col);
  return nullptr;
}

// The cells a block of `shape` covers when its first unit lands on (row, col): each entry adds
// its row offset (`x`) and column offset (`y`) relative to the first. Empty when any of them
// falls on no cell.
inline std::vector<Piece*> cellsUnder(const GamePlay& g, const std::vector<PieceAlignment>& shape, int row, int col) {
  std::vector<Piece*> out;
  if (shape.empty()) return out;
  for (const PieceAlignment& a : shape) {
    Piece* p = boardCellAt(g, row + a.x - shape.front().x, col + a.y - shape.front().y);
    if (!p) return {};
    out.push_back(p);
  }
  return out;
}

// Whether a drop on exactly these cells (one per unit) would be taken: the board's own test.
inline bool boardTakes(const GamePlay& g, const std::vector<Piece*>& cells) {
  PieceList list;
  for (Piece* p : cells) list.emplace_back(p);
  if (HexaGridManager* hex = g.hexBoard()) return hex->canDropOn(list, static_cast<int>(cells.size()));
  if (SquareGridManager* square = g.squareBoard()) {
    std::vector<rules::SquarePlace> places;
    for (const Piece* p : cells) places.push_back({p->rowId, p->colId});
    return rules::canDropOn(square->boardData(), places, static_cast<int>(cells.size()));
  }
  return false;
}

// The layer a tap on the cell hits: the placed square when one is shown, else the empty cell.
// A press there aims the hex bomb (while armed), the release fires it (both boards).
inline nf::Node* bombTapLayer(const Piece& cell) {
  nf::Node* placed = cell.layer(kPlacedLayer);
  if (placed && placed->activeSelf()) return placed;
  return cell.layer(kDefaultLayer);
}

// The cells the hex bomb is aimed at (empty when nothing is aimed or on the square board).
inline std::vector<Piece*> bombAim(const GamePlay& g) {
  std::vector<Piece*> out;
  if (const HexaGridManager* hex = g.hexBoard())
    for (const nf::Handle<Piece>& h : hex->bombAdjacents)
      if (Piece* p = h.get()) out.push_back(p);
  return out;
}

}  // namespace ninefold::inspect
