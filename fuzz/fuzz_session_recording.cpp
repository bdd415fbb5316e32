// A session recording handed to --replay: read whole or refused with the line and the cause.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/app/SessionRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nf::SessionRecording recording;
  std::string error;
  const bool ok = nf::parseSessionRecording(std::string_view(reinterpret_cast<const char*>(data), size), recording, error);
  if (!ok && error.empty()) std::abort();
  return 0;
}
