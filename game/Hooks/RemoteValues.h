// The values the remote configuration steers, the one route from a fetch to their readers: the
// keys of the remote document and of the two values kept as preferences are named here, the
// remote configuration handler fills the RemoteValues hook, and every reader asks
// remoteValues(), which answers the built-in values until a fetch has been activated.
#pragma once
#include <cstdint>
#include <functional>

namespace ninefold {

// Keys of the remote configuration document.
namespace RemoteKeys {
inline constexpr const char* IsReviewEnable = "IsReviewEnable";
inline constexpr const char* IsLevelUpEnableNew = "IsLevelUpEnableNew";
inline constexpr const char* IsSecondAdIdAvailable = "IsSecondAdIdAvailable";
inline constexpr const char* ads_expire_time = "ads_expire_time";
inline constexpr const char* ads_inter_cap_sec = "ads_inter_cap_sec";
inline constexpr const char* app_open_ads_new = "app_open_ads_new";
inline constexpr const char* openads_wait_multiplier = "openads_wait_multiplier";
}  // namespace RemoteKeys

// Remote values the next launches need before any fetch, kept as integer preferences.
struct RemotePrefKey {
  const char* key;
  int32_t defaultValue;
};
namespace RemotePrefs {
// The wait for the app-open ad's load, in half seconds.
inline constexpr RemotePrefKey openads_wait_multiplier{"openads_wait_multiplier", 8};
// 1 while app-open ads may be shown (the remote "app_open_ads_new").
inline constexpr RemotePrefKey app_open_ads{"app_open_ads", 1};
}  // namespace RemotePrefs

// The values in force; the built-in ones until a fetch replaces all of them at once.
struct RemoteValues {
  bool IsReviewEnable = true;
  bool IsLevelUpEnableNew = true;
  bool IsSecondAdIdAvailable = true;
  int32_t ads_expire_time = 60;    // minutes
  int32_t ads_inter_cap_sec = 90;  // seconds
  int32_t app_open_ads_new = 1;
};

struct RemoteValueHook {
  // Filled by the remote configuration handler while it exists.
  static inline std::function<RemoteValues()> current;
};

// The values in force: the handler's, or the built-in ones when there is none.
RemoteValues remoteValues();

}  // namespace ninefold
