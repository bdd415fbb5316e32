// The data folder's files as one unit: the writes made during a commit (the app opens one per
// frame, so per player action) are held and reach the disk together at its end: one changed
// file by its own atomic write, several through a journal written first and removed after.
// At launch, before any store reads, recover() applies a journal a kill left behind and
// sweeps the temporary files of writes a kill cut short. Every other call passes through.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/store/FileSystem.h"

namespace nf {

class JournaledFileSystem : public FileSystem {
 public:
  static constexpr const char* kJournalName = "commit.journal";
  static constexpr const char* kTempSuffix = ".tmp";

  // `root`: the folder whose files a commit groups; the journal lives in it. Paths outside it
  // are never held.
  JournaledFileSystem(FileSystem& base, std::string root);

  struct Recovery {
    bool replayed = false;  // a whole journal was found and applied
    bool rejected = false;  // a journal that cannot be read was kept aside, not applied
    std::vector<std::string> tempsRemoved;
  };
  // Run once at launch, before anything reads the folder.
  Recovery recover();

  // Commits nest: only the outermost end() writes. end() returns false when the held writes
  // could not all be made; they stay held and the next commit tries them again.
  void begin();
  bool end();
  bool committing() const { return depth_ > 0; }

  // Files written at once even during a commit: logs whose lines are not part of any move.
  void writeThrough(const std::string& name) { through_.insert(name); }

  // What reached the disk, for tests and benchmarks.
  struct Counts {
    int commits = 0;      // commits that wrote something
    int journals = 0;     // of those, the ones that needed the journal
    int fileWrites = 0;   // files written or removed (the journal not counted)
    int unchanged = 0;    // writes skipped because the file already held that content
  };
  const Counts& counts() const { return counts_; }
  FileSystem& base() const { return *base_; }

  std::optional<std::string> read(const std::string& path) override;
  bool writeAtomic(const std::string& path, std::string_view data) override;
  // A held file is appended to within the commit; any other goes straight to the base.
  bool append(const std::string& path, std::string_view data) override;
  bool exists(const std::string& path) override;
  bool isFolder(const std::string& path) override { return base_->isFolder(path); }
  bool remove(const std::string& path) override;
  bool rename(const std::string& from, const std::string& to) override;
  std::vector<std::string> list(const std::string& folder) override;
  bool makeFolders(const std::string& folder) override { return base_->makeFolders(folder); }

 private:
  // The name inside the root of a path a commit may hold, or nothing.
  std::optional<std::string> heldName(const std::string& path) const;
  std::string pathOf(const std::string& name) const { return joinPath(root_, name); }
  bool flush();
  bool apply(const std::string& name, const std::optional<std::string>& data);

  FileSystem* base_;
  std::string root_;
  int depth_ = 0;
  // Held changes by name inside the root; nothing: the file is removed.
  std::map<std::string, std::optional<std::string>> pending_;
  // Each file's content as this process last read or wrote it (the files of a move are a few
  // kilobytes), so that a write of the same bytes (a board saved again unchanged) costs nothing.
  std::map<std::string, std::string> known_;
  std::set<std::string> through_;
  Counts counts_;
  // A journal is on the disk that no commit has finished applying (a write failed).
  bool journalOnDisk_ = false;
  bool failureLogged_ = false;
};

// Holds a commit open for its lifetime.
class CommitScope {
 public:
  explicit CommitScope(JournaledFileSystem* fs) : fs_(fs) {
    if (fs_) fs_->begin();
  }
  ~CommitScope() {
    if (fs_) fs_->end();
  }
  CommitScope(const CommitScope&) = delete;
  CommitScope& operator=(const CommitScope&) = delete;

 private:
  JournaledFileSystem* fs_;
};

}  // namespace nf
