// Keyboard play on the game screen. A block chosen by keys is lifted as a press lifts it (the
// same held copy, overlap boxes and fit look-up), then kept with its first square on one board
// cell, so the fit highlight and the line preview are exactly those of a drag; Enter or Space
// releases it as a finger would, and only where it fits. Past the tray the same keys reach the
// bomb and pause buttons, and an armed bomb is aimed cell by cell and fired from the keys.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Layout.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/Controllers/InputController.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/Gameplay/HexaGridManager.h"
#include "game/Scripts/Gameplay/HexInspect.h"
#include "game/Scripts/Gameplay/PieceManager.h"
#include "game/Rules/SquareBomb.h"

namespace ninefold {

using Quorvane::Controllers::InputController;

namespace {

nf::Vec2 screenCentre(const nf::Node& n) { return nf::layout::screenRect(n).center(); }

std::optional<nf::Rect> unionOf(const std::vector<nf::Node*>& nodes) {
  std::optional<nf::Rect> out;
  for (const nf::Node* n : nodes) {
    if (!n || !n->activeInHierarchy()) continue;
    const nf::Rect r = nf::layout::screenRect(*n);
    out = out ? out->unite(r) : r;
  }
  return out;
}

// The mean of the board cells' screen centres ({} for a board with no cells).
std::optional<nf::Vec2> boardMiddle(const std::vector<nf::Handle<Piece>>& cells) {
  nf::Vec2 sum{0, 0};
  int n = 0;
  for (const nf::Handle<Piece>& h : cells)
    if (const Piece* p = h.get(); p && p->node()) sum = sum + screenCentre(*p->node()), ++n;
  if (n == 0) return std::nullopt;
  return sum * (1.f / static_cast<float>(n));
}

nf::Vec2 arrowDirection(nf::Key k) {
  switch (k) {
    case nf::Key::Left: return {-1, 0};
    case nf::Key::Right: return {1, 0};
    case nf::Key::Up: return {0, -1};
    default: return {0, 1};
  }
}

}  // namespace

// ---- Choosing --------------------------------------------------------------------------------

std::vector<nf::Node*> GamePlay::keyChoices() const {
  std::vector<nf::Node*> out;
  for (const nf::Handle<nf::Node>& h : currentGivenBlocks) {
    nf::Node* n = h.get();
    if (!n || n->destroyPending() || !n->getComponent<PieceManager>()) continue;
    if (!isDragAllowForThisObject(n)) continue;
    out.push_back(n);
  }
  // Left to right as the tray shows them: slot 2 is on the left, slot 0 on the right.
  std::sort(out.begin(), out.end(), [this](nf::Node* a, nf::Node* b) { return traySlotOf(a) > traySlotOf(b); });
  return out;
}

nf::Node* GamePlay::keyBlock() const {
  if (keySlot_ < 0 || keyControl_ != KeyChoice::None) return nullptr;
  const std::vector<nf::Node*> choices = keyChoices();
  for (nf::Node* n : choices)
    if (traySlotOf(n) == keySlot_) return n;
  // The chosen block was dropped (or the offer changed): the choice moves to the first one left.
  keySlot_ = choices.empty() ? keySlot_ : traySlotOf(choices.front());
  return choices.empty() ? nullptr : choices.front();
}

nf::Button* GamePlay::keyButton(KeyChoice which) const {
  nf::Node* n = which == KeyChoice::Bomb ? BombPower.get() : which == KeyChoice::Pause ? node()->findChild("BtnPause") : nullptr;
  nf::Button* b = n && n->activeInHierarchy() ? n->getComponent<nf::Button>() : nullptr;
  return b && b->isInteractable() ? b : nullptr;
}

GamePlay::KeyChoice GamePlay::keyChoice() const {
  if (keyControl_ != KeyChoice::None) return keyButton(keyControl_) ? keyControl_ : KeyChoice::None;
  return keyBlock() ? KeyChoice::Block : KeyChoice::None;
}

// The stops are the tray's blocks left to right, then the bomb button, then the pause button
// (each while it can be pressed); the step walks them round.
void GamePlay::keyChoose(int step) {
  struct Stop {
    KeyChoice kind;
    int slot;
  };
  std::vector<Stop> stops;
  for (nf::Node* n : keyChoices()) stops.push_back({KeyChoice::Block, traySlotOf(n)});
  for (KeyChoice button : {KeyChoice::Bomb, KeyChoice::Pause})
    if (keyButton(button)) stops.push_back({button, -1});
  if (stops.empty()) return;
  const KeyChoice now = keyChoice();
  const int n = static_cast<int>(stops.size());
  int i = step < 0 ? n - 1 : 0;
  for (int k = 0; k < n; ++k)
    if (stops[size_t(k)].kind == now && (now != KeyChoice::Block || stops[size_t(k)].slot == keySlot_))
      i = ((k + step) % n + n) % n;
  keyControl_ = stops[size_t(i)].kind == KeyChoice::Block ? KeyChoice::None : stops[size_t(i)].kind;
  if (stops[size_t(i)].kind == KeyChoice::Block) keySlot_ = stops[size_t(i)].slot;
}

// ---- Holding over the board ------------------------------------------------------------------

std::vector<Piece*> GamePlay::keyCells(int row, int col) const {
  const nf::Node* block = TargetPieceObject.get() ? TargetPieceObject.get() : keyBlock();
  const rules::TrayBlock* entry = trayEntryOf(block);
  if (!entry) return {};
  return inspect::cellsUnder(*this, entry->shape, row, col);
}

void GamePlay::keyLift() {
  nf::Node* block = keyBlock();
  if (!block || pickObjRectTrans.get() || returning_) return;
  // The place to start: where the block fits nearest the board's middle (else anywhere it
  // lies wholly on the board), or the cell the previous block was held over when this one
  // fits there too.
  const std::optional<nf::Vec2> centre = boardMiddle(listOfPieces);
  if (!centre) return;
  const nf::Vec2 middle = *centre;
  const rules::TrayBlock* entry = trayEntryOf(block);
  if (!entry) return;
  std::optional<std::pair<int, int>> best;
  float bestScore = std::numeric_limits<float>::max();
  for (const nf::Handle<Piece>& h : listOfPieces) {
    const Piece* p = h.get();
    if (!p || !p->node()) continue;
    const std::vector<Piece*> under = inspect::cellsUnder(*this, entry->shape, p->rowId, p->colId);
    if (under.empty()) continue;
    const nf::Vec2 d = screenCentre(*p->node()) - middle;
    float score = std::sqrt(d.x * d.x + d.y * d.y);
    if (!inspect::boardTakes(*this, under)) score += 1e6f;
    if (p->rowId == keyRow_ && p->colId == keyCol_ && score < 1e6f) score = -1;
    if (score < bestScore) bestScore = score, best = std::make_pair(p->rowId, p->colId);
  }
  if (!best) return;
  keyRow_ = best->first;
  keyCol_ = best->second;
  if (Piece* anchor = inspect::boardCellAt(*this, keyRow_, keyCol_)) keyTargetX_ = screenCentre(*anchor->node()).x;

  nf::PointerEventData e;
  e.position = screenCentre(*block);
  pick(e, block);
  if (!pickObjRectTrans.get()) return;
  // Held as a press holds it, so the fit look-up runs; no pointer is down, so nothing voids it.
  isDragging = true;
  keyHeld_ = true;
  keyFollow();
}

void GamePlay::keyFollow() {
  if (!keyHeld_) return;
  nf::Node* copy = pickObjRectTrans.get();
  Piece* anchor = inspect::boardCellAt(*this, keyRow_, keyCol_);
  const PieceManager* pm = copy ? copy->getComponent<PieceManager>() : nullptr;
  if (!copy || returning_ || !anchor || !pm || pm->unitSquares().empty()) {
    if (!copy || returning_) keyHeld_ = false;
    return;
  }
  // The first square's centre on the cell's centre, at whatever scale the copy has now.
  const nf::Vec3 square = nf::layout::worldPosition(*pm->unitSquares().front());
  const nf::Vec3 cell = nf::layout::worldPosition(*anchor->node());
  const nf::Vec3 at = nf::layout::worldPosition(*copy);
  const nf::Vec3 want{at.x + (cell.x - square.x), at.y + (cell.y - square.y), at.z};
  if (std::fabs(want.x - at.x) > 1e-4f || std::fabs(want.y - at.y) > 1e-4f) nf::layout::setWorldPosition(*copy, want);
}

// The arrows move the held block (or the bomb's aim) to the next cell in their direction. On
// the hex board a row lies straight across, so Left and Right stay in it; its rows are offset
// by half a cell, so Up and Down take the upper or lower neighbour that keeps the block
// nearest the column it was moved to last (the way up zigzags between the two neighbours and
// stays straight). `wholeBlock`: only cells under which the held block lies wholly on the board.
std::optional<std::pair<int, int>> GamePlay::keyStep(nf::Key arrow, bool wholeBlock) const {
  Piece* anchor = inspect::boardCellAt(*this, keyRow_, keyCol_);
  if (!anchor) return std::nullopt;
  const nf::Vec2 here = screenCentre(*anchor->node());
  const nf::Vec2 dir = arrowDirection(arrow);
  const bool across = dir.y == 0;
  static constexpr int kSquareSteps[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  static constexpr int kHexSteps[6][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, -1}};
  const int(*steps)[2] = squareMode_ ? kSquareSteps : kHexSteps;
  const int count = squareMode_ ? 4 : 6;
  std::optional<std::pair<int, int>> best;
  float bestScore = std::numeric_limits<float>::max();
  for (int i = 0; i < count; ++i) {
    const int r = keyRow_ + steps[i][0], c = keyCol_ + steps[i][1];
    Piece* next = inspect::boardCellAt(*this, r, c);
    if (!next || (wholeBlock && keyCells(r, c).empty())) continue;
    const nf::Vec2 d = screenCentre(*next->node()) - here;
    const float along = d.x * dir.x + d.y * dir.y;
    if (along <= 1) continue;
    const float side = across ? std::fabs(d.y) : std::fabs(here.x + d.x - keyTargetX_);
    const float score = along + 4 * side;
    if (score < bestScore) bestScore = score, best = std::make_pair(r, c);
  }
  return best;
}

void GamePlay::keyMove(nf::Key arrow) {
  const std::optional<std::pair<int, int>> next = keyStep(arrow, true);
  if (!next) return;
  forgetFit();
  keyRow_ = next->first;
  keyCol_ = next->second;
  if (arrowDirection(arrow).y == 0)
    if (Piece* now = inspect::boardCellAt(*this, keyRow_, keyCol_)) keyTargetX_ = screenCentre(*now->node()).x;
  keyFollow();
}

void GamePlay::keyDrop() {
  const std::vector<Piece*> under = keyCells(keyRow_, keyCol_);
  bool fits = !under.empty() && static_cast<int>(allCollided_Temp.size()) == curTotalChildPieces;
  for (Piece* p : under)
    fits = fits && std::any_of(allCollided_Temp.begin(), allCollided_Temp.end(),
                               [p](const nf::Handle<Piece>& h) { return h.get() == p; });
  if (!fits) {
    // Nothing happens but the sound a refused block makes; it stays where it is held.
    playSound(Sound_Block_NotPlace);
    return;
  }
  keyHeld_ = false;
  release(nullptr, false);
}

void GamePlay::keyPutBack() {
  // A finger or the mouse aims the bomb from here on (it stays armed).
  keyShowBlastArea(false);
  keyAiming_ = false;
  if (!keyHeld_) return;
  keyHeld_ = false;
  if (pickObjRectTrans.get() && !returning_) release(nullptr, true);
}

// ---- The armed bomb ------------------------------------------------------------------------

// The aim on a board cell, the focus ring round it and the area it would blast lit: on the hex
// board as under a finger, on the square board (where a finger fires at once and shows no
// aim) with the fit highlight of its thirteen cells.
void GamePlay::keyAimAt(int row, int col) {
  Piece* cell = inspect::boardCellAt(*this, row, col);
  if (!cell) return;
  keyShowBlastArea(false);
  keyRow_ = row;
  keyCol_ = col;
  keyAiming_ = true;
  keyShowBlastArea(true);
  if (HexaGridManager* hex = hexBoard(); hex && hex->owns(cell) && cell != hex->bombTarget()) hex->OnBombPowerHovereing(cell);
}

void GamePlay::keyShowBlastArea(bool on) {
  if (!squareMode_ || !keyAiming_) return;
  if (Piece* target = inspect::boardCellAt(*this, keyRow_, keyCol_)) target->showHighlighter(on);
  for (const PieceAlignment& d : rules::kMegaBlastOffsets)
    if (Piece* p = inspect::boardCellAt(*this, keyRow_ + d.x, keyCol_ + d.y)) p->showHighlighter(on);
}

// The first arrow, Enter or Space puts the aim on the board (where the keys last were, else the
// cell nearest the board's middle); then the arrows move it, Enter or Space fire and Escape
// disarms, the bomb going back to the count as when a drop disarms it.
bool GamePlay::keyBomb(nf::Key k) {
  if (k == nf::Key::Escape) {
    keyShowBlastArea(false);
    keyAiming_ = false;
    DisableBombPower();
    return true;
  }
  if (k == nf::Key::Tab) return true;
  if (!keyAiming()) {
    if (inspect::boardCellAt(*this, keyRow_, keyCol_)) {
      keyAimAt(keyRow_, keyCol_);
      return true;
    }
    const std::optional<nf::Vec2> middle = boardMiddle(listOfPieces);
    const Piece* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const nf::Handle<Piece>& h : listOfPieces) {
      const Piece* p = h.get();
      if (!p || !p->node() || !middle) continue;
      const nf::Vec2 d = screenCentre(*p->node()) - *middle;
      if (const float dist = d.x * d.x + d.y * d.y; dist < best) best = dist, nearest = p;
    }
    if (nearest) {
      keyTargetX_ = screenCentre(*nearest->node()).x;
      keyAimAt(nearest->rowId, nearest->colId);
    }
    return true;
  }
  if (k == nf::Key::Enter || k == nf::Key::Space) {
    Piece* target = inspect::boardCellAt(*this, keyRow_, keyCol_);
    keyShowBlastArea(false);
    keyAiming_ = false;
    if (squareMode_) {
      fireBomb(target);
    } else {
      fireHexBomb(target);
    }
    return true;
  }
  if (const std::optional<std::pair<int, int>> next = keyStep(k, false)) {
    keyAimAt(next->first, next->second);
    if (arrowDirection(k).y == 0) keyTargetX_ = screenCentre(*inspect::boardCellAt(*this, keyRow_, keyCol_)->node()).x;
  }
  return true;
}

