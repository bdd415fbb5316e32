// The hex board component. Every operation lets the hex rules change the board's state
// (`state_`), then shows the outcome on the cells: tag, placedBlockId, overlap box and the layers
// the player sees. Nothing is read back from the cells. The second step of a clear is a delayed
// call of this component, so it goes with the board: a board destroyed or rebuilt within the
// 0.035 s never has a stale step run on it.
#include "game/Scripts/Gameplay/HexaGridManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "game/Rules/HexFit.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/CellTemplates.h"
#include "game/Templates/HexBlockNodes.h"
#include "game/Templates/HexCellTemplates.h"
#include "game/Templates/Palette.h"
#include "game/Templates/ClearBurst.h"

namespace ninefold {
namespace {

// One name serves the registration in Awake, the invoke in OnMakeBlast and the cancel in
// ResetGrid, so the three must stay the same.
constexpr const char* kCallClearStep = "BlastBlocks";

bool contains(const std::vector<HexAxial>& v, HexAxial p) { return std::find(v.begin(), v.end(), p) != v.end(); }

// A node waiting to be destroyed counts as gone already, so a cell of a grid just reset is not
// found or used again before its node disappears.
bool alive(const Piece* p) { return p && p->node() && !p->node()->destroyPending(); }

// Shows one cell's state on its node.
void paintCell(Piece& piece, const HexCell& cell) {
  // The old tag is tested here, before the next line replaces it, so Fill is skipped for a cell
  // that already carries the placed tag.
  if (cell.state == HexCellState::Occupied && !piece.isPlacedTag()) piece.Fill();
  piece.setTag(hexCellTag(cell.state));
  piece.placedBlockId = hexPlacedBlockId(cell.state);
  piece.setOverlapOn(hexOverlapBoxOn(cell.state));
  // This step can only hide the placed layer. A state that shows the layer leaves it as it is.
  if (!hexPlacedLayerShown(cell.state)) piece.showLayer(kPlacedLayer, false);
  if (cell.grassCounts != piece.grassCounts) piece.paintPlaced(cell.grassCounts);
  piece.isVisible = cell.isVisible;
  piece.obstacleId = cell.obstacleId;
}

}  // namespace

void HexaGridManager::Awake() {
  // An instance that fails to claim its place stops here, with no clear step registered and no
  // block builders added.
  if (!claimInstance()) return;
  registerCall(kCallClearStep, [this] { BlastBlocksStep2(); });
  if (hexBlocks.empty()) {
    // The index is captured by value, so each builder keeps its own template number after the loop
    // has moved on.
    for (int i = 0; i < hexBlockTemplateCount(); ++i) hexBlocks.push_back([i] { return buildHexBlockNode(i); });
  }
}

// ---- Construction -------------------------------------------------------------------------

void HexaGridManager::CreateHexGrid() {
  const UserProfile* profile = UserProfile::Instance();
  // The size from the profile is passed on unchecked; the overload below validates it and falls
  // back with a warning if needed.
  const int row = profile ? profile->row : kHexDefaultBoardSize;
  if (isHorizontal) {
    width = static_cast<int32_t>(kHexDefaultCellWidth);
    height = 100;
  }
  CreateHexGrid(row);
}

void HexaGridManager::CreateHexGrid(int grid) {
  const HexBoardSizeChoice choice = validateHexBoardSize(grid);
  if (choice.fellBack) nf::Log::warning("HexaGridManager <><> " + hexBoardSizeWarning(grid));
  // The old grid is taken down before size_ and the cell array change, because hiding its hover
  // and aim layers still looks cells up through that array.
  ResetGrid();
  size_ = choice.size;
  // The lattice is regular whatever was authored: odd rows shift by half a cell, rows sit
  // sqrt(3) / 2 of a cell apart, so the three line directions are straight.
  const float pitch = static_cast<float>(isHorizontal ? width : height);
  YOffset = pitch * 0.5f;
  XOffset = pitch * kHexRowPitchFactor;
  u_id = 1;
  // The array is a full square of empty handles. Places outside the creation order stay null,
  // which pieceAt reports as no cell. It must be sized before InstantiateHex, which writes by
  // index without a range check.
  PiecesArray.assign(static_cast<size_t>(size_), std::vector<nf::Handle<Piece>>(static_cast<size_t>(size_)));
  hx() = HexBoard(size_);
  for (HexAxial p : hx().creationOrder()) {
    InstantiateHex(cellPosition(p), p.row, p.col);
    // InstantiateHex returns nothing, so a missing parent or template shows up only as a place
    // that is still empty in the array.
    if (!pieceAt(p)) {
      // No cell here: the place takes nothing.
      hx().at(p)->state = HexCellState::Hidden;
      hx().at(p)->isVisible = false;
    }
  }
}

nf::Vec2 HexaGridManager::cellPosition(HexAxial place) const {
  const float pitch = static_cast<float>(isHorizontal ? width : height);
  const nf::Vec2 p = hexCellPosition(place, pitch, size_);
  // The vertical layout turns the lattice a quarter: rows become columns of cells.
  return isHorizontal ? p : nf::Vec2{p.y, p.x};
}

void HexaGridManager::InstantiateHex(nf::Vec2 position, int rowId, int colID) {
  nf::Node* parent = GridBoardParent.get() ? GridBoardParent.get() : node();
  if (!parent) return;
  nf::Node* cellNode = nf::Resources::instantiate(_hexTemplate, *parent);
  if (!cellNode) {
    nf::Log::error("HexaGridManager <><> no cell template " + _hexTemplate);
    return;
  }
  cellNode->localScale = {1, 1, 1};
  cellNode->anchoredPosition = position;
  cellNode->setName(std::to_string(u_id));
  cellNode->setTag(kFreeTag);
  Piece* piece = cellNode->getComponent<Piece>();
  if (!piece) piece = cellNode->addComponent<Piece>();
  piece->pieceId = u_id;
  piece->bindLayers(kHoveredLayer);
  piece->rowId = rowId;
  piece->colId = colID;
  PiecesArray[static_cast<size_t>(rowId)][static_cast<size_t>(colID)] = piece;
  listOfPieces.push_back(piece);
  // The number advances only after a cell was really made, so ids run from 1 without gaps, and a
  // cell's node name and pieceId are the same number.
  ++u_id;
}

void HexaGridManager::ResetGrid() {
  // Hover and aim are cleared while the cells can still be found; once PiecesArray is empty,
  // showHover and showAim would have nothing to switch off.
  ResetHovered(false);
  DisbleBombHovering();
  // Noted before the lists are emptied, so that OnGridReset is raised only if there was a grid to
  // remove, and not on the first build.
  const bool hadCells = !listOfPieces.empty() || !PiecesArray.empty();
  for (const nf::Handle<Piece>& h : listOfPieces)
    if (Piece* p = h.get(); alive(p)) p->node()->destroy();
  for (auto& row : PiecesArray)
    for (const nf::Handle<Piece>& h : row)
      if (Piece* p = h.get(); alive(p)) p->node()->destroy();
  listOfPieces.clear();
  PiecesArray.clear();
  pendingClears_.clear();
  hx() = absentHexBoard(size_);
  // The queue and the delayed calls go together: a call left over from the old grid could
  // otherwise take an entry queued by the next one too early.
  cancelInvoke(kCallClearStep);
  if (hadCells) OnGridReset.raise();
}

Piece* HexaGridManager::pieceAt(int row, int col) const {
  if (row < 0 || col < 0 || row >= static_cast<int>(PiecesArray.size())) return nullptr;
  const auto& r = PiecesArray[static_cast<size_t>(row)];
  if (col >= static_cast<int>(r.size())) return nullptr;
  Piece* p = r[static_cast<size_t>(col)].get();
  return alive(p) ? p : nullptr;
}

Piece* HexaGridManager::pieceById(int pieceId) const {
  for (const nf::Handle<Piece>& h : listOfPieces)
    if (Piece* p = h.get(); alive(p) && p->pieceId == pieceId) return p;
  return nullptr;
}

bool HexaGridManager::owns(const Piece* cell) const {
  // Matching indices are not enough, since a piece from an earlier grid can carry the same row and
  // column. The piece must be the very one stored at that place.
  return alive(cell) && pieceAt(cell->rowId, cell->colId) == cell;
}

// ---- Board data ---------------------------------------------------------------------------

std::shared_ptr<rules::GameState> HexaGridManager::ownState() {
  auto state = std::make_shared<rules::GameState>();
  state->board = absentHexBoard(kHexDefaultBoardSize);
  return state;
}

void HexaGridManager::bindState(std::shared_ptr<rules::GameState> state) {
  // A null state or the one already bound changes nothing. Otherwise the current board is copied
  // into the new state before the switch, replacing the board it came with, so the state keeps
  // matching the cells on screen.
  if (!state || state == state_) return;
  state->board = hx();
  state_ = std::move(state);
}

void HexaGridManager::showBoard(const HexBoard& board) {
  // A board of another size is ignored, as the cells were built for the present one. Below, the
  // old board is copied first so that only places that differ are repainted.
  if (board.size() != hx().size()) return;
  const HexBoard before = hx();
  hx() = board;
  for (HexAxial p : hx().creationOrder()) {
    const HexCell& now = *hx().at(p);
    if (Piece* piece = pieceAt(p); piece && !(now == *before.at(p))) paintCell(*piece, now);
  }
}

// Dead cells, cells of another grid and repeats are left out, so the result can be shorter than
// the input. canDropOn depends on this.
std::vector<HexAxial> HexaGridManager::placesOf(const PieceList& cells) const {
  std::vector<HexAxial> out;
  for (const nf::Handle<Piece>& h : cells) {
    const Piece* p = h.get();
    if (!owns(p)) continue;
    const HexAxial place{p->rowId, p->colId};
    if (!contains(out, place)) out.push_back(place);
  }
  return out;
}

// ---- Hover --------------------------------------------------------------------------------

void HexaGridManager::showHover(HexAxial p, bool show, std::optional<nf::Color> previewColor) {
  Piece* piece = pieceAt(p);
  nf::Node* layer = piece ? piece->layer(kHoveredLayer) : nullptr;
  if (!layer) return;
  // Hiding also passes no preview colour, so the colour of an earlier preview is not kept for the
  // next highlight.
  if (auto* img = layer->getComponent<nf::Image>()) styleHexHover(*img, show ? previewColor : std::nullopt);
  layer->setActive(show);
}

// Rebuilds the two public handle lists from hover_, which holds the real hover state. It has to
// run after each change to hover_, or the lists go stale.
void HexaGridManager::syncHoverLists() {
  preHoverdObjs.clear();
  for (HexAxial p : hover_.preHoverdObjs)
    if (Piece* piece = pieceAt(p)) preHoverdObjs.push_back(piece);
  hoveredObjects.clear();
  for (HexAxial p : hover_.hoveredObjects)
    if (Piece* piece = pieceAt(p))
      if (nf::Node* layer = piece->layer(kHoveredLayer)) hoveredObjects.push_back(layer);
}

nf::Routine HexaGridManager::CheckForHovering(PieceList hoveredPieces, nf::Sprite,
                                              std::optional<nf::Color> previewColor) {
  // The drag may end during this wait, so it is tested again afterwards. The piece list is taken
  // by value because the routine outlives the call that started it.
  co_await nf::Wait::endOfFrame();
  if (isDragging && !isDragging()) {
    ResetHovered(false);
    co_return;
  }
  const std::vector<HexAxial> places = placesOf(hoveredPieces);
  const HexHoverOutcome out = ninefold::CheckForHovering(hover_, hx(), places, true);
  if (out.unchanged) co_return;
  // Hiding comes before showing, so a place in both lists ends up lit.
  for (HexAxial p : out.hide) showHover(p, false);
  for (HexAxial p : out.show) showHover(p, true, previewColor);
  // The layer is the fit highlight as well: the cells under the block that no line lights
  // keep their highlight even when an earlier preview had them in one of its lines.
  for (HexAxial p : places)
    if (!contains(out.show, p)) showHover(p, true, std::nullopt);
  syncHoverLists();
}

void HexaGridManager::StartHovering(const PieceList& hoveredPieces, std::optional<nf::Color> previewColor) {
  startRoutine(CheckForHovering(hoveredPieces, {}, previewColor));
}

void HexaGridManager::ResetHovered(bool isPlaced) {
  for (HexAxial p : ninefold::ResetHovered(hover_, isPlaced)) showHover(p, false);
  syncHoverLists();
}

// ---- Placement and clearing ---------------------------------------------------------------

void HexaGridManager::PlaceBlock(const PieceList& cells, int colorIndex) {
  // Fit is not tested here and lines are not cleared: canDropOn answers the first, and
  // CheckForPlacedHex does the second once the squares are on the board.
  for (const nf::Handle<Piece>& h : cells) {
    Piece* p = h.get();
    if (!owns(p)) continue;
    hexDrop(hx(), {p->rowId, p->colId}, colorIndex);
    p->paintPlaced(colorIndex);
    p->Drop();
  }
}

bool HexaGridManager::canDropOn(const PieceList& cells, int squares) const {
  const std::vector<HexAxial> places = placesOf(cells);
  // The count catches squares that miss the board or share a cell: three squares over two
  // different cells give two places, and 2 is not 3, so the drop is refused.
  if (squares <= 0 || static_cast<int>(places.size()) != squares) return false;
  return std::all_of(places.begin(), places.end(), [&](HexAxial p) { return hexCanTakeSquare(hx(), p); });
}

void HexaGridManager::CheckForPlacedHex(const PieceList& placedPieces, bool) {
  const std::vector<HexAxial> places = placesOf(placedPieces);
  std::vector<HexLine> lines = ninefold::CheckForPlacedHex(hx(), places);
  if (!lines.empty()) OnMakeBlast(std::move(lines));
}

void HexaGridManager::OnMakeBlast(std::vector<HexLine> filledStraightRow) {
  // Step 1 of every line in this frame, one after the other: a later line still counts the
  // cells an earlier one released.
  std::vector<HexLineClear> pending = ninefold::OnMakeBlast(hx(), std::move(filledStraightRow));
  for (HexAxial p : hx().creationOrder()) {
    Piece* piece = pieceAt(p);
    if (piece && hx().at(p)->state == HexCellState::Clearing && piece->isPlacedTag()) piece->Release();
  }
  for (size_t i = 0; i < pending.size(); ++i) {
    // Each line gets its own queue entry and its own delayed call. With three lines, i + 1 equals
    // 3 only for the last, so OnClearFinished is raised once, after the third.
    pendingClears_.push_back({std::move(pending[i]), i + 1 == pending.size()});
    invoke(kCallClearStep, kHexClearStepDelay);
  }
}

void HexaGridManager::BlastBlocksStep2() {
  if (pendingClears_.empty()) return;
  // The entry is taken off the queue before any event is raised, so a listener that starts another
  // clear only adds behind it.
  const PendingClear pending = std::move(pendingClears_.front());
  pendingClears_.pop_front();
  // Only cells still clearing are emptied: one that took a new square meanwhile keeps it.
  const HexLineCleared out = BlastBlocksClear(hx(), pending.clear);
  for (HexAxial p : out.cleared) {
    Piece* piece = pieceAt(p);
    if (!piece) continue;
    burstAt(piece, false);
    piece->Clear(true);
  }
  for (HexAxial p : out.hoverHidden) showHover(p, false);
  // The points are in the state before the report goes out, so a listener reading owedPoints
  // already sees them included.
  state_->owedPoints += out.points;
  OnScoreReport.raise(out.points);
  if (pending.lastOfBatch) OnClearFinished.raise();
}

void HexaGridManager::burstAt(Piece* cell, bool big) {
  nf::Node* parent = GridBoardParent.get() ? GridBoardParent.get() : node();
  nf::Node* cellNode = cell ? cell->node() : nullptr;
  if (!parent || !cellNode) return;
  if (big) {
    // Without the template the big burst is simply left out; the clear itself does not depend on
    // it.
    if (!nf::Resources::hasTemplate(kMegaBlastParticleTemplate)) return;
    if (nf::Node* fx = nf::Resources::instantiate(kMegaBlastParticleTemplate, *parent)) {
      fx->anchoredPosition = cellNode->anchoredPosition;
      fx->positionZ = 0;
      fx->setAsLastSibling();
      fx->setActive(true);
    }
    return;
  }
  spawnClearBurst(*parent, *cell, {6, 160, 480, 10, 54, 88, nf::ParticleShape::Hexagon});
}

bool HexaGridManager::CheckForMultipleRowPices(const PieceManager& block) const {
  return CheckForMultipleRowPices(block.piceseDetails);
}

bool HexaGridManager::CheckForMultipleRowPices(const std::vector<PieceAlignment>& shape) const {
  std::vector<HexAxial> offsets;
  offsets.reserve(shape.size());
  // In a shape entry x is the row offset and y the column offset, the order HexAxial takes.
  for (const PieceAlignment& a : shape) offsets.push_back({a.x, a.y});
  return ninefold::CheckForMultipleRowPices(hx(), offsets);
}

// ---- Bomb ---------------------------------------------------------------------------------

void HexaGridManager::showAim(HexAxial p, bool show) {
  // The aim has a layer of its own, apart from the drag highlight, so clearing one does not switch
  // off the other.
  if (Piece* piece = pieceAt(p)) piece->showLayer(kHoveringEffectLayer, show);
}

void HexaGridManager::OnBombPowerHovereing(Piece* targetPiece) {
  if (!owns(targetPiece)) return;
  const HexBombAimChange change =
      ninefold::OnBombPowerHovereing(aim_, hx(), {targetPiece->rowId, targetPiece->colId});
  for (HexAxial p : change.hide) showAim(p, false);
  for (HexAxial p : change.show) showAim(p, true);
  bombAdjacents.clear();
  for (HexAxial p : aim_.bombAdjacents)
    if (Piece* piece = pieceAt(p)) bombAdjacents.push_back(piece);
}

void HexaGridManager::DisbleBombHovering() {
  for (HexAxial p : ninefold::DisbleBombHovering(aim_)) showAim(p, false);
  bombAdjacents.clear();
}

Piece* HexaGridManager::bombTarget() const {
  // The first place in the aim list is taken as the target; the result is null when nothing is
  // aimed or that cell has gone.
  return aim_.bombAdjacents.empty() ? nullptr : pieceAt(aim_.bombAdjacents.front());
}

void HexaGridManager::OnBombPowerBlast() {
  // The target is read before the blast rule runs, because that rule is handed the aim the target
  // comes from.
  Piece* target = bombTarget();
  HexBombBlast blast = ninefold::OnBombPowerBlast(aim_, hx());
  for (HexAxial p : blast.unaimed) showAim(p, false);
  bombAdjacents.clear();
  if (blast.groups.empty()) return;
  burstAt(target, true);
  // Bomb groups take the same two-step path as complete lines, so their delay, points and finish
  // event come from there.
  OnMakeBlast(std::move(blast.groups));
}

}  // namespace ninefold
