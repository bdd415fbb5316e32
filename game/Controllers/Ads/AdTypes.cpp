// Names of the ad formats and the cleaning of outside texts.
#include "game/Controllers/Ads/AdTypes.h"

#include <limits>

namespace ninefold {

// Turns ad formats into log names and makes values from outside fit to keep: texts become bounded
// single lines, and 64-bit numbers are clamped to 32 bits.
const char* adTypeName(AdType t) {
  switch (t) {
    case AdType::BannerAd: return "BannerAd";
    case AdType::InterstitialAd: return "InterstitialAd";
    case AdType::RewardedAd: return "RewardedAd";
  }
  return "?";
}

std::string plainOutsideText(const std::string& text, size_t limit) {
  std::string out;
  out.reserve(text.size() < limit ? text.size() : limit);
  bool lastSpace = false;
  for (unsigned char c : text) {
    // `c` is unsigned, so UTF-8 bytes from 0x80 up are kept rather than compared as negative
    // numbers.
    const bool control = c < 0x20 || c == 0x7f;
    if (control || c == ' ') {
      if (!lastSpace && !out.empty()) out += ' ';
      lastSpace = true;
      continue;
    }
    lastSpace = false;
    out += static_cast<char>(c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  if (out.size() <= limit) return out;
  // Cut before `limit`, never inside a UTF-8 sequence (continuation bytes are 10xxxxxx).
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
  // With limit 4, "abc" followed by a two-byte character steps back to 3 and returns "abc...". The
  // dots come on top of the limit.
  out.resize(cut);
  return out + "...";
}

int32_t saturateToInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace ninefold
