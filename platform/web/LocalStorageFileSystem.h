// The private data folder and the preference store in the browser: one localStorage entry per
// file, so that every write is a single setItem and a closed tab can never leave half a file.
#pragma once
#include <string>

#include "engine/store/FileSystem.h"

namespace nf {

// Keys are "<prefix><path>"; values hold the file's bytes one character per byte, which keeps
// any content intact and leaves text files readable in the browser's storage inspector.
// Folders exist implicitly, as in MemoryFileSystem.
class LocalStorageFileSystem : public FileSystem {
 public:
  explicit LocalStorageFileSystem(std::string prefix = "ninefold:") : prefix_(std::move(prefix)) {}

  // False when the page may not use localStorage (disabled storage, some private modes); the
  // shell then keeps the files in memory for this visit.
  static bool available();

  std::optional<std::string> read(const std::string& path) override;
  // A full quota fails the write and leaves the previous content as it was.
  bool writeAtomic(const std::string& path, std::string_view data) override;
  bool exists(const std::string& path) override;
  bool remove(const std::string& path) override;
  bool rename(const std::string& from, const std::string& to) override;
  std::vector<std::string> list(const std::string& folder) override;
  bool makeFolders(const std::string&) override { return true; }

 private:
  std::string key(const std::string& path) const { return prefix_ + path; }
  std::string prefix_;
};

}  // namespace nf
