// Commits over the data folder: held writes, the journal, its replay at launch and the sweep of
// temporary files.
#include "engine/store/JournaledFileSystem.h"

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Journal.h"

namespace nf {
namespace {

// Groups file changes under one root so that they reach the disk together. Between begin() and
// end(), writeAtomic and remove only record their change in pending_; the outermost end() runs
// flush(), which drops changes the disk already has, journals what remains when needed and applies
// it file by file. read, exists and list lay pending_ over the base, so callers see held changes
// as done. known_ remembers contents read or written and serves to recognise a write of the same
// bytes.
bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

JournaledFileSystem::JournaledFileSystem(FileSystem& base, std::string root) : base_(&base), root_(std::move(root)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

// Decides whether a path takes part in commits; nullopt sends the caller straight to the base.
// With root "data", "data/a.txt" gives "a.txt", while "data/sub/a.txt" is refused because an entry
// name holds no slash.
std::optional<std::string> JournaledFileSystem::heldName(const std::string& path) const {
  std::string name;
  if (root_.empty()) {
    name = path;
  } else {
    const std::string prefix = root_ == "/" ? root_ : root_ + "/";
    if (path.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    name = path.substr(prefix.size());
  }
  // The journal cannot be an entry of itself, and a name with the temporary suffix would be swept
  // by the next recover(), so neither is taken into a commit.
  if (!isJournalEntryName(name) || name == kJournalName || endsWith(name, kTempSuffix)) return std::nullopt;
  if (through_.count(name)) return std::nullopt;
  return name;
}

// ---- Launch ----

JournaledFileSystem::Recovery JournaledFileSystem::recover() {
  Recovery r;
  const std::string journal = pathOf(kJournalName);
  std::optional<std::string> text = base_->read(journal);
  if (text) {
    std::vector<JournalEntry> entries;
    if (decodeJournal(*text, entries)) {
      bool ok = true;
      // apply() stands before ok so that && cannot skip it: one failed file does not keep the
      // later ones from being tried. Entries hold whole contents, so replaying the same journal
      // again gives the same files.
      for (const JournalEntry& e : entries) ok = apply(e.name, e.data) && ok;
      if (ok) base_->remove(journal);
      journalOnDisk_ = !ok;
      r.replayed = true;
      Log::write("Journal: the move the app's end interrupted was completed (" + std::to_string(entries.size()) +
                 " files" + (ok ? ")" : "; some could not be written, the journal is kept)"));
    } else {
      r.rejected = true;
      moveAsideCorrupt(*base_, journal, "not a whole journal; the move it held is not applied");
    }
  } else if (base_->exists(journal)) {
    r.rejected = true;
    moveAsideCorrupt(*base_, journal, "cannot be read; the move it held is not applied");
  }
  for (const std::string& name : base_->list(root_)) {
    if (!endsWith(name, kTempSuffix)) continue;
    if (base_->remove(pathOf(name))) {
      r.tempsRemoved.push_back(name);
      Log::write("Journal: removed " + name + ", left by a write the app's end cut short");
    }
  }
  return r;
}

// ---- Commits ----

void JournaledFileSystem::begin() { ++depth_; }

// An end() without a begin() leaves depth_ at 0. An inner end() answers true although nothing is
// on disk yet; the outermost one reports the result of flush().
bool JournaledFileSystem::end() {
  if (depth_ == 0) return true;
  if (--depth_ > 0) return true;
  return flush();
}

// Puts one change on the disk, for both flush() and recover(). After a failed write known_ forgets
// the file, so a later write is not skipped on the strength of content that may no longer be
// there.
bool JournaledFileSystem::apply(const std::string& name, const std::optional<std::string>& data) {
  const std::string path = pathOf(name);
  if (data) {
    if (!base_->writeAtomic(path, *data)) {
      known_.erase(name);
      return false;
    }
    known_[name] = *data;
    return true;
  }
  known_.erase(name);
  return base_->remove(path) || !base_->exists(path);
}

bool JournaledFileSystem::flush() {
  // What would not change the disk is dropped first: a move that rewrites a file with the
  // bytes it already holds writes nothing for it.
  for (auto it = pending_.begin(); it != pending_.end();) {
    auto k = known_.find(it->first);
    // A write is redundant when known_ holds the same bytes, a removal when the file is not there.
    // Without a known_ entry the file is written even if its bytes would match.
    const bool same = it->second ? (k != known_.end() && k->second == *it->second) : !base_->exists(pathOf(it->first));
    if (same) {
      ++counts_.unchanged;
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  if (pending_.empty()) return true;
  ++counts_.commits;
  // A journal left by a failed commit must be replaced by one that holds this commit too:
  // replaying the old one after this write would bring older content back.
  const bool useJournal = pending_.size() > 1 || journalOnDisk_;
  const std::string journal = pathOf(kJournalName);
  // With two files pending the journal goes first. If the loop above dropped one of them and no
  // older journal is left, the other's own atomic write is enough.
  if (useJournal) {
    std::vector<JournalEntry> entries;
    entries.reserve(pending_.size());
    for (const auto& [name, data] : pending_) entries.push_back({name, data});
    if (!base_->writeAtomic(journal, encodeJournal(entries))) {
      if (!failureLogged_) Log::error("Journal: cannot write " + journal + "; the move is kept for the next commit");
      failureLogged_ = true;
      return false;
    }
    journalOnDisk_ = true;
    ++counts_.journals;
  }
  bool ok = true;
  // Applied entries leave pending_, failed ones stay for the next flush(). If the second of three
  // fails, fileWrites grows by 2 and one entry remains, while the journal still lists all three.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (apply(it->first, it->second)) {
      ++counts_.fileWrites;
      it = pending_.erase(it);
    } else {
      ok = false;
      ++it;
    }
  }
  if (!ok) {
    // The journal stays: a launch after a kill completes the move from it.
    if (!failureLogged_) Log::error("Journal: a file of the move could not be written; it is tried again");
    failureLogged_ = true;
    return false;
  }
  if (useJournal && (base_->remove(journal) || !base_->exists(journal))) journalOnDisk_ = false;
  failureLogged_ = false;
  return true;
}

// ---- The file system ----

std::optional<std::string> JournaledFileSystem::read(const std::string& path) {
  std::optional<std::string> name = heldName(path);
  if (name) {
    auto it = pending_.find(*name);
    if (it != pending_.end()) return it->second;
  }
  std::optional<std::string> text = base_->read(path);
  if (name) {
    if (text) {
      known_[*name] = *text;
    } else {
      known_.erase(*name);
    }
  }
  return text;
}

bool JournaledFileSystem::writeAtomic(const std::string& path, std::string_view data) {
  std::optional<std::string> name = heldName(path);
  if (!name) return base_->writeAtomic(path, data);
  begin();
  pending_[*name] = std::string(data);
  return end();
}

bool JournaledFileSystem::append(const std::string& path, std::string_view data) {
  if (heldName(path)) return FileSystem::append(path, data);
  return base_->append(path, data);
}

bool JournaledFileSystem::exists(const std::string& path) {
  if (std::optional<std::string> name = heldName(path)) {
    auto it = pending_.find(*name);
    if (it != pending_.end()) return it->second.has_value();
  }
  return base_->exists(path);
}

bool JournaledFileSystem::remove(const std::string& path) {
  std::optional<std::string> name = heldName(path);
  if (!name) return base_->remove(path);
  // Asked before the removal is held, because exists() would then answer from pending_ and say
  // false.
  const bool existed = exists(path);
  begin();
  pending_[*name] = std::nullopt;
  return end() && existed;
}

bool JournaledFileSystem::rename(const std::string& from, const std::string& to) {
  std::optional<std::string> a = heldName(from), b = heldName(to);
  // A rename acts on the disk: what is held for either file goes there first.
  if ((a && pending_.count(*a)) || (b && pending_.count(*b))) flush();
  // The base moves the contents without apply(), so what known_ says of either name no longer
  // holds.
  if (a) known_.erase(*a);
  if (b) known_.erase(*b);
  return base_->rename(from, to);
}

std::vector<std::string> JournaledFileSystem::list(const std::string& folder) {
  std::vector<std::string> out = base_->list(folder);
  std::string f = folder;
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  if (f != root_ || pending_.empty()) return out;
  // The set keeps names unique, as a held write may replace a file the base already lists.
  std::set<std::string> names(out.begin(), out.end());
  for (const auto& [name, data] : pending_) {
    if (data) {
      names.insert(name);
    } else {
      names.erase(name);
    }
  }
  return {names.begin(), names.end()};
}

}  // namespace nf
