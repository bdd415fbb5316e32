// The hex board of the game screen: builds the 61 cells on the axial array, previews the lines a
// held block would complete, finds and clears the lines a drop completes (two steps, one report
// per line), answers the move check's fit test, and aims and fires the hex bomb. The board's
// state is one `HexBoard` kept here: the rules of game/Rules (HexBoard, HexLines, HexFit, HexBomb)
// change it, and the cells are painted from it and animate what changed.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/Rules/GameState.h"
#include "game/Rules/HexBomb.h"
#include "game/Rules/HexLines.h"
#include "game/Scripts/Gameplay/Piece.h"
#include "game/Scripts/Gameplay/PieceManager.h"

namespace ninefold {

class HexaGridManager : public nf::SingleInstance<HexaGridManager> {
 public:
  // ---- Authored (the "HexBoard" template sets them) ----
  std::string _hexTemplate = "HexCell";  // template of one cell
  nf::Handle<nf::Node> GridBoardParent;   // parent of the cells
  // The blocks offered on this board; the session takes this list as its `currentBlocks`.
  std::vector<std::function<std::unique_ptr<nf::Node>()>> hexBlocks;
  int32_t width = 100;
  int32_t height = 90;
  bool isHorizontal = true;
  // Row pitch and sideways shift of odd rows. Building a horizontal board derives both from
  // `width` (a regular lattice: shift width / 2, pitch width x sqrt(3) / 2).
  float XOffset = 70.75f;
  float YOffset = 42.5f;

  // ---- Board state ----
  std::vector<std::vector<nf::Handle<Piece>>> PiecesArray;  // [row][col], axial; empty places null
  int32_t u_id = 1;
  PieceList preHoverdObjs;
  std::vector<nf::Handle<nf::Node>> hoveredObjects;  // "img_Hovered" layers the preview lit
  PieceList bombAdjacents;                            // the aimed bomb area
  // Every cell of the current board in creation order (the session's `listOfPieces` is a copy;
  // both are emptied when the board is rebuilt).
  PieceList listOfPieces;

  // ---- Hooks to the session (the board works without one) ----
  // The points of one cleared line (or bomb row), 0.035 s after the drop: GamePlay connects its
  // `ScoreAnimation(points)` here. Lines are reported one by one, never summed.
  nf::Signal<int> OnScoreReport;
  // After the second step of the last line of a drop (or bomb) has run.
  nf::Signal<> OnClearFinished;
  // After the cells of the previous board were destroyed (ResetGrid, or the start of a rebuild).
  nf::Signal<> OnGridReset;
  // The session's `isDragging`; unset reads true.
  std::function<bool()> isDragging;

  // ---- Lifecycle ----
  void Awake() override;

  // ---- Construction ----
  // The board for the profile's `row`: an odd number from 5 to 11, else 9 (with a warning).
  void CreateHexGrid();
  // A board of `grid` rows; a board built before is destroyed first.
  void CreateHexGrid(int grid);
  // Destroys every cell node, empties PiecesArray, listOfPieces and the preview and aim lists,
  // cancels clears still waiting for their second step, and raises OnGridReset.
  void ResetGrid();
  int boardSize() const { return size_; }
  Piece* pieceAt(int row, int col) const;  // axial indices; null on empty places
  Piece* pieceById(int pieceId) const;
  // A cell of this board (and still alive).
  bool owns(const Piece* cell) const;

  // ---- Hover (line preview) ----
  // The routine the drag-and-drop starts when the held block fits over `hoveredPieces`: at the
  // end of the frame it lights "img_Hovered" on every cell of each line the block would
  // complete, in `previewColor` (the held block's colour; unset keeps the fit look).
  // `hoveringSprite` is not used on this board. Prefer StartHovering, which runs the routine
  // as the board's own so it ends with the board.
  nf::Routine CheckForHovering(PieceList hoveredPieces, nf::Sprite hoveringSprite = {},
                               std::optional<nf::Color> previewColor = std::nullopt);
  void StartHovering(const PieceList& hoveredPieces, std::optional<nf::Color> previewColor = std::nullopt);
  void ResetHovered(bool isPlaced);

  // ---- Placement, clearing and the move check ----
  // Drop of a block's squares: paints each cell with `colorIndex` (1..9 -> grassCounts and the
  // palette colour; anything else keeps the layer's colour) and applies Drop.
  void PlaceBlock(const PieceList& cells, int colorIndex);
  // The cells can still take a block of `squares` unit hexes: that many distinct live cells of
  // this board, none occupied or hidden.
  bool canDropOn(const PieceList& cells, int squares) const;
  // After a drop: finds the completed lines and starts their clears. `isHelpLevel` is not used.
  void CheckForPlacedHex(const PieceList& placedPieces, bool isHelpLevel = false);
  // The block's shape fits somewhere on the board as it now is.
  bool CheckForMultipleRowPices(const PieceManager& block) const;
  bool CheckForMultipleRowPices(const std::vector<PieceAlignment>& shape) const;

  // ---- Bomb ----
  // Aims at a cell: lights "img_HoveringEffect" on its area (replacing an earlier aim).
  void OnBombPowerHovereing(Piece* targetPiece);
  // Takes the aim down.
  void DisbleBombHovering();
  // Clears the occupied cells of the aimed area, one group per board row, each reporting its
  // own points; does nothing without an aim.
  void OnBombPowerBlast();
  // The cell the bomb is aimed at, or null.
  Piece* bombTarget() const;

  // ---- The board's state ----
  // The board as it stands (with no cells built, every place is hidden: it takes nothing).
  const HexBoard& boardData() const { return hx(); }
  // Replaces the board's state and paints the cells that changed: a position laid out at once
  // (tests set boards up with it).
  void showBoard(const HexBoard& board);
  // Shows the board of a session's state from now on (what this board shows so far goes into
  // it); a board without a session keeps a state of its own.
  void bindState(std::shared_ptr<rules::GameState> state);
  bool clearPending() const { return !pendingClears_.empty(); }

 private:
  void InstantiateHex(nf::Vec2 position, int rowId, int colID);
  nf::Vec2 cellPosition(HexAxial place) const;
  void OnMakeBlast(std::vector<HexLine> filledStraightRow);
  void BlastBlocksStep2();
  std::vector<HexAxial> placesOf(const PieceList& cells) const;
  Piece* pieceAt(HexAxial p) const { return pieceAt(p.row, p.col); }
  void showHover(HexAxial p, bool show, std::optional<nf::Color> previewColor = std::nullopt);
  void showAim(HexAxial p, bool show);
  void syncHoverLists();
  void burstAt(Piece* cell, bool big);

  int size_ = kHexDefaultBoardSize;
  // The board of the state. Should the session's state have turned to the other kind of board,
  // this board goes back to a state of its own rather than show a board it cannot.
  HexBoard& hx() const {
    if (auto* b = std::get_if<HexBoard>(&state_->board)) return *b;
    state_ = ownState();
    return std::get<HexBoard>(state_->board);
  }
  static std::shared_ptr<rules::GameState> ownState();
  // The truth of the board; the cells show it.
  mutable std::shared_ptr<rules::GameState> state_ = ownState();
  HexHoverState hover_;
  HexBombAim aim_;
  struct PendingClear {
    HexLineClear clear;
    bool lastOfBatch = false;
  };
  std::deque<PendingClear> pendingClears_;
};

}  // namespace ninefold
