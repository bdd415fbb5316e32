// How remote configuration texts read as booleans and integers.
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "engine/services/RemoteConfigService.h"

namespace nf {

// Reads configuration texts strictly: the whole text must fit, otherwise the result is false or 0.
bool remoteTextToBool(const std::string& text) {
  std::string t;
  for (char c : text) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return t == "true" || t == "1" || t == "yes" || t == "on" || t == "y" || t == "t";
}

int64_t remoteTextToLong(const std::string& text) {
  if (text.empty()) return 0;
  // strtoll sets errno on overflow but never clears it, so a stale error would reject a good
  // number.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  // "12x" stops before the end and gives 0.
  if (errno != 0 || end != text.c_str() + text.size()) return 0;
  return static_cast<int64_t>(v);
}

}  // namespace nf
