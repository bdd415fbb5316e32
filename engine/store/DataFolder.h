// The app's private data folder: small text files addressed by names relative to its root,
// every write atomic.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/FileSystem.h"

namespace nf {

class DataFolder {
 public:
  // The root folder is created when missing.
  DataFolder(FileSystem& fs, std::string root);

  const std::string& root() const { return root_; }
  FileSystem& fileSystem() const { return *fs_; }
  // The full path of a name inside the folder.
  std::string path(std::string_view name) const { return joinPath(root_, name); }

  bool exists(std::string_view name) const;
  std::optional<std::string> readText(std::string_view name) const;
  bool writeText(std::string_view name, std::string_view text) const;
  bool remove(std::string_view name) const;
  // True (and logged) when a folder stands where the file `name` belongs: it can be neither
  // read nor replaced, and is left as it is for the player to see.
  bool folderInPlace(std::string_view name) const;
  // Moves a file that cannot be used out of the way as "<name>.corrupt-<n>" (the first free n)
  // and logs why; the player's data is kept for a later rescue, never deleted. Returns the
  // new name, or "" when the move failed.
  std::string moveAside(std::string_view name, std::string_view why) const;

 private:
  FileSystem* fs_;
  std::string root_;
};

// The same for a full path on any file system (the preference store lives outside a
// DataFolder on some shells).
std::string moveAsideCorrupt(FileSystem& fs, const std::string& path, std::string_view why);

}  // namespace nf
