// Whole-file storage behind one small interface, so the preference store, the data folder and
// the XML documents run unchanged on a disk, in memory (tests) or in browser storage (web).
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nf {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The whole content, or nothing when the file is missing or cannot be read.
  virtual std::optional<std::string> read(const std::string& path) = 0;
  // Replaces the file so that a reader (or the next launch after a crash) sees either the old
  // content or the new one, never a mix or a truncated file.
  virtual bool writeAtomic(const std::string& path, std::string_view data) = 0;
  // Adds data at the end of the file (made when missing), for logs that only grow. Not atomic:
  // a write cut short can leave part of it. Here: the whole file read and written again;
  // stores that can append in place do so.
  virtual bool append(const std::string& path, std::string_view data);
  virtual bool exists(const std::string& path) = 0;
  // Whether a folder stands at the path (where a file is expected, that is worth a log line:
  // nothing can be read or written there).
  virtual bool isFolder(const std::string&) { return false; }
  virtual bool remove(const std::string& path) = 0;
  // Replaces `to` if it exists.
  virtual bool rename(const std::string& from, const std::string& to) = 0;
  // Names (not paths) of the regular files directly inside the folder, sorted.
  virtual std::vector<std::string> list(const std::string& folder) = 0;
  // Creates the folder and its missing parents; true when it exists afterwards.
  virtual bool makeFolders(const std::string& folder) = 0;
};

// "a" + "/" + "b" without doubled separators; an absolute `b` stands alone.
std::string joinPath(std::string_view a, std::string_view b);
// The part after the last "/".
std::string fileNameOf(std::string_view path);
// The part before the last "/" ("" when there is none).
std::string folderOf(std::string_view path);

// The operating system's files. writeAtomic writes "<path>.tmp" in the same folder, flushes it
// to the disk (fsync) and renames it over the target, so the old file stays whole until the
// rename succeeds.
class PosixFileSystem : public FileSystem {
 public:
  std::optional<std::string> read(const std::string& path) override;
  bool writeAtomic(const std::string& path, std::string_view data) override;
  // In place (O_APPEND), without a sync: the lines reach the disk with the system's own
  // write-back, and a crash of the app loses none of them.
  bool append(const std::string& path, std::string_view data) override;
  bool exists(const std::string& path) override;
  bool isFolder(const std::string& path) override;
  bool remove(const std::string& path) override;
  bool rename(const std::string& from, const std::string& to) override;
  std::vector<std::string> list(const std::string& folder) override;
  bool makeFolders(const std::string& folder) override;

  // Whether writeAtomic syncs to the disk before the rename (on by default; benchmarks
  // measure both).
  void setSync(bool on) { sync_ = on; }
  // Whether writeAtomic also syncs the folder after the rename (off by default: the file is
  // whole either way; the folder sync only decides whether a power cut right after the write
  // can bring back the previous version).
  void setSyncFolder(bool on) { syncFolder_ = on; }

 protected:
  // The two halves of writeAtomic, separate so that a test can fail the second one.
  virtual bool writeTemporary(const std::string& tempPath, std::string_view data);
  virtual bool replaceWith(const std::string& tempPath, const std::string& path);

 private:
  bool sync_ = true;
  bool syncFolder_ = false;
};

// Files kept in a map, for tests and for shells without a disk. Folders exist implicitly.
// Faults can be injected to check that callers survive them.
class MemoryFileSystem : public FileSystem {
 public:
  std::optional<std::string> read(const std::string& path) override;
  bool writeAtomic(const std::string& path, std::string_view data) override;
  bool append(const std::string& path, std::string_view data) override;
  bool exists(const std::string& path) override;
  bool remove(const std::string& path) override;
  bool rename(const std::string& from, const std::string& to) override;
  std::vector<std::string> list(const std::string& folder) override;
  bool makeFolders(const std::string&) override { return true; }

  // The next `n` atomic writes leave their temporary file behind and fail before the
  // rename, as a crash between the two steps would.
  void failNextWrites(int n) { failWrites_ = n; }
  // Counts the atomic writes that reached the rename.
  int completedWrites() const { return completedWrites_; }
  // The next `n` appends write only the first half of their data and fail, as a write cut
  // short would; appends() counts the ones that succeeded.
  void failNextAppends(int n) { failAppends_ = n; }
  int appends() const { return appends_; }
  const std::map<std::string, std::string>& files() const { return files_; }

 private:
  std::map<std::string, std::string> files_;
  int failWrites_ = 0;
  int completedWrites_ = 0;
  int failAppends_ = 0;
  int appends_ = 0;
};

}  // namespace nf
