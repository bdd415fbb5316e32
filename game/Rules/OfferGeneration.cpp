// The offer draw. The order of draws is part of the rules (a seeded game repeats its offers and
// saved offers read back): a scripted source in the tests replays fixed draw sequences.
#include "game/Rules/OfferGeneration.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/Rules/OfferRecord.h"

namespace ninefold::rules {

// Draws the tray's blocks from a random source the caller passes in. For each slot the score picks
// a band, the band turns a draw into a class, and a position in that class's list gives the
// template, which the tutorial or the hex board may then replace. Blocks with a usable template
// are collected and written to the offer record at the end.
const std::vector<int>& BlockClassLists::of(BlockClass c) const {
  switch (c) {
    case BlockClass::Easy: return easyblocks_ids;
    case BlockClass::Medium: return mediumblocks_ids;
    case BlockClass::Hard: return hardblocks_ids;
    case BlockClass::Extreme: return extremeblocks_ids;
  }
  return easyblocks_ids;
}

std::optional<BlockClass> BlockClassLists::classOfNumber(int blockNumber) const {
  for (BlockClass c : {BlockClass::Easy, BlockClass::Medium, BlockClass::Hard, BlockClass::Extreme}) {
    const auto& list = of(c);
    if (std::find(list.begin(), list.end(), blockNumber) != list.end()) return c;
  }
  return std::nullopt;
}

ScoreBand scoreBand(int totalScore) {
  if (totalScore >= 1201) return {20, 25, 75};
  if (totalScore >= 1001) return {15, 20, 70};
  if (totalScore >= 700) return {10, 15, 65};
  if (totalScore >= 400) return {5, 10, 60};
  return {0, 5, 55};
}

BlockClass classOfDraw(int b, ScoreBand band) {
  // With the band {20, 25, 75}, draws 80..99 are extreme, 56..79 hard, 31..55 medium and 0..30
  // easy. With {0, 5, 55} the extreme bound is 100, which a draw below 100 cannot reach.
  if (b >= 100 - band.X) return BlockClass::Extreme;
  if (b > 100 - band.X - band.Hd) return BlockClass::Hard;
  if (b > band.M - band.X - band.Hd) return BlockClass::Medium;
  return BlockClass::Easy;
}

nf::Vec2 traySlotPosition(int slot) { return {200.f - 200.f * static_cast<float>(slot), 0.f}; }

std::vector<int> offerSlots(int helpShow, bool isSudoku) {
  if (helpShow >= (isSudoku ? 3 : 2)) return {0, 1, 2};
  return {1};
}

std::optional<int> tutorialBlockOverride(int helpShow, bool isSudoku) {
  if (helpShow == 0 || helpShow == 1) return 12;
  if (helpShow == 2 && isSudoku) return 0;
  return std::nullopt;
}

namespace {

// A class list to draw from: the drawn one, or, should a configured list be empty, the first
// non-empty one (an empty list has no position to draw).
const std::vector<int>* drawableList(const BlockClassLists& lists, BlockClass c) {
  if (!lists.of(c).empty()) return &lists.of(c);
  for (BlockClass other : {BlockClass::Easy, BlockClass::Medium, BlockClass::Hard, BlockClass::Extreme}) {
    if (!lists.of(other).empty()) return &lists.of(other);
  }
  return nullptr;
}

}  // namespace

Offer GenerateAllBlocksAlong(const OfferContext& context, const UniformDraw& draw) {
  Offer offer;
  offer.HelpShow = context.HelpShow;
  if (context.templateCount <= 0) return offer;
  std::vector<int> drawnPositions;
  for (int slot : offerSlots(context.HelpShow, context.isSudoku)) {
    const ScoreBand band = scoreBand(context.totalScore);
    const int b = draw(0, 100);
    const std::vector<int>* list = drawableList(context.lists, classOfDraw(b, band));
    int i = -1;
    if (list) {
      const int size = static_cast<int>(list->size());
      int g = draw(0, size);
      // Positions are compared across classes: 5 in the easy list followed by 5 in the medium list
      // also draws again. The repeat is not checked, so it may give the same position.
      if (std::find(drawnPositions.begin(), drawnPositions.end(), g) != drawnPositions.end()) g = draw(0, size);
      drawnPositions.push_back(g);
      // Block numbers start at 1 and templates at 0. The clamp keeps an out-of-range draw inside
      // the list.
      i = (*list)[static_cast<size_t>(std::clamp(g, 0, size - 1))] - 1;
    }
    // Replaces the template only after the class draws, so tutorial steps use up the same draws as
    // later ones.
    if (std::optional<int> fixed = tutorialBlockOverride(offer.HelpShow, context.isSudoku)) i = *fixed;
    if (offer.HelpShow == 0) offer.HelpShow = 1;
    // On the hex board this draw overrides the class pick and the tutorial block alike, though the
    // draws before it are still spent.
    if (!context.squareBoard) i = draw(0, context.templateCount);
    OfferedBlock block;
    block.slot = slot;
    block.templateIndex = i;
    // Drawn before the template check, so a slot that is then skipped still uses up its colour
    // draw.
    if (!context.isSudoku) block.colorCode = draw(101, 110);
    if (i < 0 || i >= context.templateCount) {
      nf::Log::warning("GamePlayBlocks <><> no template " + std::to_string(i) + " for slot " + std::to_string(slot));
      continue;
    }
    // Counts kept blocks, not slots: a lone block in slot 1 has entry 0.
    block.entry = static_cast<int>(offer.blocks.size());
    offer.blocks.push_back(block);
  }
  offer.record = writeOfferRecord(offer.blocks, context.isSudoku);
  return offer;
}

std::string offerLogLine(const std::string& record) { return "GamePlayBlocks <><> " + record; }

}  // namespace ninefold::rules
