// A progress file ("progress.xml", "progress_daily.xml"): read into grids or refused with a
// reason; a readable file written back with its grids reads back the same grids, and any text
// becomes a usable file when the board is saved into it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "game/Rules/ProgressCodec.h"
#include "game/Rules/ProgressRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nf::Log::setCapture(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ninefold::ProgressRead read = ninefold::parseProgress(text);
  if (read.ok()) {
    const ninefold::ProgressRead back = ninefold::parseProgress(ninefold::writeProgressText(text, read.grids));
    if (!back.ok() || !(back.grids == read.grids)) std::abort();
    const ninefold::rules::BoardGrids clamped = ninefold::clampProgressGrids(read.grids);
    for (const auto& row : clamped.blocks)
      for (int32_t v : row)
        if (v < 0 || v > ninefold::kMaxDailyCounter) std::abort();
  }
  ninefold::rules::BoardGrids grids;
  grids.blocks[0][0] = 1;
  if (!ninefold::parseProgress(ninefold::writeProgressText(text, grids)).ok()) std::abort();
  return 0;
}
