// The commit journal: decoded whole or refused, re-encoded to the same bytes, and replayed at a
// launch (a hostile journal must not reach outside its folder nor crash the launch).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/FileSystem.h"
#include "engine/store/Journal.h"
#include "engine/store/JournaledFileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nf::Log::setCapture(false);
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<nf::JournalEntry> entries;
  const bool whole = nf::decodeJournal(text, entries);
  if (whole && nf::encodeJournal(entries) != text) std::abort();

  nf::MemoryFileSystem disk;
  disk.writeAtomic("/data/commit.journal", text);
  disk.writeAtomic("/data/preferences", "p");
  disk.writeAtomic("/elsewhere", "x");
  nf::JournaledFileSystem fs(disk, "/data");
  const nf::JournaledFileSystem::Recovery r = fs.recover();
  if (r.replayed != whole || r.rejected == whole) std::abort();
  for (const auto& [path, bytes] : disk.files()) {
    if (path == "/elsewhere") {
      if (bytes != "x") std::abort();
    } else if (path.rfind("/data/", 0) != 0 || path.find('/', 6) != std::string::npos) {
      std::abort();  // written outside the folder
    }
  }
  if (disk.exists("/data/commit.journal")) std::abort();
  return 0;
}
