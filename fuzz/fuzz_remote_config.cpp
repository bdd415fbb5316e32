// The remote configuration document and the JSON reader under it: any text is read whole into
// values or refused with a reason, within the size limit.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/Json.h"
#include "platform/services/SimulatedRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  nf::JsonValue value;
  std::string error;
  nf::parseJson(text, value, error);
  std::map<std::string, std::string> values;
  error.clear();
  const bool ok = nf::SimulatedRemoteConfig::parseDocument(text, 1 << 16, values, error);
  if (!ok && error.empty()) std::abort();
  if (ok && !error.empty()) std::abort();
  return 0;
}
