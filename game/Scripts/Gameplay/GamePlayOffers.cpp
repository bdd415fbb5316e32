// The tray: new offers drawn by the offer rules, a recorded offer restored (trusting nothing of
// the stored text), a used block marked in the record by its own offer position, and the move
// check that greys out blocks that fit nowhere and starts the game over.
#include <algorithm>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "game/Controllers/Constants.h"
#include "game/Controllers/InputController.h"
#include "game/Rules/HexFit.h"
#include "game/Rules/OfferRecord.h"
#include "game/Rules/SessionRules.h"
#include "game/Rules/SquareFit.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/Gameplay/HexaGridManager.h"
#include "game/Scripts/Gameplay/PieceManager.h"
#include "game/Scripts/Gameplay/SquareGridManager.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/BlockTemplates.h"
#include "game/Templates/HexBlockTemplates.h"
#include "game/Templates/Palette.h"

namespace ninefold {

using Quorvane::Controllers::Constants;
using Quorvane::Controllers::InputController;

nf::Node* GamePlay::makeOfferedBlock(int templateIndex, int slot, int colorCode) {
  nf::Node* tray = GridPiecesParent.get();
  if (!tray || templateIndex < 0 || templateIndex >= static_cast<int>(currentBlocks.size())) return nullptr;
  std::unique_ptr<nf::Node> built = currentBlocks[static_cast<size_t>(templateIndex)]();
  if (!built) return nullptr;
  // The block is named after the template of its slot, as the tray has always named them.
  const auto& names = squareBlockTemplates();
  if (squareMode_ && slot >= 0 && slot < static_cast<int>(names.size())) built->setName(names[static_cast<size_t>(slot)].name);
  const auto& hexNames = hexBlocks();
  if (!squareMode_ && slot >= 0 && slot < static_cast<int>(hexNames.size()))
    built->setName(hexNames[static_cast<size_t>(slot)].name);
  built->localScale = {rules::kOfferedBlockScale, rules::kOfferedBlockScale, 1};
  built->sizeDelta = {rules::kOfferedBlockSize, rules::kOfferedBlockSize};
  built->anchoredPosition = rules::traySlotPosition(slot);
  nf::Node* block = tray->addChild(std::move(built));
  if (auto* pm = block->getComponent<PieceManager>()) {
    pm->pieceId = templateIndex;
    pm->placePos = slot;
    if (isColorCode(colorCode)) pm->paintWithCode(colorCode);
  }
  return block;
}

void GamePlay::clearTray() {
  for (const nf::Handle<nf::Node>& h : currentGivenBlocks)
    if (nf::Node* n = h.get()) n->destroy();
  currentGivenBlocks.clear();
  currentGivenEntries_.clear();
}

void GamePlay::GenerateAllBlocksAlong() {
  if (currentBlocks.empty()) return;
  if (isLevelCompleted) return;
  UserProfile* profile = UserProfile::Instance();
  rules::OfferContext context;
  context.totalScore = totalScore;
  context.HelpShow = game_->HelpShow;
  context.isSudoku = sudokuMode_;
  context.squareBoard = squareMode_;
  context.templateCount = static_cast<int>(currentBlocks.size());
  context.lists = blockClasses;
  const rules::Offer offer = rules::GenerateAllBlocksAlong(context, rules::drawFrom(nf::Random::shared()));
  if (offer.HelpShow != context.HelpShow) {
    game_->HelpShow = offer.HelpShow;
    if (profile) profile->setHelpShow(offer.HelpShow);
  }
  clearTray();
  for (const rules::OfferedBlock& b : offer.blocks) {
    if (nf::Node* block = makeOfferedBlock(b.templateIndex, b.slot, b.colorCode)) {
      currentGivenBlocks.emplace_back(block);
      currentGivenEntries_.push_back(b.entry);
    }
  }
  nf::Log::write(rules::offerLogLine(offer.record));
  if (profile && squareMode_) profile->setOfferRecord(offer.record);
  CheckForNextMove();
}

void GamePlay::GenerateAllBlocksAlongContinue() {
  if (currentBlocks.empty()) return;
  UserProfile* profile = UserProfile::Instance();
  const std::string record = profile ? profile->offerRecord() : std::string(rules::kMissingOfferRecord);
  const rules::RestoredOffer restored =
      rules::GenerateAllBlocksAlongContinue(record, static_cast<int>(currentBlocks.size()));
  if (restored.needsNewOffer()) {
    // Every block of the record was used (the app went away between the last drop and the
    // next offer) or nothing in it could be read: a continued game never starts on an empty
    // tray, which the move check would take for a lost game.
    nf::Log::write("GamePlay <><> the recorded offer holds no block (" + record + "); a new offer is made");
    GenerateAllBlocksAlong();
    return;
  }
  clearTray();
  for (const rules::OfferedBlock& b : restored.blocks) {
    if (nf::Node* block = makeOfferedBlock(b.templateIndex, b.slot, b.colorCode)) {
      currentGivenBlocks.emplace_back(block);
      currentGivenEntries_.push_back(b.entry);
    }
  }
  CheckForNextMove();
}

void GamePlay::markUsed(nf::Node* block) {
  auto it = std::find_if(currentGivenBlocks.begin(), currentGivenBlocks.end(),
                         [block](const nf::Handle<nf::Node>& h) { return h.get() == block; });
  if (it == currentGivenBlocks.end()) return;
  const size_t i = static_cast<size_t>(it - currentGivenBlocks.begin());
  const int entry = i < currentGivenEntries_.size() ? currentGivenEntries_[i] : -1;
  UserProfile* profile = UserProfile::Instance();
  if (profile && squareMode_ && entry >= 0) {
    // The entry of this block's own offer position: two offered blocks may share a template.
    const rules::MarkResult r = rules::markOfferEntryUsed(profile->offerRecord(), entry);
    if (r.marked) profile->setOfferRecord(r.record);
  }
  currentGivenBlocks.erase(it);
  if (i < currentGivenEntries_.size()) currentGivenEntries_.erase(currentGivenEntries_.begin() + static_cast<long>(i));
}

void GamePlay::CheckForNextMove() {
  if (state_ != SessionState::Playing) {
    nf::Log::write("GamePlay <><> move check skipped: the game is not in play");
    return;
  }
  unplacableBlocks.clear();
  // Blocks whose node has gone are no longer offered.
  for (size_t i = currentGivenBlocks.size(); i-- > 0;) {
    if (!currentGivenBlocks[i].get()) {
      currentGivenBlocks.erase(currentGivenBlocks.begin() + static_cast<long>(i));
      if (i < currentGivenEntries_.size()) currentGivenEntries_.erase(currentGivenEntries_.begin() + static_cast<long>(i));
    }
  }
  std::vector<std::vector<PieceAlignment>> shapes;
  std::vector<PieceManager*> managers;
  for (const nf::Handle<nf::Node>& h : currentGivenBlocks) {
    PieceManager* pm = h.get() ? h.get()->getComponent<PieceManager>() : nullptr;
    managers.push_back(pm);
    shapes.push_back(pm ? pm->piceseDetails : std::vector<PieceAlignment>{});
  }
  rules::MoveCheck check;
  if (squareMode_) {
    SquareGridManager* board = squareBoard();
    const rules::SquareBoard data = board ? board->boardData() : rules::SquareBoard();
    UserProfile* profile = UserProfile::Instance();
    const int daily = dailyMode_ && profile ? profile->dailyProgress() : 0;
    check = rules::CheckForNextMove(data, std::span<const std::vector<PieceAlignment>>(shapes), daily);
  } else {
    // The hex board's own fit test; the tray's look and the verdict follow the same way.
    std::vector<std::vector<HexAxial>> hexShapes;
    for (const std::vector<PieceAlignment>& shape : shapes) {
      std::vector<HexAxial>& h = hexShapes.emplace_back();
      for (const PieceAlignment& a : shape) h.push_back({a.x, a.y});
    }
    const HexaGridManager* hex = hexBoard();
    const HexMoveCheck hc =
        hexMoveCheck(hex ? hex->boardData() : HexBoard(), std::span<const std::vector<HexAxial>>(hexShapes));
    for (HexTrayBlockFit f : hc.blocks)
      check.blocks.push_back(f == HexTrayBlockFit::EmptyShape ? rules::TrayBlockFit::EmptyShape
                             : f == HexTrayBlockFit::Fits     ? rules::TrayBlockFit::Fits
                                                              : rules::TrayBlockFit::NoFit);
    check.outcome = hc.movePossible ? rules::MoveCheckOutcome::Play : rules::MoveCheckOutcome::GameOver;
  }
  for (size_t i = 0; i < managers.size() && i < check.blocks.size(); ++i) {
    PieceManager* pm = managers[i];
    if (!pm) continue;
    switch (check.blocks[i]) {
      case rules::TrayBlockFit::EmptyShape: break;
      case rules::TrayBlockFit::NoFit: pm->setAlpha(kGreyedBlockAlpha); break;
      case rules::TrayBlockFit::Fits:
        if (sudokuMode_) {
          pm->paint(kSudokuBlockColor.color());
        } else {
          pm->setAlpha(1.f);
        }
        break;
    }
  }
  switch (check.outcome) {
    case rules::MoveCheckOutcome::GameOver:
      StartLevelComplete(rules::kGameOverDelay);
      return;
    case rules::MoveCheckOutcome::DailyComplete:
      isRescueDone = true;
      StartLevelComplete(rules::kGameOverDelay);
      return;
    case rules::MoveCheckOutcome::Play: break;
  }
  if (isLevelUpDisplay) {
    isLevelUpDisplay = false;
    if (InputController* ic = InputController::Instance()) ic->DisableInputForDelay(0.5f);
    invoke("LevelUpDialog", Constants::MethodInvokeDelay);
  }
}

}  // namespace ninefold
