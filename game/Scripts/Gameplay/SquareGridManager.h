// The square board of the game screen: builds the 9 x 9 cells (identities, 3 x 3 groups, daily
// counter cells, a continued game's squares, the tutorial's first step), previews the lines a
// held block would complete, finds and clears the lines a drop completes in two steps with
// their points batched into one report, fires the bomb blast, and walks the tutorial on. The
// board's state is one `rules::SquareBoard` kept here: the rules of game/Rules (SquareBoard,
// SquareLines, SquareBomb, SquareTutorial) change it, and the cells (`Piece`) are painted from
// it and animate what changed.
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
#include "game/Rules/SquareConstruction.h"
#include "game/Rules/SquareLines.h"
#include "game/Scripts/Gameplay/GridPiecesRow.h"
#include "game/Scripts/Gameplay/Piece.h"
#include "game/Scripts/Gameplay/PieceManager.h"

namespace nf {
class Image;
}

namespace ninefold {

// What a board is built for. `CreateSquareGrid(row, col)` reads it from `UserProfile` (and its
// preferences) when a profile exists; tests hand it in directly.
struct SquareBoardOptions {
  bool isSudoku = false;
  bool isDaily = false;
  bool isContinue = false;
  int BestScore = 0;  // "BestScore": bound of new daily counters
  int HelpShow = 3;   // "HelpShow" when the board is built; 0 applies the tutorial's first step
  // The saved grids of the mode (read only when continuing).
  rules::BoardGrid blockData{};
  rules::BoardGrid colorData{};
};

class SquareGridManager : public nf::SingleInstance<SquareGridManager> {
 public:
  // ---- Authored (the board template sets them) ----
  std::string _squareTemplate = "SquareCell";            // template of one cell
  nf::Handle<nf::Node> GridBoardParent;                   // parent of the cells; holds "Border"
  // The daily challenge's progress bar (fill 0..1); the game screen points it at its own bar.
  // Its parent is the bar's frame, hidden in a normal game. May stay unset (tests).
  nf::Handle<nf::Image> daily_progress;
  std::string mega_blast_particle = "mega_blast_particle";  // effect template of the bomb

  // ---- Board state ----
  std::vector<std::vector<nf::Handle<Piece>>> PiecesArray;  // [row][col]
  std::vector<int> randomList;
  int u_id = 1;
  PieceList preHoverdObjs;
  std::vector<nf::Handle<nf::Node>> hoveredObjects;
  std::vector<nf::Handle<nf::Node>> highlightLines;
  int score_count = 0;
  // Every cell of the current board in creation order (the session's `listOfPieces` reads this
  // one; the board keeps it free of dead cells across rebuilds).
  PieceList listOfPieces;

  // ---- Hooks to the session (the board works without one) ----
  // Points of the clears and bombs of one batch, 0.3 s after the batch's last clear:
  // GamePlay connects its `ScoreAnimation(points)` here.
  nf::Signal<int> OnScoreReport;
  // Once per line cleared, in the first step: the session plays `Sound_Block_Destroy`.
  nf::Signal<> OnLineDestroySound;
  // After the second step of a drop's (or a bomb's) clear has run, with every counter and the
  // "DailyProgress" preference written: the session saves the board again here, so a saved
  // game never holds counters that were already paid out.
  nf::Signal<> OnClearFinished;
  // After the cells of the previous board were destroyed (ResetGrid, or the start of a
  // rebuild): the session empties the lists that held them (contacts, fit set).
  nf::Signal<> OnGridReset;
  // The session's `isDragging`; unset reads true.
  std::function<bool()> isDragging;
  // The uniform draw of the counter cells and their values; unset draws from nf::Random::shared()
  // (tests script it).
  rules::UniformDraw draw;

  // ---- Lifecycle ----
  void Awake() override;
  void Start() override;

  // ---- Construction ----
  // Builds the board for the profile's game (see SquareBoardOptions). A board built before is
  // destroyed first (ResetGrid), so no list ever holds a dead cell.
  void CreateSquareGrid(int row, int col);
  void CreateSquareGrid(int row, int col, const SquareBoardOptions& options);
  // Destroys every cell node, empties PiecesArray, listOfPieces and the preview lists, cancels
  // pending clears and score reports, and raises OnGridReset.
  void ResetGrid();
  const SquareBoardOptions& options() const { return options_; }
  Piece* pieceAt(int row, int col) const;
  Piece* pieceById(int pieceId) const;
  // `setColorBlock(cell, colorIndex)`: paints the placed layer with palette colour 1..9 and
  // records it in grassCounts; any other index changes nothing.
  static bool setColorBlock(Piece* cell, int colorIndex);
  static int GetAdjacentGroupID(int row, int col) { return rules::GetAdjacentGroupID(row, col); }

