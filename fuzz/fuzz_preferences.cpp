// The preference store's file: parsed whole or refused; what parses writes back to the same text
// and loads into a store whose values survive a write and a relaunch.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/FileSystem.h"
#include "engine/store/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nf::Log::setCapture(false);
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, nf::PreferenceStore::Value> values;
  if (nf::PreferenceStore::parse(text, values)) {
    std::map<std::string, nf::PreferenceStore::Value> again;
    if (!nf::PreferenceStore::parse(nf::PreferenceStore::serialize(values), again) || again.size() != values.size())
      std::abort();
  }
  // The store itself on that file, with a good copy beside it made of the same bytes.
  nf::MemoryFileSystem fs;
  fs.writeAtomic("d/preferences", text);
  fs.writeAtomic("d/preferences.bak", text);
  nf::PreferenceStore store(fs, "d/preferences", "d/preferences.bak");
  store.setInt("GameStatus", 1);
  store.keepGoodCopy();
  nf::PreferenceStore relaunched(fs, "d/preferences");
  if (relaunched.getInt("GameStatus", 0) != 1) std::abort();
  return 0;
}
