// The offer record: the preference text ("GamePlayBlocks", "GamePlayBlocksDaily") that mirrors
// the tray so that a continued game gets the same blocks back. Grammar: entries separated by
// ",", one per offered block in offer order; an entry is "<template index>-<colour code>", or
// the index alone in the uncoloured (`isSudoku`) variant; a used block's index reads "NA".
// Written when an offer is drawn, marked when a block is dropped, and read back when a saved
// game continues.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/Rules/OfferGeneration.h"

namespace ninefold::rules {

// What a reader gets while the key is absent.
inline constexpr const char* kMissingOfferRecord = "NA";
inline constexpr const char* kUsedEntryNumber = "NA";

// The record key of the mode. A hex game gets none: its offers must not overwrite or restore
// the square game's record (the continue path rebuilds square boards only).
const char* offerRecordKey(bool isDaily, bool squareBoard = true);

// The record of a new offer, in offer order.
std::string writeOfferRecord(std::span<const OfferedBlock> blocks, bool isSudoku);

struct MarkResult {
  std::string record;   // the text to store (unchanged when nothing was marked)
  bool marked = false;
};
// Marks the entry at position `entry` (the block's `OfferedBlock::entry`) used. Blocks are
// told apart by their position, never by template index: two offered blocks may share a
// template. An entry already used, or a position the record does not hold, changes nothing.
MarkResult markOfferEntryUsed(std::string_view record, int entry);

struct RestoredOffer {
  std::vector<OfferedBlock> blocks;    // slot = entry = the entry's position
  std::vector<std::string> problems;   // one line per entry that was skipped or repaired
  int usedEntries = 0;                 // "NA" entries passed over
  // Nothing came back (every entry used, or none readable): the caller makes a new offer
  // (`GenerateAllBlocksAlong`) instead of starting the game over on an empty tray.
  bool needsNewOffer() const { return blocks.empty(); }
};

// The offer of a continued game, read from the stored text. A number that is missing or is not
// a 32-bit decimal reads as 0; an entry whose index names no template, an empty entry, and
// every entry past the third are skipped; a colour code outside 101..109 leaves the block in
// its template colour. Each such repair is logged and listed in `problems`.
RestoredOffer GenerateAllBlocksAlongContinue(std::string_view record, int templateCount);

}  // namespace ninefold::rules
