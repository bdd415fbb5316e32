// The preference store and its file format: a header line, one escaped line per value and a
// closing count, so that a damaged or truncated file is recognised instead of half-read.
#include "engine/store/PreferenceStore.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"

namespace nf {
namespace {

// Keeps typed values in memory and writes the whole set to one text file when something changes.
// The constructor reads that file through parse(), falls back on the good copy if it is damaged,
// and records the outcome in source_. Setters go through set(), which skips a value already
// stored, and then write(), which leaves dirty_ set on failure; while it is set, the next change
// is written even if it alters nothing. serialize() and parse() must stay in step, and parse()
// compares this header line whole, so altering it rejects existing files.
constexpr std::string_view kHeader = "ninefold-preferences 1";

// Escapes what would split a line wrongly, since a raw space separates fields and a newline ends
// an entry. The text "a b" becomes a\sb, and a backslash is doubled so that unescape() can tell it
// from an escape.
void appendEscaped(std::string& out, std::string_view s) {
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case ' ': out += "\\s"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default: out += c;
    }
  }
}

// Reverses appendEscaped() and refuses what it could not have produced: raw blanks, unknown
// escapes, a lone backslash at the end. On false, out may hold the part read so far.
bool unescape(std::string_view s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == ' ' || c == '\t' || c == '\r') return false;  // never written raw
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == s.size()) return false;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case 's': out += ' '; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '0': out += '\0'; break;
      default: return false;
    }
  }
  return true;
}

std::string floatText(float v) {
  // The classic locale keeps "." as the decimal point whatever the process locale is;
  // nine significant digits bring every float back bit for bit.
  std::ostringstream os;
  os.imbue(std::locale::classic());
  os.precision(9);
  os << v;
  return os.str();
}

bool parseFloat(const std::string& s, float& out) {
  if (s == "nan") {
    out = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  if (s == "inf" || s == "-inf") {
    out = s[0] == '-' ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return true;
  }
  std::istringstream is(s);
  is.imbue(std::locale::classic());
  is >> out;
  // Text left after the number, as in "1.5x", is refused. fail() has to be asked first, because
  // peek() on a stream already at its end may set failbit itself.
  return !is.fail() && is.peek() == std::char_traits<char>::eof();
}

bool parseInt(const std::string& s, long long lo, long long hi, long long& out) {
  // Without this check strtoll would leave end at the start of the empty text, and 0 would pass as
  // a parsed number.
  if (s.empty()) return false;
  // strtoll reports overflow through errno and does not clear it on success, so an older error
  // would otherwise fail a good number.
  errno = 0;
  char* end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  return errno == 0 && end == s.c_str() + s.size() && out >= lo && out <= hi;
}

}  // namespace

// The map's key order makes equal values give equal text, which keepGoodCopy() relies on to
// compare. One int 5 under "a b" gives the header, then i a\sb 5, then end 1.
std::string PreferenceStore::serialize(const std::map<std::string, Value>& values) {
  std::string out;
  out.reserve(64 + values.size() * 40);
  out += kHeader;
  out += '\n';
  for (auto& [key, value] : values) {
    if (auto* i = std::get_if<int32_t>(&value)) {
      out += "i ";
      appendEscaped(out, key);
      out += ' ';
      out += std::to_string(*i);
    } else if (auto* f = std::get_if<float>(&value)) {
      out += "f ";
      appendEscaped(out, key);
      out += ' ';
      out += floatText(*f);
    } else {
      out += "t ";
      appendEscaped(out, key);
      out += ' ';
      appendEscaped(out, std::get<std::string>(value));
    }
    out += '\n';
  }
  out += "end ";
  out += std::to_string(values.size());
  out += '\n';
  return out;
}

// Gathers into a local map and moves it to out only at a valid closing line, so a failed parse
// leaves the caller's map alone.
bool PreferenceStore::parse(std::string_view text, std::map<std::string, Value>& out) {
  std::map<std::string, Value> values;
  size_t pos = 0;
  auto nextLine = [&](std::string_view& line) {
    if (pos >= text.size()) return false;
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) return false;  // a complete file ends with a newline
    line = text.substr(pos, nl - pos);
    pos = nl + 1;
    return true;
  };
  std::string_view line;
  if (!nextLine(line) || line != kHeader) return false;
  std::string key, raw;
  while (nextLine(line)) {
    if (line.substr(0, 4) == "end ") {
      long long count = 0;
      if (!parseInt(std::string(line.substr(4)), 0, 1LL << 40, count)) return false;
      // Three entries before "end 2", or anything after the closing line, make the file invalid;
      // this catches lost or added lines.
      if (static_cast<size_t>(count) != values.size() || pos != text.size()) return false;
      out = std::move(values);
      return true;
    }
    if (line.size() < 3 || line[1] != ' ') return false;
    // Keys hold no raw space, so the first one from index 2 ends the key. In i a\sb 5, sep is 6,
    // the escaped key has 4 characters and the field is 5.
    size_t sep = line.find(' ', 2);
    if (sep == std::string_view::npos) return false;
    if (!unescape(line.substr(2, sep - 2), key)) return false;
    std::string_view field = line.substr(sep + 1);
    Value v;
    switch (line[0]) {
      case 'i': {
        long long n = 0;
        if (!parseInt(std::string(field), INT32_MIN, INT32_MAX, n)) return false;
        v = static_cast<int32_t>(n);
        break;
      }
      case 'f': {
        float f = 0;
        if (!parseFloat(std::string(field), f)) return false;
        v = f;
        break;
      }
      case 't':
        if (!unescape(field, raw)) return false;
        v = raw;
        break;
      default:
        return false;
    }
    if (!values.emplace(key, std::move(v)).second) return false;  // never written twice
  }
  return false;  // no closing line: truncated
}

