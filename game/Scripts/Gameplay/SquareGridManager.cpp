// The square board component. Every operation lets the rules of game/Rules change the board's
// state (`state_`), then shows the outcome on the cells: tag, placedBlockId, overlap box,
// counter text, and the animations the player sees. Nothing is read back from the cells.
#include "game/Scripts/Gameplay/SquareGridManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "game/Rules/ProgressKeys.h"
#include "game/Rules/SavedGame.h"
#include "game/Rules/SquareBomb.h"
#include "game/Rules/SquareFit.h"
#include "game/Rules/SquareTutorial.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/CellTemplates.h"
#include "game/Templates/Palette.h"
#include "game/Templates/ClearBurst.h"

namespace ninefold {
namespace {

// Awake, invoke, cancelInvoke and isInvoking have to use the very same string for one delayed
// step, so each key is spelled once here.
constexpr const char* kCallScoreReport = "ScoreAnimationCallBeforeDelay";
constexpr const char* kCallClearStep = "BlastBlocks";
constexpr const char* kCallTutorial = "Help2GenerateBlocks";
constexpr float kEmptyOutDuration = 0.2f;

nf::PreferenceStore* prefs() { return nf::Storage::current().prefs; }

}  // namespace

void SquareGridManager::Awake() {
  // A component that fails to claim the instance leaves here with none of its delayed calls
  // registered.
  if (!claimInstance()) return;
  registerCall(kCallScoreReport, [this] { ScoreAnimationCallBeforeDelay(); });
  registerCall(kCallClearStep, [this] { BlastBlocksStep2(); });
  registerCall(kCallTutorial, [this] { Help2GenerateBlocks(); });
}

void SquareGridManager::Start() {
  const UserProfile* profile = UserProfile::Instance();
  // A profile's daily flag wins over options_, which still holds its defaults when no board has
  // been built yet. What gets hidden is the bar's parent, and GenerateSquareGrid repeats this at
  // its end, so a bar assigned after Start is hidden with the next board.
  const bool daily = profile ? profile->isDaily : options_.isDaily;
  if (!daily) {
    if (nf::Image* bar = daily_progress.get(); bar && bar->node() && bar->node()->parent()) {
      bar->node()->parent()->setActive(false);
    }
  }
}

// ---- Construction -------------------------------------------------------------------------

void SquareGridManager::CreateSquareGrid(int row, int col) {
  // The options come from one of three places. With a profile nothing of options_ is reused; with
  // preferences alone the options of the last build stay and just BestScore and HelpShow are read
  // afresh; with neither, the last options are used unchanged. The saved grids are copied whatever
  // the mode, but GenerateSquareGrid looks at them only when isContinue is set.
  SquareBoardOptions o;
  if (const UserProfile* profile = UserProfile::Instance()) {
    o.isSudoku = profile->isSudoku;
    o.isDaily = profile->isDaily;
    o.isContinue = profile->isContinue;
    o.BestScore = profile->bestScore();
    o.HelpShow = profile->helpShow();
    rules::SavedGame saved = profile->savedGame();
    o.blockData = std::move(saved.grids.blocks);
    o.colorData = std::move(saved.grids.colors);
  } else if (const nf::PreferenceStore* p = prefs()) {
    o = options_;
    o.BestScore = p->getInt(ProgressKeys::BestScore.key, ProgressKeys::BestScore.defaultValue);
    o.HelpShow = p->getInt(ProgressKeys::HelpShow.key, ProgressKeys::HelpShow.defaultValue);
  } else {
    o = options_;
  }
  CreateSquareGrid(row, col, o);
}

void SquareGridManager::CreateSquareGrid(int row, int col, const SquareBoardOptions& options) {
  // The old board goes first, while options_ still describes it. The absent board that ResetGrid
  // leaves with the old mode is replaced by GenerateSquareGrid, which reads the new options_, so
  // these two assignments must stand between the calls.
  ResetGrid();
  options_ = options;
  u_id = 1;
  GenerateSquareGrid(row, col);
  // The cells were added under the same parent after the border, so it is moved to the end of the
  // siblings to be drawn over them.
  if (nf::Node* border = borderChild(-1)) border->setAsLastSibling();
}

void SquareGridManager::ResetGrid() {
  // The preview layers are switched off and their lists emptied before the cells that own them are
  // destroyed.
  ResetHovered(false);
  for (const nf::Handle<Piece>& h : listOfPieces) {
    if (Piece* p = h.get(); p && p->node()) p->node()->destroy();
  }
  // This second pass catches cells that stand in PiecesArray but not in listOfPieces;
  // destroyPending keeps a node from the first pass from being destroyed twice.
  for (auto& row : PiecesArray) {
    for (const nf::Handle<Piece>& h : row) {
      if (Piece* p = h.get(); p && p->node() && !p->node()->destroyPending()) p->node()->destroy();
    }
  }
  // Read before both lists are emptied, because it decides at the end whether OnGridReset is
  // raised. The first build of a board therefore raises nothing.
  const bool hadCells = !listOfPieces.empty() || !PiecesArray.empty();
  listOfPieces.clear();
  PiecesArray.clear();
  // Points of clears this board will no longer report are no longer owed.
  int unreported = score_count;
  // A clear's points sit either in the queue or, after its second step, in score_count, so the sum
  // counts none twice. With 40 owed, 18 in score_count and one queued line of 9, 27 go unreported
  // and 13 stay owed; the floor of 0 keeps the debt from turning negative.
  for (const PendingClear& c : pendingClears_) unreported += c.points;
  state_->owedPoints = std::max(0, state_->owedPoints - unreported);
  pendingClears_.clear();
  sq() = rules::absentSquareBoard({options_.isSudoku, options_.isDaily});
  // The delayed steps belong to the board just dropped. Left armed, the tutorial step would change
  // the next board and the report would fire with a batch of 0 points.
  cancelInvoke(kCallClearStep);
  cancelInvoke(kCallTutorial);
  cancelInvoke(kCallScoreReport);
  score_count = 0;
  if (hadCells) OnGridReset.raise();
}

void SquareGridManager::GenerateSquareGrid(int row, int col) {
  const rules::SquareMode mode{options_.isSudoku, options_.isDaily};
  const rules::UniformDraw source = draw ? draw : rules::drawFrom(nf::Random::shared());
  const int dailyProgress =
      prefs() ? prefs()->getInt(ProgressKeys::DailyProgress.key, ProgressKeys::DailyProgress.defaultValue) : 0;
  rules::SquareBoardBuild build;
  if (options_.isContinue) {
    // A continued game is read back by the same rule every save is read with.
    rules::SavedGame saved;
    saved.grids = {options_.blockData, options_.colorData};
    // The address of build goes along so that the restore also fills in randomList and
    // tutorialStarted, which the code after both branches reads.
    rules::GameState restored =
        rules::restoreGameState(saved, mode, dailyProgress, {row, col, options_.HelpShow, source, &build});
    // Of the restored state just the board and the daily meter are taken over; the other fields of
    // state_ keep what they had.
    sq() = std::move(*restored.square());
    state_->daily = restored.daily;
  } else {
    rules::SquareBoardSetup setup;
    setup.rows = row;
    setup.cols = col;
    setup.mode = mode;
    setup.BestScore = options_.BestScore;
    setup.HelpShow = options_.HelpShow;
    build = rules::CreateSquareGrid(setup, source);
    // The board is moved out of build here, so from now on it must be read through sq(); build is
    // still good for its randomList and tutorialStarted.
    sq() = std::move(build.board);
    state_->daily = rules::DailyProgressMeter::fromDailyProgress(dailyProgress);
  }
  // The tutorial step the board is built at; the offers and the board's steps move it on.
  state_->HelpShow = options_.HelpShow;
  // This refers to the stored board itself, so the places made invisible in the loop below change
  // what it shows too.
  const rules::SquareBoard& board = sq();

  if (!options_.isSudoku) {
    for (int i : {0, 1}) {
      if (nf::Node* sep = borderChild(i)) sep->setActive(false);
    }
  }
  // Hints may still be showing from a previous board, so all three are hidden first; the row hint
  // comes back further down if this build starts the tutorial.
  for (int i : {rules::kHintRowStep, rules::kHintColumnStep, rules::kHintGroupStep}) {
    if (nf::Node* hint = borderChild(i)) hint->setActive(false);
  }
  randomList = build.randomList;
  // The full size is needed before the loop, because InstantiateSquare writes its handle straight
  // into its row and column. A place whose cell could not be made keeps an empty handle, which
  // pieceAt returns as null.
  PiecesArray.assign(static_cast<size_t>(board.rows()), std::vector<nf::Handle<Piece>>(static_cast<size_t>(board.cols())));
  for (int r = 0; r < board.rows(); ++r) {
    for (int c = 0; c < board.cols(); ++c) {
      const int id = rules::squarePieceId(r, c, board.cols());
      const bool isLight =
          options_.isDaily && std::find(randomList.begin(), randomList.end(), id) != randomList.end();
      Piece* piece = InstantiateSquare(rules::squareCellPosition(r, c, board.rows(), board.cols()), r, c, isLight);
      if (piece) {
        // A new cell is painted from the rules' board at once, so a continued game's squares and
        // the counters appear through the same path as later changes.
        applyCell(*piece, board.at({r, c}));
      } else {
        sq().at({r, c}).isVisible = false;  // no cell here: the place takes no square
        sq().at({r, c}).overlapOn = false;
      }
    }
  }
  if (build.tutorialStarted) {
    if (nf::Node* hint = borderChild(rules::kHintRowStep)) hint->setActive(true);
  }
  const UserProfile* profile = UserProfile::Instance();
  if (!(profile ? profile->isDaily : options_.isDaily)) {
    if (nf::Image* bar = daily_progress.get(); bar && bar->node() && bar->node()->parent()) {
      bar->node()->parent()->setActive(false);
    }
  }
}

Piece* SquareGridManager::InstantiateSquare(nf::Vec2 position, int rowId, int colId, bool isLight) {
  // Without an authored parent the cells hang under this component's own node. When there is no
  // parent, or the template yields no node, null is returned before u_id moves on and before
  // either list is touched.
  nf::Node* parent = GridBoardParent.get() ? GridBoardParent.get() : node();
  if (!parent) return nullptr;
  nf::Node* cellNode = nf::Resources::instantiate(_squareTemplate, *parent);
  if (!cellNode) return nullptr;
  cellNode->localScale = {1, 1, 1};
  cellNode->anchoredPosition = position;
  for (const char* layer : {kDefaultLayer, kPlacedLayer, kHoveredLayer}) {
    if (nf::Node* l = cellNode->findChild(layer)) l->localScale = {1, 1, 1};
  }
  cellNode->setName(std::to_string(u_id));
  Piece* piece = cellNode->getComponent<Piece>();
  // A template that already carries a Piece keeps it; otherwise one is added.
  if (!piece) piece = cellNode->addComponent<Piece>();
  piece->pieceId = u_id;
  piece->bindLayers(kSquareHighlighter);
  piece->rowId = rowId;
  piece->colId = colId;
  // Outside sudoku the group is -1, which stands for no group. The shading below tests isSudoku
  // first and lightens the cells of even group numbers.
  piece->adjunctsGroupId = options_.isSudoku ? rules::GetAdjacentGroupID(rowId, colId) : -1;
  // The 3 x 3 groups read at a glance: alternate groups a shade lighter.
  if (options_.isSudoku && piece->adjunctsGroupId % 2 == 0) {
    if (nf::Node* def = piece->DefaultObject.get()) {
      if (auto* img = def->getComponent<nf::Image>()) img->color = board_look::kCellShaded;
    }
  }
  (void)isLight;  // the counter cells come with the rule build (applyCell shows their counters)
  PiecesArray[static_cast<size_t>(rowId)][static_cast<size_t>(colId)] = piece;
  listOfPieces.push_back(piece);
  ++u_id;
  return piece;
}

void SquareGridManager::applyCell(Piece& piece, const rules::SquareCell& cell) {
  const bool occupied = cell.state != rules::SquareCellState::Free;
  // isPlacedTag must be asked before setTag overwrites the tag: Fill runs when a cell turns from
  // not placed to occupied, and a repaint of a square already there skips it.
  if (cell.state == rules::SquareCellState::Occupied && !piece.isPlacedTag()) piece.Fill();
  piece.setTag(rules::squareCellTag(cell));
  piece.placedBlockId = cell.placedBlockId();
  piece.setOverlapOn(cell.overlapOn);
  if (cell.counterShown()) {
    piece.showCounter(cell.dailyCounter);
  } else {
    piece.hideCounter();
  }
  // The colour is repainted when it differs from what the piece recorded. For a free cell whose
  // index is outside 1 to 9, setColorBlock changes nothing.
  if (cell.grassCounts != piece.grassCounts) setColorBlock(&piece, cell.grassCounts);
  if (!occupied) {
    // A layer still being tweened is left alone, since UpdateBlock's fade hides it on completion;
    // hiding it here would cut the animation short. A cell in the Clearing state counts as
    // occupied and keeps its layer.
    if (nf::Node* placed = piece.PlacedObject.get(); placed && !nf::Tween::isTweening(placed)) placed->setActive(false);
  }
}

Piece* SquareGridManager::pieceAt(int row, int col) const {
  // Any coordinates may be passed: outside the grid the answer is null, as it is for a cell that
  // was never made or has been destroyed.
  if (row < 0 || col < 0 || row >= static_cast<int>(PiecesArray.size())) return nullptr;
  const auto& r = PiecesArray[static_cast<size_t>(row)];
  if (col >= static_cast<int>(r.size())) return nullptr;
  return r[static_cast<size_t>(col)].get();
}

Piece* SquareGridManager::pieceById(int pieceId) const {
  for (const nf::Handle<Piece>& h : listOfPieces) {
    if (Piece* p = h.get(); p && p->pieceId == pieceId) return p;
  }
  return nullptr;
}

bool SquareGridManager::setColorBlock(Piece* cell, int colorIndex) {
  return cell && cell->paintPlaced(colorIndex);
}

nf::Node* SquareGridManager::borderChild(int i) const {
  nf::Node* parent = GridBoardParent.get() ? GridBoardParent.get() : node();
  nf::Node* border = parent ? parent->findChild("Border") : nullptr;
  // A negative index asks for the border node itself, which CreateSquareGrid uses to reorder it.
  if (!border || i < 0) return border;
  return border->child(static_cast<size_t>(i));
}

// ---- Board data ---------------------------------------------------------------------------

void SquareGridManager::showBoard(const rules::SquareBoard& board) {
  // A board of another size is ignored, because the cells are built for the current one and are
  // not rebuilt here.
  if (board.rows() != sq().rows() || board.cols() != sq().cols()) return;
  // The old board is kept for comparison, so cells whose state did not change are not repainted.
  const rules::SquareBoard before = std::exchange(sq(), board);
  for (int r = 0; r < sq().rows(); ++r) {
    for (int c = 0; c < sq().cols(); ++c) {
      const rules::SquareCell& now = sq().at({r, c});
      if (Piece* piece = pieceAt(r, c); piece && !(now == before.at({r, c}))) applyCell(*piece, now);
    }
  }
}

std::shared_ptr<rules::GameState> SquareGridManager::ownState() {
  auto state = std::make_shared<rules::GameState>();
  state->board = rules::absentSquareBoard({});
  return state;
}

void SquareGridManager::bindState(std::shared_ptr<rules::GameState> state) {
  // Binding the state already in use changes nothing. Otherwise the board and the daily meter are
  // copied into the new state, while its HelpShow and owedPoints stay its own and from then on are
  // the ones this class reads.
  if (!state || state == state_) return;
  state->board = sq();
  state->daily = state_->daily;
  state_ = std::move(state);
}

void SquareGridManager::paintAll() {
  for (int r = 0; r < sq().rows(); ++r) {
    for (int c = 0; c < sq().cols(); ++c) {
      if (Piece* piece = pieceAt(r, c)) applyCell(*piece, sq().at({r, c}));
    }
  }
}

std::vector<rules::SquarePlace> SquareGridManager::placesOf(const PieceList& cells) const {
  std::vector<rules::SquarePlace> out;
  for (const nf::Handle<Piece>& h : cells) {
    const Piece* p = h.get();
    // A piece must be the one this board holds at its own row and column, so cells of a destroyed
    // or different board drop out. Duplicates are dropped as well and the first occurrence sets
    // the order.
    if (!p || pieceAt(p->rowId, p->colId) != p) continue;
    const rules::SquarePlace place{p->rowId, p->colId};
    if (std::find(out.begin(), out.end(), place) == out.end()) out.push_back(place);
  }
  return out;
}

// ---- Hover --------------------------------------------------------------------------------

nf::Routine SquareGridManager::CheckForHovering(PieceList hoveredPieces, nf::Sprite hoveringSprite,
                                                std::optional<nf::Color> previewColor) {
  co_await nf::Wait::endOfFrame();
  // The drag may have ended during the wait for the end of the frame. In that case the preview is
  // taken down instead of lit, so none is left behind after the block is let go.
  if (isDragging && !isDragging()) {
    ResetHovered(false);
    co_return;
  }
  // Cells may have been destroyed during the same wait.
  dropDeadCells(hoveredPieces);
  const std::vector<rules::SquarePlace> places = placesOf(hoveredPieces);
  if (!preHoverdObjs.empty()) {
    // The block still covers the same cells, so the lit preview stands and nothing is computed
    // again. The hovered cells are remembered below even when they complete no line, which lets
    // this exit work for them too.
    if (rules::sameCellSet(placesOf(preHoverdObjs), places)) co_return;
    ResetHovered(false);
  }
  for (rules::SquarePlace p : places) preHoverdObjs.push_back(pieceAt(p.row, p.col));

  const std::vector<rules::SquareLine> lines = rules::previewLines(sq(), places);
  for (rules::SquarePlace p : rules::previewCells(sq(), lines)) {
    Piece* piece = pieceAt(p.row, p.col);
    // Cells with an obstacle or a layer object, meaning either id is not -1, are left out of the
    // preview.
    if (!piece || piece->obstacleId != -1 || piece->layerObjectId != -1) continue;
    nf::Node* layer = piece->layer(kHoveredLayer);
    if (!layer) continue;
    if (auto* img = layer->getComponent<nf::Image>()) {
      // The preview layer is a rounded tile of its own; a plain rect over a rounded square
      // would poke out at the corners, so only a real sprite replaces it.
      if (!hoveringSprite.empty()) img->sprite = hoveringSprite;
      if (previewColor) img->color = previewColor->withAlpha(1.f);
    }
    layer->setActive(true);
    hoveredObjects.push_back(layer);
  }
}

void SquareGridManager::StartHovering(const PieceList& hoveredPieces, std::optional<nf::Color> previewColor) {
  startRoutine(CheckForHovering(hoveredPieces, {}, previewColor));
}

void SquareGridManager::ResetHovered(bool isPlaced) {
  // After a placement the lit layers stay on and are merely forgotten here; BlastBlocksStep2
  // switches off the hovered layer of each cell in the line it clears.
  if (!isPlaced) {
    for (const nf::Handle<nf::Node>& h : hoveredObjects) {
      if (nf::Node* n = h.get()) n->setActive(false);
    }
  }
  highlightLines.clear();
  hoveredObjects.clear();
  preHoverdObjs.clear();
}

// ---- Placement and clearing ---------------------------------------------------------------

void SquareGridManager::PlaceBlock(const PieceList& cells, int colorIndex) {
  for (const nf::Handle<Piece>& h : cells) {
    Piece* p = h.get();
    // Dead cells and cells that are not on this board are skipped, so the rules never receive a
    // place that the board does not show.
    if (!p || pieceAt(p->rowId, p->colId) != p) continue;
    rules::Drop(sq(), {p->rowId, p->colId}, colorIndex);
    if (nf::Node* placed = p->PlacedObject.get()) placed->setActive(true);
    setColorBlock(p, colorIndex);
    p->Drop();
    // This runs last so that tag, block id, overlap and counter end up as the rules' board has
    // them, after Drop has done its part on the piece.
    applyCell(*p, sq().at({p->rowId, p->colId}));
  }
}

bool SquareGridManager::CheckForPlacedSquare(const PieceList& placedPieces) {
  // The lines are looked for in the rules' board, so PlaceBlock has to run first. A true result
  // means the clears have begun; the squares go in the delayed second step.
  const std::vector<rules::SquarePlace> places = placesOf(placedPieces);
  std::vector<rules::SquareLine> lines = rules::findCompletedLines(sq(), places);
  if (lines.empty()) return false;
  OnMakeBlast(lines);
  return true;
}

void SquareGridManager::OnMakeBlast(const std::vector<rules::SquareLine>& filledStraightRow) {
  // Step 1 of every line in this frame, one after the other: a later line sees the cells an
  // earlier one released.
  for (size_t i = 0; i < filledStraightRow.size(); ++i) {
    const rules::SquareLine& line = filledStraightRow[i];
    OnLineDestroySound.raise();
    const int points = rules::releaseLines(sq(), std::span<const rules::SquareLine>(&line, 1));
    for (rules::SquarePlace p : line.cells) {
      // Both sides must agree: the rules have moved the cell to Clearing and the piece still
      // carries the placed tag.
      if (Piece* piece = pieceAt(p.row, p.col); piece && sq().at(p).state == rules::SquareCellState::Clearing &&
                                                piece->isPlacedTag()) {
        piece->Release();
      }
    }
    // The line's points are owed from here, so that a save made before they reach the score
    // already counts them (the board is saved cleared).
    state_->owedPoints += points;
    // Just the last line of the batch carries the flag. A drop that completes a row and a column
    // queues false, then true, so OnClearFinished is raised once, after the second of them.
    pendingClears_.push_back({line, points, i + 1 == filledStraightRow.size()});
    // BlastBlocksStep2 takes one entry off the queue per call, so each queued line needs a call of
    // its own.
    invoke(kCallClearStep, rules::kClearStepDelay);
  }
  const int helpShow = currentHelpShow();
  if (rules::tutorialAdvanceDue(helpShow, options_.isSudoku)) {
    // One advance per burst of clears: two clears within the second must not skip a step.
    cancelInvoke(kCallTutorial);
    invoke(kCallTutorial, rules::kTutorialAdvanceDelay);
  }
}

bool SquareGridManager::tutorialStepDue() const { return isInvoking(kCallTutorial); }

void SquareGridManager::BlastBlocksStep2() {
  // With nothing queued there is no line to finish.
  if (pendingClears_.empty()) return;
  const PendingClear pending = std::move(pendingClears_.front());
  pendingClears_.pop_front();
  // The bar may have moved since the last clear, so its fill is read back before the rule advances
  // the meter from it.
  syncMeter();
  const rules::ClearOutcome out =
      rules::clearLines(sq(), std::span<const rules::SquareLine>(&pending.line, 1), state_->daily);
  if (out.hideDailyProgressBar) {
    if (nf::Image* bar = daily_progress.get(); bar && bar->node()) bar->node()->setActive(false);
  }
  for (rules::SquarePlace p : out.cleared) {
    Piece* piece = pieceAt(p.row, p.col);
    if (!piece) continue;
    // Taken before Clear touches the piece, because the block id tells whether a square was there
    // to burst. A cell that was already empty gets no pop.
    const bool hadSquare = piece->placedBlockId != -1;
    piece->Clear(false);
    piece->setTag(kFreeTag);
    piece->setOverlapOn(sq().at(p).overlapOn);
    piece->hideCounter();
    if (hadSquare) UpdateBlock(piece);
  }
  for (const rules::CounterChange& change : out.counters) {
    Piece* piece = pieceAt(change.place.row, change.place.col);
    if (!piece) continue;
    if (change.counter > 0) {
      piece->showCounter(change.counter);
    } else {
      piece->hideCounter();
    }
  }
  // The whole line is walked here, not just the cells the rule reports as cleared, because the
  // preview may have lit any of them.
  for (rules::SquarePlace p : pending.line.cells) {
    if (Piece* piece = pieceAt(p.row, p.col)) piece->showLayer(kHoveredLayer, false);
  }
  advanceDaily(out.DailyProgress);
  // OnMakeBlast already added these points to owedPoints, so here they just join the batch to be
  // reported.
  addScore(pending.points);
  if (pending.lastOfBatch) OnClearFinished.raise();
}

SquareGridManager::SettledBoard SquareGridManager::settledBoard() const {
  // The queued second steps are played through on copies, oldest first, with one meter carried
  // from clear to clear. The live board, the meter and the bar stay as they are, and the last
  // progress value produced is the one returned.
  SettledBoard settled{sq(), std::nullopt};
  rules::DailyProgressMeter meter = state_->daily;
  if (const nf::Image* bar = daily_progress.get()) meter.fill = bar->fillAmount;
  for (const PendingClear& pending : pendingClears_) {
    const rules::ClearOutcome out =
        rules::clearLines(settled.board, std::span<const rules::SquareLine>(&pending.line, 1), meter);
    if (out.DailyProgress) settled.DailyProgress = out.DailyProgress;
  }
  return settled;
}

void SquareGridManager::syncMeter() {
  if (const nf::Image* bar = daily_progress.get()) state_->daily.fill = bar->fillAmount;
}

void SquareGridManager::advanceDaily(const std::optional<int>& dailyProgress) {
  // No value means the clear did not move the meter, so neither the bar nor the stored progress is
  // written.
  if (!dailyProgress) return;
  // The rule has already advanced the fill in state_; the bar follows it, which also keeps the
  // next syncMeter from reading back an old value.
  if (nf::Image* bar = daily_progress.get()) bar->setFillAmount(state_->daily.fill);
  // Written here too: the save after a blast carries no progress, and a grid alone is not saved.
  if (UserProfile* profile = UserProfile::Instance()) {
    profile->setDailyProgress(*dailyProgress);
  } else if (nf::PreferenceStore* p = prefs()) {
    p->setInt(ProgressKeys::DailyProgress.key, *dailyProgress);
  }
}

void SquareGridManager::UpdateBlock(Piece* cell) {
  nf::Node* placed = cell ? cell->PlacedObject.get() : nullptr;
  nf::Image* img = cell ? cell->placedImage() : nullptr;
  if (!placed || !img) return;
  burstAt(cell);
  // The tween outlives this call and the cell may be destroyed meanwhile, so its callbacks hold
  // handles and check them instead of keeping raw pointers.
  nf::Handle<Piece> hc(cell);
  nf::Handle<nf::Node> hp(placed);
  nf::Handle<nf::Image> hi(img);
  // A short pop: the square swells a touch, then shrinks away and fades while its sparks fly.
  // The tween runs on the layer node, so a square dropped here meanwhile (Drop) stops it.
  img->borderWidth = kPlacedRestingBorder;
  nf::Tween::scale(placed, 0.3f, kEmptyOutDuration).setEase(nf::Ease::InBack);
  nf::Tween::alpha(nf::Handle<nf::Tracked>(placed), [hi] { return hi ? hi->color : nf::Color{}; },
                   [hi](nf::Color c) {
                     if (nf::Image* i = hi.get()) i->color = c;
                   },
                   0.f, kEmptyOutDuration)
      .setEase(nf::Ease::InQuad)
      .onComplete([hc, hp, hi] {
        nf::Image* i = hi.get();
        nf::Node* n = hp.get();
        if (!i || !n) return;
        // Border, opacity and scale go back to their resting values, because the same layer is
        // used again for the next square.
        i->borderWidth = kPlacedRestingBorder;
        i->color.a = 1.f;
        n->localScale = {1, 1, 1};
        // A square dropped here while this one faded keeps the layer.
        if (const Piece* p = hc.get(); p && p->placedBlockId == -1) n->setActive(false);
      });
}

void SquareGridManager::burstAt(Piece* cell) {
  nf::Node* parent = GridBoardParent.get() ? GridBoardParent.get() : node();
  nf::Node* cellNode = cell ? cell->node() : nullptr;
  if (!parent || !cellNode) return;
  spawnClearBurst(*parent, *cell, {7, 180, 520, 9, 60, 100, nf::ParticleShape::RoundedSquare});
}

void SquareGridManager::addScore(int points) {
  // The batch the next report shows; its points are already owed in the game state.
  score_count += points;
  // Each addition restarts the delay, so clears that follow closely share one report. Points of 18
  // and then 9 within the delay are raised once, as 27.
  cancelInvoke(kCallScoreReport);
  invoke(kCallScoreReport, rules::kScoreReportDelay);
}

void SquareGridManager::ScoreAnimationCallBeforeDelay() {
  const int points = score_count;
  // Emptied before the signal is raised, so points that a listener adds during it start a new
  // batch and a ResetGrid called from it does not count these again.
  score_count = 0;
  OnScoreReport.raise(points);
}

bool SquareGridManager::CheckForMultipleRowPices(const PieceManager& block) const {
  return CheckForMultipleRowPices(block.piceseDetails);
}

bool SquareGridManager::CheckForMultipleRowPices(const std::vector<PieceAlignment>& shape) const {
  return rules::CheckForMultipleRowPices(sq(), shape);
}

// ---- Bomb ---------------------------------------------------------------------------------

nf::Routine SquareGridManager::MegaBlast(nf::Handle<Piece> cell) {
  const Piece* target = cell.get();
  if (!target) co_return;
  // The place is copied before the wait, so the blast still goes off there if the target cell dies
  // in the meantime.
  const rules::SquarePlace place{target->rowId, target->colId};
  // Step 1: the burst at the target.
  nf::Node* parent = GridBoardParent.get() ? GridBoardParent.get() : node();
  // A missing effect template just skips the burst; the blast itself still follows.
  if (parent && nf::Resources::hasTemplate(mega_blast_particle)) {
    if (nf::Node* fx = nf::Resources::instantiate(mega_blast_particle, *parent)) {
      if (const Piece* t = cell.get(); t && t->node()) fx->anchoredPosition = t->node()->anchoredPosition;
      fx->positionZ = 0;
      fx->setAsLastSibling();
      fx->setActive(true);
    }
  }
  co_await nf::Wait::seconds(rules::kMegaBlastStepDelay);
  // Step 2: release and clear the area in one go.
  syncMeter();
  const rules::BlastOutcome out = rules::MegaBlast(sq(), place, state_->daily);
  for (rules::SquarePlace p : out.cleared) {
    Piece* piece = pieceAt(p.row, p.col);
    if (!piece) continue;
    piece->Clear(false);
    piece->setTag(kFreeTag);
    piece->setOverlapOn(true);
    piece->hideCounter();
    // Unlike in BlastBlocksStep2, each cleared cell goes through UpdateBlock without first asking
    // whether it held a square.
    UpdateBlock(piece);
  }
  for (const rules::CounterChange& change : out.counters) {
    if (Piece* piece = pieceAt(change.place.row, change.place.col)) {
      if (change.counter > 0) {
        piece->showCounter(change.counter);
      } else {
        piece->hideCounter();
      }
    }
  }
  advanceDaily(out.DailyProgress);
  // The bomb releases and clears in one step, so its points become owed and join the report batch
  // together; a line clear does these at two separate moments.
  state_->owedPoints += out.points;
  addScore(out.points);
  OnClearFinished.raise();
}

void SquareGridManager::StartMegaBlast(Piece* cell) { startRoutine(MegaBlast(nf::Handle<Piece>(cell))); }

// ---- Tutorial -----------------------------------------------------------------------------

void SquareGridManager::Help2GenerateBlocks() {
  const int helpShow = currentHelpShow();
  const rules::TutorialStep step = rules::Help2GenerateBlocks(helpShow, options_.isSudoku, sq().rows(), sq().cols());
  applyTutorial(step);
  // A negative hint index means there is nothing to hide or show in this step.
  if (step.hintHide >= 0) {
    if (nf::Node* hint = borderChild(step.hintHide)) hint->setActive(false);
  }
  if (step.hintShow >= 0) {
    if (nf::Node* hint = borderChild(step.hintShow)) hint->setActive(true);
  }
  // Stored when the step really moves on. The value goes to the profile or else to the
  // preferences, and also to options_, which a later build without either of them starts from, and
  // to state_, which currentHelpShow reads.
  if (step.HelpShow != helpShow) {
    if (UserProfile* profile = UserProfile::Instance()) {
      profile->setHelpShow(step.HelpShow);
    } else if (nf::PreferenceStore* p = prefs()) {
      p->setInt(ProgressKeys::HelpShow.key, step.HelpShow);
    }
    options_.HelpShow = step.HelpShow;
    state_->HelpShow = step.HelpShow;
  }
}

int SquareGridManager::currentHelpShow() const { return state_->HelpShow; }

void SquareGridManager::applyTutorial(const rules::TutorialStep& step) {
  // A tutorial step can change cells anywhere on the board, so the whole board is repainted after
  // it.
  rules::applyTutorialStep(sq(), step);
  paintAll();
}

}  // namespace ninefold
