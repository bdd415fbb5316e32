// The XML wrapper: any text parses into a document with one root or is refused, and a parsed
// document saves to a text that parses again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/store/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nf::XmlDocument doc;
  if (!doc.parse(std::string_view(reinterpret_cast<const char*>(data), size))) {
    if (!doc.empty()) std::abort();
    return 0;
  }
  nf::XmlDocument again;
  if (!again.parse(doc.toString())) std::abort();
  return 0;
}