// ---- Keys --------------------------------------------------------------------------------------

bool GamePlay::OnKey(nf::Key k) {
  const bool escape = k == nf::Key::Escape;
  if (!topScreenIsGame()) return false;
  if (bombArmed_ && state_ == SessionState::Playing && InputController::canInput() && !pickObjRectTrans.get() &&
      !returning_)
    return keyBomb(k);
  if (state_ != SessionState::Playing || bombArmed_ || !InputController::canInput()) {
    // An Escape is still the back key (the gate decides); other keys wait for the game.
    if (escape) keyPutBack();
    return !escape;
  }
  // A press under way or a block flying back has the board.
  if ((pickObjRectTrans.get() && !keyHeld_) || returning_) return !escape;
  switch (k) {
    case nf::Key::Tab:
      if (keyHeld_) {
        keyPutBack();
        keyChoose(1);
      } else {
        keyChoose(1);
      }
      return true;
    case nf::Key::Left:
    case nf::Key::Right:
      if (keyHeld_) {
        keyMove(k);
      } else {
        keyChoose(k == nf::Key::Left ? -1 : 1);
      }
      return true;
    case nf::Key::Up:
    case nf::Key::Down:
      if (keyHeld_) {
        keyMove(k);
      } else if (k == nf::Key::Up && keyBlock()) {
        keyLift();
      }
      return true;
    case nf::Key::Enter:
    case nf::Key::Space:
      if (keyHeld_) {
        keyDrop();
      } else if (keyBlock()) {
        keyLift();
      } else if (nf::Button* button = keyButton(keyChoice())) {
        button->click();
      } else {
        keyChoose(1);
      }
      return true;
    case nf::Key::Escape:
      if (keyHeld_) {
        keyPutBack();
        return true;
      }
      if (keyChoice() != KeyChoice::None) {
        keySlot_ = -1;
        keyControl_ = KeyChoice::None;
        return true;
      }
      return false;
  }
  return false;
}

std::optional<nf::Rect> GamePlay::keyFocusRect() const {
  if (!topScreenIsGame() || state_ != SessionState::Playing) return std::nullopt;
  if (keyAiming()) {
    const Piece* cell = inspect::boardCellAt(*this, keyRow_, keyCol_);
    return cell && cell->node() ? std::optional<nf::Rect>(nf::layout::screenRect(*cell->node())) : std::nullopt;
  }
  if (bombArmed_) return std::nullopt;
  if (nf::Button* button = keyButton(keyControl_)) return nf::layout::screenRect(*button->node());
  if (keyHeld_) {
    const nf::Node* copy = pickObjRectTrans.get();
    const PieceManager* pm = copy ? copy->getComponent<PieceManager>() : nullptr;
    return pm ? unionOf(pm->unitSquares()) : std::nullopt;
  }
  if (pickObjRectTrans.get() || returning_) return std::nullopt;
  const nf::Node* block = keyBlock();
  const PieceManager* pm = block ? block->getComponent<PieceManager>() : nullptr;
  return pm ? unionOf(pm->unitSquares()) : std::nullopt;
}

}  // namespace ninefold
