// The tray: the game state's offers (new ones drawn by the offer rules, a recorded one restored
// trusting nothing of the stored text, a used block marked in the record by its own offer
// position) shown as block nodes, and the move check that greys out blocks that fit nowhere
// and starts the game over.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "game/Controllers/Constants.h"
#include "game/Controllers/InputController.h"
#include "game/Rules/OfferRecord.h"
#include "game/Rules/SavedGame.h"
#include "game/Rules/SessionRules.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/Gameplay/PieceManager.h"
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

rules::ShapeCatalogue GamePlay::blockShapes() const {
  // The shapes of the templates the tray nodes are built from, as many as the session offers.
  const std::vector<std::vector<rules::PieceAlignment>>& all = game_->squareGame() ? squareBlockShapes() : hexBlockShapes();
  return rules::ShapeCatalogue(all).first(std::min(all.size(), currentBlocks.size()));
}

void GamePlay::clearTray() {
  game_->tray.clear();
  showTray();
}

void GamePlay::showTray(const std::vector<rules::TrayBlock>& before) {
  std::vector<nf::Handle<nf::Node>> shown = std::move(currentGivenBlocks);
  currentGivenBlocks.clear();
  std::vector<rules::TrayBlock>& tray = game_->tray;
  for (size_t i = 0; i < tray.size();) {
    const rules::OfferedBlock& b = tray[i].offered;
    nf::Node* block = nullptr;
    for (size_t j = 0; j < before.size() && j < shown.size() && !block; ++j) {
      const rules::OfferedBlock& was = before[j].offered;
      if (was.slot == b.slot && was.templateIndex == b.templateIndex && was.colorCode == b.colorCode) {
        block = shown[j].get();
        shown[j] = {};
      }
    }
    if (!block) block = makeOfferedBlock(b.templateIndex, b.slot, b.colorCode);
    if (block) {
      currentGivenBlocks.emplace_back(block);
      ++i;
    } else {
      // A block with nothing to show it (no tray on the screen) is not offered.
      tray.erase(tray.begin() + static_cast<long>(i));
    }
  }
  for (const nf::Handle<nf::Node>& h : shown)
    if (nf::Node* n = h.get()) n->destroy();
}

void GamePlay::setTray(std::vector<rules::TrayBlock> tray) {
  const rules::ShapeCatalogue shapes = blockShapes();
  std::sort(tray.begin(), tray.end(),
            [](const rules::TrayBlock& a, const rules::TrayBlock& b) { return a.offered.slot < b.offered.slot; });
  const std::vector<rules::TrayBlock> before = std::move(game_->tray);
  game_->tray.clear();
  for (rules::TrayBlock& b : tray) {
    const int t = b.offered.templateIndex;
    if (t < 0 || t >= static_cast<int>(shapes.size())) continue;
    b.shape = shapes[static_cast<size_t>(t)];
    game_->tray.push_back(std::move(b));
  }
  // A block the tray already shows (same slot, template and colour) keeps its node.
  showTray(before);
}

void GamePlay::storeOfferRecord() {
  // Stored at the deal and at the drop, not only with the next save of the board: a game killed
  // between a deal and its next save continues with the blocks it was dealt. A hex game keeps
  // no record: its offers must not overwrite the square game's.
  if (UserProfile* profile = UserProfile::Instance(); profile && squareMode_) profile->setOfferRecord(game_->offerRecord);
}

void GamePlay::GenerateAllBlocksAlong() {
  if (currentBlocks.empty()) return;
  if (isLevelCompleted) return;
  UserProfile* profile = UserProfile::Instance();
  const int helpShow = game_->HelpShow;
  const rules::Offer offer = rules::dealOffer(*game_, blockShapes(), rules::drawFrom(nf::Random::shared()),
                                              {&blockClasses, sudokuMode_});
  // The offer may move the tutorial on (on either board): the game's step and its stored key.
  if (offer.HelpShow != helpShow) {
    game_->HelpShow = offer.HelpShow;
    if (profile) profile->setHelpShow(offer.HelpShow);
  }
  showTray();
  nf::Log::write(rules::offerLogLine(offer.record));
  storeOfferRecord();
  CheckForNextMove();
}

void GamePlay::GenerateAllBlocksAlongContinue() {
  if (currentBlocks.empty()) return;
  UserProfile* profile = UserProfile::Instance();
  const rules::SavedGame saved = profile ? profile->savedGame() : rules::SavedGame{};
  const rules::RestoredOffer restored = rules::restoreTray(*game_, saved, blockShapes());
  if (restored.needsNewOffer()) {
    // Every block of the record was used (the app went away between the last drop and the
    // next offer) or nothing in it could be read: a continued game never starts on an empty
    // tray, which the move check would take for a lost game.
    nf::Log::write("GamePlay <><> the recorded offer holds no block (" + game_->offerRecord + "); a new offer is made");
    GenerateAllBlocksAlong();
    return;
  }
  showTray();
  CheckForNextMove();
}

int GamePlay::trayIndexOf(const nf::Node* block) const {
  if (!block) return -1;
  for (size_t i = 0; i < currentGivenBlocks.size() && i < game_->tray.size(); ++i)
    if (currentGivenBlocks[i].get() == block) return static_cast<int>(i);
  return -1;
}

const rules::TrayBlock* GamePlay::trayEntryOf(const nf::Node* block) const {
  const int i = trayIndexOf(block);
  return i < 0 ? nullptr : &game_->tray[static_cast<size_t>(i)];
}

int GamePlay::traySlotOf(const nf::Node* block) const {
  const rules::TrayBlock* entry = trayEntryOf(block);
  return entry ? entry->offered.slot : -1;
}

nf::Node* GamePlay::trayBlockInSlot(int slot) const {
  const int i = rules::trayIndexOfSlot(*game_, slot);
  return i < 0 || i >= static_cast<int>(currentGivenBlocks.size()) ? nullptr
                                                                    : currentGivenBlocks[static_cast<size_t>(i)].get();
}

void GamePlay::markUsed(nf::Node* block) {
  const int i = trayIndexOf(block);
  if (i < 0) return;
  // The state marks the entry of this block's own offer position: two offered blocks may
  // share a template.
  rules::useTrayBlock(*game_, game_->tray[static_cast<size_t>(i)].offered.slot);
  currentGivenBlocks.erase(currentGivenBlocks.begin() + i);
  storeOfferRecord();
}

void GamePlay::CheckForNextMove() {
  if (state_ != SessionState::Playing) {
    nf::Log::write("GamePlay <><> move check skipped: the game is not in play");
    return;
  }
  unplacableBlocks.clear();
  // Blocks whose node has gone are no longer offered (their record entries stay as they are).
  std::vector<rules::TrayBlock>& tray = game_->tray;
  for (size_t i = currentGivenBlocks.size(); i-- > 0;) {
    if (!currentGivenBlocks[i].get()) {
      currentGivenBlocks.erase(currentGivenBlocks.begin() + static_cast<long>(i));
      if (i < tray.size()) tray.erase(tray.begin() + static_cast<long>(i));
    }
  }
  std::vector<PieceManager*> managers;
  for (const nf::Handle<nf::Node>& h : currentGivenBlocks) managers.push_back(h.get()->getComponent<PieceManager>());
  // The state's tray over the state's board (square or hex); the tray's look and the verdict
  // follow the same way on both.
  UserProfile* profile = UserProfile::Instance();
  const int daily = dailyMode_ && profile ? profile->dailyProgress() : 0;
  const rules::MoveCheck check = rules::trayMoveCheck(*game_, daily);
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