PreferenceStore::PreferenceStore(FileSystem& fs, std::string path, std::string goodCopyPath)
    : fs_(&fs), path_(std::move(path)), goodCopyPath_(std::move(goodCopyPath)) {
  std::string folder = folderOf(path_);
  if (!folder.empty()) fs_->makeFolders(folder);
  if (fs_->isFolder(path_)) {
    Log::error("Preferences: " + path_ + " is a folder, not a file; nothing can be stored until it is gone");
    source_ = Source::Lost;
    return;
  }
  std::optional<std::string> text = fs_->read(path_);
  // source_ keeps its initial Missing here and the good copy is not consulted: an absent file is
  // not a damaged one.
  if (!text && !fs_->exists(path_)) return;  // a first launch
  if (text && parse(*text, values_)) {
    source_ = Source::File;
    return;
  }
  values_.clear();
  moveAsideCorrupt(*fs_, path_, text ? "not a preference file" : "cannot be read");
  if (!goodCopyPath_.empty() && loadFrom(goodCopyPath_)) {
    source_ = Source::RestoredCopy;
    Log::error("Preferences restored from their last good copy " + goodCopyPath_);
    // Puts the restored values under path_ again; with the damaged file moved aside, the next
    // launch would otherwise find none there and take it for a first one.
    write();
    return;
  }
  source_ = Source::Lost;
  if (!goodCopyPath_.empty()) Log::error("Preferences: no good copy to restore from; the store starts empty");
}

bool PreferenceStore::loadFrom(const std::string& path) {
  std::optional<std::string> text = fs_->read(path);
  std::map<std::string, Value> values;
  if (!text || !parse(*text, values)) return false;
  values_ = std::move(values);
  return true;
}

void PreferenceStore::keepGoodCopy() {
  // An empty store is not copied, so after a loss an older copy is not overwritten with nothing.
  if (goodCopyPath_.empty() || values_.empty()) return;
  const std::string text = serialize(values_);
  if (fs_->read(goodCopyPath_) == text) return;
  if (!fs_->writeAtomic(goodCopyPath_, text)) Log::warning("Preferences: the good copy could not be written");
}

int32_t PreferenceStore::getInt(const std::string& key, int32_t def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : def;
}

float PreferenceStore::getFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  auto* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

void PreferenceStore::setInt(const std::string& key, int32_t value) { set(key, value); }
void PreferenceStore::setFloat(const std::string& key, float value) { set(key, value); }
void PreferenceStore::setString(const std::string& key, const std::string& value) { set(key, value); }

void PreferenceStore::set(const std::string& key, Value v) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    // Same type and the same bits (a NaN equals itself here): nothing changed, nothing to write.
    bool same = it->second.index() == v.index();
    if (same) {
      if (auto* f = std::get_if<float>(&v)) {
        // Comparing bytes also tells 0.0 from -0.0, which == would call equal.
        same = std::memcmp(f, &std::get<float>(it->second), sizeof(float)) == 0;
      } else {
        same = it->second == v;
      }
    }
    if (same && !dirty_) return;
    it->second = std::move(v);
  } else {
    values_.emplace(key, std::move(v));
  }
  write();
}

bool PreferenceStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void PreferenceStore::deleteKey(const std::string& key) {
  if (values_.erase(key) == 0 && !dirty_) return;
  write();
}

void PreferenceStore::deleteAll() {
  // An empty store whose file exists is still written. The file then holds the header and "end 0"
  // rather than disappearing, and the next launch reads it as a whole file.
  if (values_.empty() && !dirty_ && !fs_->exists(path_)) return;
  values_.clear();
  write();
}

std::map<std::string, int32_t> PreferenceStore::ints() const {
  std::map<std::string, int32_t> out;
  for (auto& [k, v] : values_)
    if (auto* i = std::get_if<int32_t>(&v)) out.emplace(k, *i);
  return out;
}

std::map<std::string, float> PreferenceStore::floats() const {
  std::map<std::string, float> out;
  for (auto& [k, v] : values_)
    if (auto* f = std::get_if<float>(&v)) out.emplace(k, *f);
  return out;
}

std::map<std::string, std::string> PreferenceStore::texts() const {
  std::map<std::string, std::string> out;
  for (auto& [k, v] : values_)
    if (auto* s = std::get_if<std::string>(&v)) out.emplace(k, *s);
  return out;
}

void PreferenceStore::write() {
  ++changes_;
  if (fs_->writeAtomic(path_, serialize(values_))) {
    dirty_ = false;
    return;
  }
  // dirty_ still tells how the previous write went, so a run of failures is logged once; it must
  // be tested before it is set.
  if (!dirty_) Log::error("Preferences could not be written to " + path_ + "; the next change tries again");
  dirty_ = true;
}

}  // namespace nf
