// Fuzz entry point for the progress file reader: any bytes must come back as grids or as an
// error value, never a crash, and whatever reads must write back to text that reads the same.
// Build for libFuzzer with clang: -fsanitize=fuzzer,address -DNF_LIBFUZZER, linking nf_game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/Rules/ProgressCodec.h"
#include "game/Rules/ProgressRules.h"

int fuzzProgressParse(const uint8_t* data, size_t size) {
  using namespace ninefold;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ProgressRead read = parseProgress(text);
  if (!read.ok()) {
    if (read.grids != ProgressGrids{}) std::abort();
    return 0;
  }
  // Saving into the same document and reading again gives the same grids.
  const ProgressRead again = parseProgress(writeProgressText(text, read.grids));
  if (!again.ok() || again.grids != read.grids) std::abort();
  const ProgressGrids safe = clampProgressGrids(read.grids);
  for (const ProgressRow& row : safe.blocks)
    for (int32_t v : row)
      if (v < 0 || v > kMaxDailyCounter) std::abort();
  return 0;
}

#ifdef NF_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzProgressParse(data, size);
}
#endif
