// The ad formats and price floors every ad event carries and the small text helpers the ad layer needs to report outside errors safely.
#pragma once
#include <cstdint>
#include <string>


namespace ninefold {

enum class AdType { BannerAd = 0, InterstitialAd = 1, RewardedAd = 2 };
enum class Ads_Floor { HIGH = 0, MEDIUM = 1, ALL = 2 };

const char* adTypeName(AdType t);

// Outside error texts reach logs, analytics and the player's screen: control characters become
// spaces and the text is cut (on a character boundary) so a hostile or broken service cannot
// flood a log line or the consent popup.
inline constexpr size_t kOutsideTextLimit = 160;
std::string plainOutsideText(const std::string& text, size_t limit = kOutsideTextLimit);

// A 64-bit remote value narrowed to 32 bits, saturating instead of wrapping.
int32_t saturateToInt32(int64_t v);

}  // namespace ninefold
