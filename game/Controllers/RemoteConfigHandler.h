// Starts the analytics and remote-configuration services once the privacy policy is accepted,
// fetches the values that steer the ad policy, the level-up meter and the review prompt, and
// offers the one-line analytics call most of the game reports through.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Singleton.h"
#include "engine/services/RemoteConfigService.h"
#include "game/Hooks/AppServices.h"
#include "game/Hooks/RemoteValues.h"

namespace ninefold {

class RemoteConfigHandler : public nf::SingleInstance<RemoteConfigHandler> {
 public:
  // The values in force, which the game reads through remoteValues(); the built-in ones until
  // a successful fetch replaces all of them at once.
  const RemoteValues& values() const { return values_; }

  // Start-up guard: none = not started (may start), false = checking, true = running.
  static inline std::optional<bool> _isInitialized;

  static constexpr double kCacheExpirationSeconds = 2 * 60 * 60;
  static constexpr double kStartDelay = 0.5;

  void InitRemoteServices();
  void CheckServiceDependencies();
  void InitializeRemoteServices();
  void FetchDataAsync();
  void FetchComplete(nf::TaskOutcome fetchTask);
  void InitRemoteData();

  // A named event without parameters.
  void AnalyticsEvent(const std::string& mEvent);
  // Load failures: type "Banner", "Interstitial" or "Video" (exactly), else nothing is logged.
  void AdsFailEventWithParam(const std::string& mType, const std::string& mDomain, int mCode,
                             const std::string& mMessage);
  void DebugLog(const std::string& s);

  // `AnalyticsEvent` when the handler exists; skipped otherwise, as every caller does.
  static void LogEvent(const std::string& mEvent) {
    if (RemoteConfigHandler* h = Instance()) h->AnalyticsEvent(mEvent);
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  HookClaim<void(const std::string&)> analyticsHook_;
  HookClaim<void()> initRemoteHook_;
  HookClaim<RemoteValues()> valuesHook_;
  RemoteValues values_;
  // The values of one activated fetch, read completely before any of them is applied.
  struct Values {
    RemoteValues remote;
    int32_t waitMultiplier;
  };
  static Values readValues(const nf::RemoteConfigService& rc);
  void apply(const Values& v);
};

}  // namespace ninefold
