// localStorage behind the engine's FileSystem interface. Bytes travel as one UTF-16 code unit
// each (0..255); a value some other code stored as ordinary text is read back as its UTF-8.
#include "platform/web/LocalStorageFileSystem.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"

namespace {

// clang-format off
EM_JS(int, nf_ls_available, (), {
  try {
    const probe = "ninefold:probe";
    // Only a trial write shows that storage is usable, since both access to it and setItem can
    // throw.
    window.localStorage.setItem(probe, "1");
    window.localStorage.removeItem(probe);
    return 1;
  } catch (e) {
    return 0;
  }
});

// Returns a malloc'ed copy of the value's bytes (length in *size), or 0 when there is none.
EM_JS(char*, nf_ls_read, (const char* key, int* size), {
  let s = null;
  try { s = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { s = null; }
  if (s === null) return 0;
  let bytes = null;
  for (let i = 0; i < s.length; ++i) {
    // nf_ls_write stores no unit above 255, so a single one marks the value as text and the whole
    // string is encoded again: "€" (8364) becomes the three bytes E2 82 AC.
    if (s.charCodeAt(i) > 255) { bytes = new TextEncoder().encode(s); break; }
  }
  const n = bytes ? bytes.length : s.length;
  const p = _malloc(n + 1);
  if (bytes) {
    HEAPU8.set(bytes, p);
  } else {
    for (let i = 0; i < n; ++i) HEAPU8[p + i] = s.charCodeAt(i);
  }
  HEAP32[size >> 2] = n;
  return p;
});

// Empty data adds no parts and stores "", so an empty file still exists and reads back as empty.
EM_JS(int, nf_ls_write, (const char* key, const char* data, int size), {
  const parts = [];
  for (let i = 0; i < size; i += 8192) {
    // Each byte becomes a call argument, and engines limit how many a call may take, hence the
    // pieces: 20000 bytes go as 8192, 8192 and 3616.
    parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(data + i, data + Math.min(size, i + 8192))));
  }
  try {
    window.localStorage.setItem(UTF8ToString(key), parts.join(""));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, nf_ls_exists, (const char* key), {
  try { return window.localStorage.getItem(UTF8ToString(key)) !== null ? 1 : 0; } catch (e) { return 0; }
});

EM_JS(int, nf_ls_remove, (const char* key), {
  try {
    const k = UTF8ToString(key);
    // removeItem says nothing about a missing key, so this test is what lets the caller learn that
    // there was no file.
    if (window.localStorage.getItem(k) === null) return 0;
    window.localStorage.removeItem(k);
    return 1;
  } catch (e) {
    return 0;
  }
});

// Copies `from` over `to`, then drops `from`: an interruption between the two leaves both
// whole, never neither.
EM_JS(int, nf_ls_rename, (const char* from, const char* to), {
  try {
    const f = UTF8ToString(from);
    const v = window.localStorage.getItem(f);
    if (v === null) return 0;
    window.localStorage.setItem(UTF8ToString(to), v);
    window.localStorage.removeItem(f);
    return 1;
  } catch (e) {
    return 0;
  }
});

// The names directly inside a folder, one per line, as a malloc'ed UTF-8 string.
EM_JS(char*, nf_ls_list, (const char* folderKey), {
  const base = UTF8ToString(folderKey);
  const names = [];
  try {
    const ls = window.localStorage;
    // The scan passes over every entry of the page's origin, so its cost grows with all that is
    // stored there, not with the folder.
    for (let i = 0; i < ls.length; ++i) {
      const k = ls.key(i);
      if (k === null || !k.startsWith(base)) continue;
      const rest = k.substring(base.length);
      // With base "ninefold:/data/", the key "ninefold:/data/a.txt" gives "a.txt", while
      // "ninefold:/data/sub/b.txt" is left out and "sub" is not listed either. Names with a
      // newline are dropped because newline separates the results.
      if (rest.length > 0 && rest.indexOf("/") < 0 && rest.indexOf("\n") < 0) names.push(rest);
    }
  } catch (e) {
  }
  const text = names.join("\n");
  const n = lengthBytesUTF8(text) + 1;
  const p = _malloc(n);
  stringToUTF8(text, p, n);
  return p;
});
// clang-format on

}  // namespace

namespace nf {

bool LocalStorageFileSystem::available() { return nf_ls_available() != 0; }

std::optional<std::string> LocalStorageFileSystem::read(const std::string& path) {
  int size = 0;
  char* p = nf_ls_read(key(path).c_str(), &size);
  if (!p) return std::nullopt;
  // The buffer has no terminator and may contain zero bytes, so the length must come from size.
  std::string out(p, static_cast<size_t>(size));
  std::free(p);
  return out;
}

bool LocalStorageFileSystem::writeAtomic(const std::string& path, std::string_view data) {
  if (nf_ls_write(key(path).c_str(), data.data(), static_cast<int>(data.size()))) return true;
  Log::error("Browser storage refused to write " + path + " (quota full or storage disabled)");
  return false;
}

bool LocalStorageFileSystem::exists(const std::string& path) { return nf_ls_exists(key(path).c_str()) != 0; }

bool LocalStorageFileSystem::remove(const std::string& path) { return nf_ls_remove(key(path).c_str()) != 0; }

bool LocalStorageFileSystem::rename(const std::string& from, const std::string& to) {
  return nf_ls_rename(key(from).c_str(), key(to).c_str()) != 0;
}

std::vector<std::string> LocalStorageFileSystem::list(const std::string& folder) {
  std::string base = key(folder);
  // The slash keeps "/data" from matching "/database/x". An empty folder gets none, leaving the
  // bare prefix.
  if (!folder.empty() && folder.back() != '/') base += '/';
  char* p = nf_ls_list(base.c_str());
  std::string text = p ? p : "";
  std::free(p);
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    // The last name has no newline after it: "a\nb" yields "a" from 0 to 1, then "b" from 2 to 3,
    // and start becomes 4, which ends the loop.
    if (nl == std::string::npos) nl = text.size();
    out.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  // The browser promises no useful key order, so sorting gives callers a stable one.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace nf
