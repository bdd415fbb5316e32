// Fuzz entry point for the progress file reader: any bytes must come back as grids or as an
// error value, never a crash, and whatever reads must write back to text that reads the same.
// Build for libFuzzer with clang: -fsanitize=fuzzer,address -DNF_LIBFUZZER, linking nf_game.
#include "tests/game/progress/fuzz/ProgressFuzz.h"

#include <cstdlib>

#include "game/Rules/ProgressCodec.h"
#include "game/Rules/ProgressRules.h"

const char* progressParseFault(std::string_view text) {
  using namespace ninefold;
  const ProgressRead read = parseProgress(text);
  if (!read.ok()) return read.grids != rules::BoardGrids{} ? "a failed read returned grids" : nullptr;
  // Saving into the same document and reading again gives the same grids.
  const ProgressRead again = parseProgress(writeProgressText(text, read.grids));
  if (!again.ok()) return "the saved document does not read back";
  if (again.grids != read.grids) return "the saved document reads back other grids";
  const rules::BoardGrids safe = clampProgressGrids(read.grids);
  for (const rules::GridRow& row : safe.blocks)
    for (int32_t v : row)
      if (v < 0 || v > kMaxDailyCounter) return "a clamped value is out of range";
  return nullptr;
}

int fuzzProgressParse(const uint8_t* data, size_t size) {
  if (progressParseFault(std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
  return 0;
}

#ifdef NF_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzProgressParse(data, size);
}
#endif