  // ---- Hover (line preview) ----
  // The routine the drag-and-drop starts when the held block fits over `hoveredPieces`: at the
  // end of the frame it lights, in `previewColor`, every placed cell of each line the block
  // would complete. An empty sprite keeps the preview layer's own rounded look.
  // Without a colour the layer keeps its authored one. Prefer StartHovering: a routine the
  // caller starts on its own component outlives the board if the board goes first.
  nf::Routine CheckForHovering(PieceList hoveredPieces, nf::Sprite hoveringSprite = {},
                               std::optional<nf::Color> previewColor = std::nullopt);
  // Starts CheckForHovering as this board's own routine (it dies with the board).
  void StartHovering(const PieceList& hoveredPieces, std::optional<nf::Color> previewColor = std::nullopt);
  void ResetHovered(bool isPlaced);
  // Whether the tutorial's next step is still to be laid out (it comes a second after a clear).
  bool tutorialStepDue() const;

  // ---- Placement, clearing and the move check ----
  // Drop of a block's squares: paints each cell with `colorIndex` (1..9 -> grassCounts and the
  // palette colour, opaque; anything else keeps the layer's colour) and applies Drop.
  void PlaceBlock(const PieceList& cells, int colorIndex);
  // After a drop: finds the completed lines (rows, columns, groups with isSudoku), starts their
  // clears and returns true; false when none was found.
  bool CheckForPlacedSquare(const PieceList& placedPieces);
  // The block's shape fits somewhere on the board as it now is.
  bool CheckForMultipleRowPices(const PieceManager& block) const;
  bool CheckForMultipleRowPices(const std::vector<PieceAlignment>& shape) const;

  // ---- Bomb and tutorial ----
  // The 13-cell blast around `cell`; the caller starts the routine (StartMegaBlast does it as
  // the board's own).
  nf::Routine MegaBlast(nf::Handle<Piece> cell);
  void StartMegaBlast(Piece* cell);
  // The next tutorial step (reached through its delayed call 1 s after a clear).
  void Help2GenerateBlocks();
  // "Border" child i (hint overlays 2..4), or null.
  nf::Node* borderChild(int i) const;

  // ---- The board's state ----
  // The board as it stands (with no cells built, every place is absent: it takes no square).
  const rules::SquareBoard& boardData() const { return sq(); }
  // Replaces the board's state and paints the cells that changed: a position laid out at once
  // (tests set boards up with it).
  void showBoard(const rules::SquareBoard& board);
  // Shows the board of a session's state from now on (what this board shows so far goes into
  // it); a board without a session keeps a state of its own.
  void bindState(std::shared_ptr<rules::GameState> state);
  // The daily progress meter the next counter advances (from the bar, else "DailyProgress").
  float dailyProgressFill() const { return state_->daily.fill; }
  bool clearPending() const { return !pendingClears_.empty(); }
  // The board and "DailyProgress" as they will stand once every clear under way has had its
  // second step (counters lowered, the meter advanced). A save made between the two steps
  // holds these, as a normal game's save holds the points still on their way, so a kill in
  // between neither loses a counter step nor pays it twice.
  struct SettledBoard {
    rules::SquareBoard board;
    std::optional<int> DailyProgress;  // set when a pending clear moves the meter
  };
  SettledBoard settledBoard() const;

 private:
  void GenerateSquareGrid(int row, int col);
  Piece* InstantiateSquare(nf::Vec2 position, int rowId, int colId, bool isLight);
  void applyCell(Piece& piece, const rules::SquareCell& cell);
  void applyTutorial(const rules::TutorialStep& step);
  void OnMakeBlast(const std::vector<rules::SquareLine>& filledStraightRow);
  void BlastBlocksStep2();
  void UpdateBlock(Piece* cell);
  void ScoreAnimationCallBeforeDelay();
  void addScore(int points);
  void advanceDaily(const std::optional<int>& dailyProgress);
  void syncMeter();
  int currentHelpShow() const;
  void burstAt(Piece* cell);
  std::vector<rules::SquarePlace> placesOf(const PieceList& cells) const;

  void paintAll();
  // The board of the state. Should the session's state have turned to the other kind of board,
  // this board goes back to a state of its own rather than show a board it cannot.
  rules::SquareBoard& sq() const {
    if (auto* b = std::get_if<rules::SquareBoard>(&state_->board)) return *b;
    state_ = ownState();
    return std::get<rules::SquareBoard>(state_->board);
  }
  static std::shared_ptr<rules::GameState> ownState();

  SquareBoardOptions options_;
  // The truth of the board (and of the daily meter the counters advance); the cells show it.
  mutable std::shared_ptr<rules::GameState> state_ = ownState();
  // Lines waiting for their second step, oldest first; each entry is one line.
  struct PendingClear {
    rules::SquareLine line;
    int points = 0;  // counted by the first step
    bool lastOfBatch = false;
  };
  std::deque<PendingClear> pendingClears_;
};

}  // namespace ninefold
