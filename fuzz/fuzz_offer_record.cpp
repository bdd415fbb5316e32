// The offer record ("GamePlayBlocks"): a continued game restores at most three blocks of real
// templates from any text, and marking an entry used keeps the record restorable.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "game/Rules/OfferRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nf::Log::setCapture(false);
  if (size == 0) return 0;
  const int templates = 1 + data[0] % 40;
  const std::string_view record(reinterpret_cast<const char*>(data + 1), size - 1);
  const ninefold::rules::RestoredOffer offer = ninefold::rules::GenerateAllBlocksAlongContinue(record, templates);
  if (offer.blocks.size() > 3) std::abort();
  for (const auto& b : offer.blocks)
    if (b.templateIndex < 0 || b.templateIndex >= templates) std::abort();
  for (int entry = -1; entry < 4; ++entry) {
    const ninefold::rules::MarkResult marked = ninefold::rules::markOfferEntryUsed(record, entry);
    const auto after = ninefold::rules::GenerateAllBlocksAlongContinue(marked.record, templates);
    if (after.blocks.size() > offer.blocks.size()) std::abort();
  }
  return 0;
}
