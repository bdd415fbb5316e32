// The journal of one commit: the whole new content (or the removal) of every file one move
// changes, in a single small file written atomically before any of those files. A launch that
// finds a journal applies it again, so a move reaches the data folder wholly or not at all.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nf {

struct JournalEntry {
  std::string name;                 // a file directly inside the journal's folder
  std::optional<std::string> data;  // the new content; nothing: the file is removed
  bool operator==(const JournalEntry&) const = default;
};

// The file form: a header line, then per entry "write NAME SIZE\n" followed by SIZE bytes and a
// newline, or "remove NAME\n", then "end COUNT CHECKSUM\n" (FNV-1a 64 of everything before
// that line, in hex). Names must pass isJournalEntryName.
std::string encodeJournal(const std::vector<JournalEntry>& entries);
// False (and `out` left as it was) unless the text is one whole journal with safe names: a
// damaged or hostile journal is never half-applied, nor can it reach outside its folder.
bool decodeJournal(std::string_view text, std::vector<JournalEntry>& out);
// A plain file name: 1 to 255 bytes, no "/", no control characters or spaces, not "." or "..".
bool isJournalEntryName(std::string_view name);

}  // namespace nf
