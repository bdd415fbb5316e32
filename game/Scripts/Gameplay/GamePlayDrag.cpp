// Drag and drop of tray blocks: a press picks a held copy of the block, the copy follows the
// pointer above it, its unit squares report the cells they touch, a fit is looked for at the
// end of each frame, and the release drops the block on the cells it last fitted or flies it
// back to its slot. Input lost in the middle of a drag (back key, focus loss) is a refusal.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/overlap/OverlapBox.h"
#include "engine/scene/Layout.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerReceiver.h"
#include "game/Controllers/InputController.h"
#include "game/Rules/HexFit.h"
#include "game/Rules/SessionRules.h"
#include "game/Rules/SquareFit.h"
#include "game/Rules/SquareLines.h"
#include "game/Scripts/Gameplay/ColliderHandler.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/Gameplay/HexaGridManager.h"
#include "game/Scripts/Gameplay/PieceManager.h"
#include "game/Scripts/Gameplay/SquareGridManager.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/Palette.h"

namespace ninefold {

using Quorvane::Controllers::InputController;

namespace {

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

bool isUnitSquare(const nf::Node& child) {
  return !contains(child.name(), "Shadow") && !contains(child.name(), "MovingContent");
}

// The tray block a pressed node belongs to: the block itself, or the grandparent of one of its
// square's images.
nf::Node* blockOfHit(nf::Node* hit) {
  if (!hit) return nullptr;
  if (contains(hit->name(), "SquareGroup")) return hit;
  if (hit->name() == "img_Border" || hit->name() == "img_block")
    return hit->parent() ? hit->parent()->parent() : nullptr;
  return nullptr;
}

// Box of a held unit square on the square board, and of a held unit hex on the hex board, in
// the unit's own units.
constexpr nf::Vec2 kSquareContactBox{45, 45};
constexpr nf::Vec2 kHexContactBox{30, 30};

bool isCellLayer(const nf::Node* hit) {
  return hit && (contains(hit->name(), "img_Placed") || contains(hit->name(), "img_Default"));
}

}  // namespace

nf::Node* GamePlay::blockInSlotArea(nf::Node* hit) const {
  if (!hit) return nullptr;
  for (size_t slot = 0; slot < traySlotAreas.size(); ++slot)
    if (traySlotAreas[slot].get() == hit) return trayBlockInSlot(static_cast<int>(slot));
  return nullptr;
}

bool GamePlay::isDragAllowForThisObject(nf::Node* block) const {
  return std::none_of(unplacableBlocks.begin(), unplacableBlocks.end(),
                      [block](const nf::Handle<nf::Node>& h) { return h.get() == block; });
}

// ---- Pointer handlers ------------------------------------------------------------------------

void GamePlay::OnPointerDown(const nf::PointerEventData& e) {
  // A finger or the mouse takes over from the keyboard: a block held by keys goes back.
  keyPutBack();
  if (!InputController::canInput() || !e.hitNode) return;
  nf::Node* block = blockOfHit(e.hitNode);
  if (!block) block = blockInSlotArea(e.hitNode);
  isDragging = true;
  pressActive_ = true;
  pressVoided_ = false;
  // An armed bomb on the hex board aims wherever the finger is.
  if (!block && !squareMode_ && bombArmed_ && state_ == SessionState::Playing && !pickObjRectTrans.get())
    aimHexBomb(e.hitNode);
  if (!block || !contains(block->name(), "Group") || pickObjRectTrans.get()) return;
  if (state_ != SessionState::Playing || !isDragAllowForThisObject(block)) return;
  // Only a block offered in the tray can be picked.
  if (trayIndexOf(block) < 0) return;
  pick(e, block);
}

void GamePlay::pick(const nf::PointerEventData& e, nf::Node* block) {
  nf::Node* dragParent = GridDragParent.get();
  if (!dragParent) return;
  playSound(Sound_Block_Pic);
  currentOffsetPos = 0.8f;
  allcollidePiceList.clear();
  allCollided_Temp.clear();
  colliderPos = {0, 0, 0};

  std::unique_ptr<nf::Node> copyOwned = block->clone();
  copyOwned->setName(block->name());
  nf::Node* copy = dragParent->addChild(std::move(copyOwned));
  copy->setAsLastSibling();
  pickObjRectTrans = copy;
  if (nf::Node* holder = emptyTemplateHolder.get()) holder->anchoredPosition = copy->anchoredPosition;

  currentBlockScale = block->localScale;
  copy->localScale = {0.35f, 0.35f, 1};
  nf::Tween::scale(copy, {currentScale.x, currentScale.y, 1}, 0.2f);

  curTotalChildPieces = 0;
  for (const auto& childPtr : copy->children()) {
    nf::Node* child = childPtr.get();
    if (!isUnitSquare(*child)) {
      child->setActive(false);
      continue;
    }
    ++curTotalChildPieces;
    if (nf::Node* border = child->findChild("img_Border")) border->setActive(false);
    if (nf::Node* img = child->findChild("img_block")) img->localScale = {0.8f, 0.8f, 1};
    if (!child->getComponent<nf::OverlapBox>())
      child->addComponent<nf::OverlapBox>(squareMode_ ? kSquareContactBox : kHexContactBox, true);
    if (!child->getComponent<ColliderHandler>()) child->addComponent<ColliderHandler>();
  }

  block->localScale = {0, 0, 0};
  TargetPieceObject = block;

  if (nf::World* w = world()) {
    const nf::Vec2 sp = nf::layout::worldToScreen(*w, nf::layout::worldPosition(*copy));
    screenPoint = {sp.x, sp.y, 0};
  }
  placeHeldCopy(e.position);
}

void GamePlay::placeHeldCopy(nf::Vec2 screenPos) {
  nf::Node* copy = pickObjRectTrans.get();
  nf::World* w = world();
  if (!copy || !w) return;
  nf::Vec3 p = nf::layout::screenToWorld(*w, screenPos, screenPoint.z);
  float lift = currentOffsetPos;
  if (const auto* pm = copy->getComponent<PieceManager>()) lift += pm->additionalOffset;
  p.y += lift;
  nf::layout::setWorldPosition(*copy, p);
}

void GamePlay::OnBeginDrag(const nf::PointerEventData&) {
  nf::Node* copy = pickObjRectTrans.get();
  if (!copy || returning_) return;
  callBeginDragFlag = true;
  if (nf::World* w = world()) {
    const nf::Vec2 sp = nf::layout::worldToScreen(*w, nf::layout::worldPosition(*copy));
    screenPoint = {sp.x, sp.y, 0};
  }
}

void GamePlay::OnDrag(const nf::PointerEventData& e) {
  nf::Node* copy = pickObjRectTrans.get();
  if (!copy && !squareMode_ && bombArmed_ && pressActive_ && !pressVoided_ && state_ == SessionState::Playing) {
    aimHexBomb(e.hitNode);
    return;
  }
  if (!callBeginDragFlag || !copy || returning_ || pressVoided_) return;
  placeHeldCopy(e.position);
  if (colliderPos == nf::Vec3{0, 0, 0}) return;
  const nf::Vec3 now = nf::layout::worldPosition(*copy);
  const float dx = now.x - colliderPos.x, dy = now.y - colliderPos.y;
  if (std::sqrt(dx * dx + dy * dy) > maxDistance) forgetFit();
}

void GamePlay::OnEndDrag(const nf::PointerEventData&) { callBeginDragFlag = false; }

void GamePlay::OnPointerUp(const nf::PointerEventData& e) {
  const bool voided = pressVoided_ || !pressActive_;
  pressActive_ = false;
  pressVoided_ = false;
  if (voided) {
    // The press lost its input on the way (back key, focus loss): its release changes nothing.
    isDragging = false;
    return;
  }
  release(e.hitNode, e.cancelled);
}

void GamePlay::refuseHeldBlockIfInputLost() {
  if (!pressActive_ || pressVoided_) return;
  bool lost = false;
  if (auto* receiver = node() ? node()->getComponent<nf::PointerReceiver>() : nullptr) lost = !receiver->receiving();
  if (nf::World* w = world(); w && w->appIsPaused()) lost = true;
  if (!topScreenIsGame()) lost = true;
  if (!lost) return;
  pressVoided_ = true;
  if (pickObjRectTrans.get() && !returning_) {
    nf::Log::write("GamePlay <><> input lost while a block was held; it goes back to the tray");
    release(nullptr, true);
  } else {
    isDragging = false;
    if (HexaGridManager* hex = hexBoard()) hex->DisbleBombHovering();
  }
}

// ---- Contacts and the fit --------------------------------------------------------------------

void GamePlay::OnUnitSquareContact(nf::Node* unitSquare, nf::Node* other, bool entered) {
  if (!unitSquare || !other) return;
  // The cell is the contact's own component; a box that is no board cell is not a contact.
  const Piece* cell = other->getComponent<Piece>();
  if (!cell || unitSquare->compareTag("DragPower")) return;
  if (entered) {
    auto it = std::find_if(listOfPieces.begin(), listOfPieces.end(),
                           [&](const nf::Handle<Piece>& h) { return h.get() == cell; });
    if (it == listOfPieces.end()) return;
    allcollidePiceList.push_back(*it);
  } else {
    auto it = std::find_if(allcollidePiceList.begin(), allcollidePiceList.end(),
                           [&](const nf::Handle<Piece>& h) { return h.get() == cell; });
    if (it == allcollidePiceList.end()) return;
    allcollidePiceList.erase(it);
  }
  // Every change of one frame is looked at once, at its end, against the same state. A contact
  // that ends is looked at too: a square sliding from one cell into the next touches both
  // before it leaves the first, so judging only entered contacts would never find the fit of
  // a block the player has moved squarely over free cells.
  if (!fitScheduled_) {
    fitScheduled_ = true;
    startRoutine(callAfterCollision());
  }
}

nf::Routine GamePlay::callAfterCollision() {
  co_await nf::Wait::endOfFrame();
  fitScheduled_ = false;
  nf::Node* copy = pickObjRectTrans.get();
  if (!isDragging || !copy || returning_) co_return;
  PieceList distinct;
  for (const nf::Handle<Piece>& h : allcollidePiceList) {
    if (!h.get()) continue;
    if (std::none_of(distinct.begin(), distinct.end(), [&](const nf::Handle<Piece>& d) { return d == h; }))
      distinct.push_back(h);
  }
  if (static_cast<int>(distinct.size()) != curTotalChildPieces) co_return;
  allCollided_Temp = distinct;
  maxDistance = 0.5f;
  colliderPos = nf::layout::worldPosition(*copy);
  for (const nf::Handle<Piece>& h : listOfPieces)
    if (Piece* p = h.get()) p->showHighlighter(false);
  for (const nf::Handle<Piece>& h : allCollided_Temp)
    if (Piece* p = h.get()) p->showHighlighter(true);
  std::optional<nf::Color> tint;
  if (const auto* pm = copy->getComponent<PieceManager>()) tint = pm->displayColor().withAlpha(1.f);
  if (HexaGridManager* hex = hexBoard()) {
    // On this board the fit highlight is the line preview's layer, and the step above has just
    // hidden the preview: the board forgets it, so that it is worked out and drawn again even
    // for the cells it was drawn for last time.
    hex->ResetHovered(true);
    hex->StartHovering(allCollided_Temp, tint);
  } else if (SquareGridManager* board = squareBoard()) {
    board->StartHovering(allCollided_Temp, tint);
  }
}

void GamePlay::forgetFit() {
  colliderPos = {0, 0, 0};
  for (const nf::Handle<Piece>& h : allCollided_Temp)
    if (Piece* p = h.get()) p->showHighlighter(false);
  if (SquareGridManager* board = squareBoard()) board->ResetHovered(false);
  if (HexaGridManager* hex = hexBoard()) hex->ResetHovered(false);
  allCollided_Temp.clear();
}

// ---- Release -----------------------------------------------------------------------------------

void GamePlay::release(nf::Node* hitNode, bool forceRefuse) {
  isDragging = false;
  callBeginDragFlag = false;
  nf::Node* copy = pickObjRectTrans.get();
  if (copy && !returning_) {
    if (InputController* ic = InputController::Instance()) ic->DisableInputForDelay(0.4f);
    bool fits = !forceRefuse && curTotalChildPieces > 0 &&
                static_cast<int>(allCollided_Temp.size()) == curTotalChildPieces;
    if (fits) {
      // The cells must still take the squares (a tutorial step may have closed them since).
      if (HexaGridManager* hex = hexBoard()) {
        fits = hex->canDropOn(allCollided_Temp, curTotalChildPieces);
      } else if (SquareGridManager* board = squareBoard()) {
        std::vector<rules::SquarePlace> places;
        for (const nf::Handle<Piece>& h : allCollided_Temp)
          if (const Piece* p = h.get()) places.push_back({p->rowId, p->colId});
        // Nor may a tutorial step be on its way: it lays out its own board a second after the
        // clear, and a square dropped before then could fill the one cell the step leaves open,
        // whose line could then never clear.
        fits = !board->tutorialStepDue() && rules::canDropOn(board->boardData(), places, curTotalChildPieces);
      }
    }
    if (fits) {
      drop();
    } else {
      refuse();
    }
    for (const nf::Handle<Piece>& h : allCollided_Temp)
      if (Piece* p = h.get()) p->showHighlighter(false);
    allCollided_Temp.clear();
    allcollidePiceList.clear();
    colliderPos = {0, 0, 0};
    nf::Log::write("Help " + std::to_string(game_->HelpShow));
    saveAfterRelease();
    return;
  }
  if (!copy && !squareMode_) {
    // The hex bomb fires where the finger lets go on a cell; anywhere else the aim goes down
    // and the bomb stays armed.
    Piece* target = !forceRefuse && bombArmed_ && state_ == SessionState::Playing ? hexCellOfHit(hitNode) : nullptr;
    if (target) {
      fireHexBomb(target);
    } else if (HexaGridManager* hex = hexBoard()) {
      hex->DisbleBombHovering();
    }
    return;
  }
  if (!copy && !forceRefuse && bombArmed_ && hitNode && state_ == SessionState::Playing) {
    const std::string& n = hitNode->name();
    if (contains(n, "img_Placed") || contains(n, "img_Default")) {
      Piece* target = hitNode->parent() ? hitNode->parent()->getComponent<Piece>() : nullptr;
      if (target) fireBomb(target);
    }
  }
}

void GamePlay::drop() {
  nf::Node* copy = pickObjRectTrans.get();
  nf::Node* target = TargetPieceObject.get();
  SquareGridManager* board = squareBoard();
  playSound(Sound_Block_Place);
  if (nf::Node* bomb = BombPower.get(); bomb && !bomb->activeSelf()) showBombButton(true);
  if (bombArmed_) DisableBombPower();

  // The colour index comes from the tray block's colour code, not from its look: a greyed-out
  // block keeps its colour.
  int colorIndex = 0;
  if (!sudokuMode_)
    if (const rules::TrayBlock* entry = trayEntryOf(target)) colorIndex = colorIndexFromCode(entry->offered.colorCode);
  const PieceList cells = allCollided_Temp;
  HexaGridManager* hex = hexBoard();
  if (hex) {
    hex->PlaceBlock(cells, colorIndex);
  } else if (board) {
    board->PlaceBlock(cells, colorIndex);
  } else {
    for (const nf::Handle<Piece>& h : cells)
      if (Piece* p = h.get()) p->Drop();
  }

  copy->setActive(false);
  copy->destroy();
  pickObjRectTrans = {};
  if (target) target->setActive(false);

  const int squares = curTotalChildPieces;
  if (hex) {
    // Every hex drop scores its squares, whether lines clear or not; the lines report their own.
    hex->CheckForPlacedHex(cells, false);
    OnScoreUpdate(hexDropPoints(squares), true);
  } else {
    // A clear's points are owed from its first step until its floating score lands.
    const bool cleared = board && board->CheckForPlacedSquare(cells);
    if (!cleared) OnScoreUpdate(rules::dropPoints(squares, false), true);
  }

  if (target) {
    markUsed(target);
    target->destroy();
  }
  TargetPieceObject = {};
  if (!gameState().tray.empty()) {
    invoke("CheckForNextMove", 0.5);
  } else {
    cancelInvoke("CheckForNextMove");
    invoke("GenerateAllBlocksAlong", 0.25);
  }
}

void GamePlay::refuse() {
  playSound(Sound_Block_NotPlace);
  if (SquareGridManager* board = squareBoard()) board->ResetHovered(false);
  if (HexaGridManager* hex = hexBoard()) hex->ResetHovered(false);
  returning_ = true;
  returnFlight_ = startRoutine(SetPieceBack());
}

nf::Routine GamePlay::SetPieceBack() {
  nf::Node* copy = pickObjRectTrans.get();
  nf::Node* holder = emptyTemplateHolder.get();
  if (copy && holder) {
    copy->setParent(holder, true);
    // Re-anchor on the holder's centre without moving on screen.
    const nf::Vec3 at = nf::layout::worldPosition(*copy);
    copy->pivot = {0.5f, 0.5f};
    copy->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    nf::layout::setWorldPosition(*copy, at);
    const nf::Vec3 back = currentBlockScale * 2.f;
    nf::Tween::scale(copy, {back.x, back.y, 1}, 0.15f);
    nf::Tween::anchorPos(copy, {0, 0}, 0.15f);
    for (const auto& childPtr : copy->children()) {
      nf::Node* child = childPtr.get();
      if (contains(child->name(), "MovingContent")) continue;
      if (contains(child->name(), "Shadow")) {
        child->setActive(false);
        continue;
      }
      if (nf::Node* first = child->child(0)) first->localScale = {1, 1, 1};
    }
  }
  co_await nf::Wait::seconds(0.25);
  if (nf::Node* target = TargetPieceObject.get()) target->localScale = currentBlockScale;
  if (nf::Node* c = pickObjRectTrans.get()) c->destroy();
  pickObjRectTrans = {};
  TargetPieceObject = {};
  returning_ = false;
}

// ---- The hex bomb's aim ----------------------------------------------------------------------

Piece* GamePlay::hexCellOfHit(nf::Node* hit) const {
  HexaGridManager* hex = hexBoard();
  if (!hex || !isCellLayer(hit) || !hit->parent()) return nullptr;
  Piece* cell = hit->parent()->getComponent<Piece>();
  return hex->owns(cell) ? cell : nullptr;
}

void GamePlay::aimHexBomb(nf::Node* hit) {
  HexaGridManager* hex = hexBoard();
  if (!hex) return;
  Piece* cell = hexCellOfHit(hit);
  if (!cell) {
    hex->DisbleBombHovering();
  } else if (cell != hex->bombTarget()) {
    hex->OnBombPowerHovereing(cell);
  }
}

void GamePlay::fireHexBomb(Piece* target) {
  HexaGridManager* hex = hexBoard();
  if (!hex || !hex->owns(target)) return;
  bombArmed_ = false;
  setBombButtonPressable(true);
  // A hex game keeps no board to save, so the spent bomb is let go at once.
  if (UserProfile* profile = UserProfile::Instance()) profile->setBlastActivate(false);
  // The area is the one under the finger as it lets go, wherever the aim was before.
  if (target != hex->bombTarget()) hex->OnBombPowerHovereing(target);
  hex->OnBombPowerBlast();
  invoke("CheckForNextMove", 0.5);
  showBombHint(false);
}

}  // namespace ninefold
