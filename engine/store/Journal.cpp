// The journal's file form: length-prefixed entries and a closing line with a checksum, so that
// anything short of a whole journal is recognised and refused.
#include "engine/store/Journal.h"

#include <cstdint>

namespace nf {
namespace {

constexpr std::string_view kHeader = "ninefold-journal 1\n";
// Larger entries are refused: the files of a move are a few kilobytes.
constexpr size_t kMaxEntryBytes = 64u << 20;

uint64_t fnv1a(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string hex(uint64_t v) {
  static const char* digits = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<size_t>(i)] = digits[v & 15];
  return out;
}

// A decimal count without sign, blanks or leading zeros (the encoder's own form only).
bool parseCount(std::string_view s, size_t limit, size_t& out) {
  if (s.empty() || s.size() > 12 || (s.size() > 1 && s[0] == '0')) return false;
  size_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<size_t>(c - '0');
  }
  if (v > limit) return false;
  out = v;
  return true;
}

// The line starting at `pos` (without its newline); false when no newline follows.
bool takeLine(std::string_view text, size_t& pos, std::string_view& line) {
  size_t nl = text.find('\n', pos);
  if (nl == std::string_view::npos) return false;
  line = text.substr(pos, nl - pos);
  pos = nl + 1;
  return true;
}

}  // namespace

bool isJournalEntryName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

std::string encodeJournal(const std::vector<JournalEntry>& entries) {
  std::string out(kHeader);
  for (const JournalEntry& e : entries) {
    if (e.data) {
      out += "write " + e.name + " " + std::to_string(e.data->size()) + "\n";
      out += *e.data;
      out += '\n';
    } else {
      out += "remove " + e.name + "\n";
    }
  }
  const uint64_t sum = fnv1a(out);
  out += "end " + std::to_string(entries.size()) + " " + hex(sum) + "\n";
  return out;
}

bool decodeJournal(std::string_view text, std::vector<JournalEntry>& out) {
  if (text.substr(0, kHeader.size()) != kHeader) return false;
  std::vector<JournalEntry> entries;
  size_t pos = kHeader.size();
  std::string_view line;
  while (pos < text.size()) {
    const size_t lineStart = pos;
    if (!takeLine(text, pos, line)) return false;
    if (line.substr(0, 4) == "end ") {
      const std::string_view rest = line.substr(4);
      const size_t space = rest.find(' ');
      if (space == std::string_view::npos) return false;
      size_t count = 0;
      if (!parseCount(rest.substr(0, space), entries.size(), count) || count != entries.size()) return false;
      if (rest.substr(space + 1) != hex(fnv1a(text.substr(0, lineStart)))) return false;
      if (pos != text.size()) return false;  // nothing may follow the closing line
      out = std::move(entries);
      return true;
    }
    if (line.substr(0, 7) == "remove ") {
      const std::string_view name = line.substr(7);
      if (!isJournalEntryName(name)) return false;
      entries.push_back({std::string(name), std::nullopt});
      continue;
    }
    if (line.substr(0, 6) != "write ") return false;
    const std::string_view rest = line.substr(6);
    const size_t space = rest.rfind(' ');
    if (space == std::string_view::npos) return false;
    const std::string_view name = rest.substr(0, space);
    size_t size = 0;
    if (!isJournalEntryName(name) || !parseCount(rest.substr(space + 1), kMaxEntryBytes, size)) return false;
    if (text.size() - pos < size + 1 || text[pos + size] != '\n') return false;
    entries.push_back({std::string(name), std::string(text.substr(pos, size))});
    pos += size + 1;
  }
  return false;  // no closing line: not a whole journal
}

}  // namespace nf
