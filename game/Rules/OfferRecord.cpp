// Writing, marking and reading the offer record. Reading never trusts the text: it comes from
// the preference store, which a crash, an older build or a hand edit may have left in any
// shape.
#include "game/Rules/OfferRecord.h"

#include "engine/core/Log.h"

namespace ninefold::rules {
namespace {

// Turns the offered blocks into one line of text and back, with one splitter serving both marking
// and reading. An entry's position is its identity throughout: marking rewrites one entry in place
// so the others keep their positions, and reading hands the position back as both slot and entry.
// The splitter keeps empty pieces and returns at least one piece even for empty text, so callers
// may index the first piece unchecked. Its views point into the caller's text, which must outlive
// them.
std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

const char* offerRecordKey(bool isDaily, bool squareBoard) {
  if (!squareBoard) return nullptr;
  return isDaily ? "GamePlayBlocksDaily" : "GamePlayBlocks";
}

std::string writeOfferRecord(std::span<const OfferedBlock> blocks, bool isSudoku) {
  std::string record;
  for (const OfferedBlock& b : blocks) {
    // Testing the text instead of an index works because every entry adds at least one digit.
    if (!record.empty()) record += ",";
    record += std::to_string(b.templateIndex);
    if (!isSudoku) record += "-" + std::to_string(b.colorCode);
  }
  return record;
}

MarkResult markOfferEntryUsed(std::string_view record, int entry) {
  MarkResult out{std::string(record), false};
  std::vector<std::string_view> entries = split(record, ',');
  if (entry < 0 || entry >= static_cast<int>(entries.size())) {
    nf::Log::warning("GamePlayBlocks <><> no entry " + std::to_string(entry) + " to mark in " + out.record);
    return out;
  }
  std::string_view target = entries[static_cast<size_t>(entry)];
  const size_t dash = target.find('-');
  // Without a dash the position is npos and the whole entry is taken, so "NA" and "NA-103" both
  // count as used.
  const std::string_view number = target.substr(0, dash);
  if (number == kUsedEntryNumber) return out;
  std::string rebuilt;
  for (size_t e = 0; e < entries.size(); ++e) {
    if (e) rebuilt += ",";
    if (static_cast<int>(e) == entry) {
      rebuilt += kUsedEntryNumber;
      // The colour part survives: marking entry 1 of "4-101,7-103" gives "4-101,NA-103".
      if (dash != std::string_view::npos) rebuilt += target.substr(dash);
    } else {
      rebuilt += entries[e];
    }
  }
  out.record = std::move(rebuilt);
  out.marked = true;
  return out;
}

RestoredOffer GenerateAllBlocksAlongContinue(std::string_view record, int templateCount) {
  RestoredOffer out;
  auto problem = [&out](std::string line) {
    nf::Log::warning("GamePlayBlocks <><> " + line);
    out.problems.push_back(std::move(line));
  };
  const std::vector<std::string_view> entries = split(record, ',');
  for (size_t e = 0; e < entries.size(); ++e) {
    const std::string_view entry = entries[e];
    const std::vector<std::string_view> parts = split(entry, '-');
    // Tested before the slot limit, so a used entry past the third is counted and not reported as
    // a problem.
    if (parts[0] == kUsedEntryNumber) {
      ++out.usedEntries;
      continue;
    }
    const std::string where = "entry " + std::to_string(e) + " \"" + std::string(entry) + "\"";
    if (e >= static_cast<size_t>(kTraySlots)) {
      problem(where + " skipped: the tray has three slots");
      continue;
    }
    if (entry.find_first_not_of(" \t") == std::string_view::npos) {
      problem(where + " skipped: empty");
      continue;
    }
    int index = 0;
    if (auto parsed = parseInt32(parts[0])) {
      index = *parsed;
    } else {
      // The entry is not dropped here: index 0 still goes through the range check below and comes
      // back as template 0 if there is one.
      problem(where + ": template index is not a number, read as 0");
    }
    if (index < 0 || index >= templateCount) {
      problem(where + " skipped: no template " + std::to_string(index));
      continue;
    }
    int code = 0;
    if (parts.size() > 1) {
      if (auto parsed = parseInt32(parts[1])) code = *parsed;
      if (code != 0 && (code < 101 || code > 109)) problem(where + ": colour code out of range, template colour kept");
    }
    OfferedBlock block;
    // The position in the record, not the number of blocks restored so far: "NA-101,7-103" gives
    // one block with slot and entry 1, so a later mark hits the right entry.
    block.slot = static_cast<int>(e);
    block.entry = static_cast<int>(e);
    block.templateIndex = index;
    // Code 0 means the template's own colour. A stored 110 is reported and becomes 0, while a
    // stored 0 passes without a report.
    block.colorCode = (code >= 101 && code <= 109) ? code : 0;
    out.blocks.push_back(block);
  }
  return out;
}

}  // namespace ninefold::rules
