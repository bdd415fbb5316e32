// Path helpers and the native and in-memory file systems.
#include "engine/store/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace nf {

// Implements whole-file storage twice, on the operating system's files and in a map, on top of
// shared path helpers. On disk, writeAtomic runs writeTemporary and then replaceWith; a failure in
// either removes the temporary file and leaves the target as it was. The in-memory version follows
// the same two steps but can be told to fail between them.
std::string joinPath(std::string_view a, std::string_view b) {
  if (a.empty() || (!b.empty() && b.front() == '/')) return std::string(b);
  if (b.empty()) return std::string(a);
  std::string out(a);
  if (out.back() != '/') out += '/';
  out += b;
  return out;
}

std::string fileNameOf(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string folderOf(std::string_view path) {
  size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return "";
  // A file directly under the root, such as "/a", has folder "/"; an empty result would mean the
  // current folder to the callers here.
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

// ---- PosixFileSystem ----

std::optional<std::string> PosixFileSystem::read(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string out;
  struct stat st {};
  // Opening a folder read-only can succeed, so the type is checked on the open descriptor.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  // The size is only a hint for the buffer; the loop below reads until end of file, even if the
  // file grows meanwhile.
  if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal interrupted the call before any byte was read, so it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

bool PosixFileSystem::writeTemporary(const std::string& tempPath, std::string_view data) {
  int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = data.data();
  size_t left = data.size();
  // write may take fewer bytes than offered, so p and left advance by what was accepted.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(tempPath.c_str());
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Without the sync a power cut after the rename could leave an empty file on some disks.
  bool ok = !sync_ || ::fsync(fd) == 0;
  // close stands first in the expression so that it runs even after a failed sync; it can also
  // report a late write error.
  ok = (::close(fd) == 0) && ok;
  if (!ok) ::unlink(tempPath.c_str());
  return ok;
}

bool PosixFileSystem::replaceWith(const std::string& tempPath, const std::string& path) {
  // rename swaps the target in one step only within one file system, which holds because the
  // temporary file sits beside it.
  if (::rename(tempPath.c_str(), path.c_str()) != 0) return false;
  if (syncFolder_) {
    // Makes the rename itself durable. Without it a power cut may bring back the previous
    // version (never a damaged one), which costs one more disk round trip per write.
    std::string folder = folderOf(path);
    // A bare file name has no folder part, so the current folder is synced. The outcome does not
    // alter the result, as the new file is already in place.
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
  return true;
}

bool PosixFileSystem::writeAtomic(const std::string& path, std::string_view data) {
  std::string temp = path + ".tmp";
  if (!writeTemporary(temp, data)) return false;
  if (!replaceWith(temp, path)) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

// Going through writeAtomic means a failed append keeps the old content, but each call costs a
// rewrite of the whole file.
bool FileSystem::append(const std::string& path, std::string_view data) {
  std::string whole = read(path).value_or("");
  whole.append(data);
  return writeAtomic(path, whole);
}

bool PosixFileSystem::append(const std::string& path, std::string_view data) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  for (size_t done = 0; ok && done < data.size();) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure, otherwise the loop might never end.
    ok = n > 0;
    if (ok) done += size_t(n);
  }
  // close comes first so the descriptor is released even when a write failed.
  return ::close(fd) == 0 && ok;
}

bool PosixFileSystem::exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PosixFileSystem::isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PosixFileSystem::remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool PosixFileSystem::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

std::vector<std::string> PosixFileSystem::list(const std::string& folder) {
  std::vector<std::string> out;
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return out;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    // exists accepts regular files only, which drops subfolders.
    if (exists(joinPath(folder, name))) out.push_back(name);
  }
  ::closedir(d);
  // readdir promises no order.
  std::sort(out.begin(), out.end());
  return out;
}

bool PosixFileSystem::makeFolders(const std::string& folder) {
  if (folder.empty()) return true;
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  std::string parent = folderOf(folder);
  // Parents are made first: "a/b/c" recurses to "a/b", then "a", whose parent is empty. The
  // comparison with folder ends the recursion at "/", which is its own parent.
  if (!parent.empty() && parent != folder && !makeFolders(parent)) return false;
  // EEXIST is no failure by itself: another process may have made the folder since the first stat,
  // or "a/b/" was just made as its parent "a/b". The second stat confirms that it is a folder.
  if (::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST) {
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  return false;
}

// ---- MemoryFileSystem ----

std::optional<std::string> MemoryFileSystem::read(const std::string& path) {
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

bool MemoryFileSystem::writeAtomic(const std::string& path, std::string_view data) {
  std::string temp = path + ".tmp";
  // Stored under the temporary name first, so an injected failure leaves this entry behind and the
  // target's old content untouched.
  files_[temp] = std::string(data);
  if (failWrites_ > 0) {
    --failWrites_;
    return false;
  }
  files_[path] = std::move(files_[temp]);
  files_.erase(temp);
  ++completedWrites_;
  return true;
}

bool MemoryFileSystem::append(const std::string& path, std::string_view data) {
  // Creates the entry when missing, even if the append then fails.
  std::string& file = files_[path];
  if (failAppends_ > 0) {
    --failAppends_;
    // Rounds down: of 5 bytes, 2 are kept.
    file.append(data.substr(0, data.size() / 2));
    return false;
  }
  file.append(data);
  ++appends_;
  return true;
}

bool MemoryFileSystem::exists(const std::string& path) { return files_.count(path) != 0; }

bool MemoryFileSystem::remove(const std::string& path) { return files_.erase(path) != 0; }

bool MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  auto it = files_.find(from);
  if (it == files_.end()) return false;
  std::string data = std::move(it->second);
  // The old entry goes before the new one is stored, so renaming a file to its own name keeps it.
  files_.erase(it);
  files_[to] = std::move(data);
  return true;
}

std::vector<std::string> MemoryFileSystem::list(const std::string& folder) {
  std::vector<std::string> out;
  for (auto& [path, data] : files_) {
    // Matches the exact folder text, so "a/b/c" is not listed for "a", and a folder given as "a/"
    // finds nothing.
    if (folderOf(path) == folder) out.push_back(fileNameOf(path));
  }
  return out;  // the map keeps them sorted
}

}  // namespace nf
