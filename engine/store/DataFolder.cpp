// The private data folder and the rule for files that cannot be parsed: kept aside, logged.
#include "engine/store/DataFolder.h"

#include "engine/core/Log.h"

namespace nf {

DataFolder::DataFolder(FileSystem& fs, std::string root) : fs_(&fs), root_(std::move(root)) {
  if (!root_.empty() && !fs_->makeFolders(root_)) Log::error("Data folder " + root_ + " cannot be created");
}

bool DataFolder::exists(std::string_view name) const { return fs_->exists(path(name)); }

std::optional<std::string> DataFolder::readText(std::string_view name) const { return fs_->read(path(name)); }

bool DataFolder::writeText(std::string_view name, std::string_view text) const {
  bool ok = fs_->writeAtomic(path(name), text);
  if (!ok) Log::error("Could not write " + path(name));
  return ok;
}

bool DataFolder::remove(std::string_view name) const { return fs_->remove(path(name)); }

bool DataFolder::folderInPlace(std::string_view name) const {
  if (!fs_->isFolder(path(name))) return false;
  Log::error("A folder stands where the file " + path(name) + " belongs; it is left as it is");
  return true;
}

std::string DataFolder::moveAside(std::string_view name, std::string_view why) const {
  std::string moved = moveAsideCorrupt(*fs_, path(name), why);
  if (moved.empty()) return "";
  return fileNameOf(moved);
}

std::string moveAsideCorrupt(FileSystem& fs, const std::string& path, std::string_view why) {
  for (int n = 1; n < 10000; ++n) {
    std::string target = path + ".corrupt-" + std::to_string(n);
    if (fs.exists(target)) continue;
    if (fs.rename(path, target)) {
      Log::error("Unreadable file " + path + " (" + std::string(why) + ") moved aside to " + target);
      return target;
    }
    // Some stores cannot rename (or the file is locked): keep a copy instead.
    if (auto data = fs.read(path); data && fs.writeAtomic(target, *data)) {
      Log::error("Unreadable file " + path + " (" + std::string(why) + ") copied aside to " + target);
      return target;
    }
    break;
  }
  // The file stays where it is; callers must then not overwrite it blindly either.
  Log::error("Unreadable file " + path + " (" + std::string(why) + ") could not be moved aside");
  return "";
}

}  // namespace nf
