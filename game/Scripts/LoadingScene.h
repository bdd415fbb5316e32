// The launch scene's controller: decides whether this launch may show an app-open ad, counts
// the launches that could, waits a short fixed time (or until that ad is over) and then loads
// "MainScene".
#pragma once
#include <string>

#include "engine/scene/Singleton.h"
#include "engine/time/Routine.h"
#include "game/Hooks/AppServices.h"

namespace ninefold {

inline constexpr const char* kLaunchSceneName = "LaunchScene";
inline constexpr const char* kMainSceneName = "MainScene";

class LoadingScene : public nf::SingleInstance<LoadingScene> {
 public:
  bool isOpenAds = false;       // an app-open ad is being loaded or shown for this launch
  bool isAfterOpenAds = false;  // that ad has ended (closed, failed to load or to show)

  static constexpr double kWait = 1.5;          // before "MainScene" loads
  static constexpr double kWaitAfterAd = 0.5;   // the same after an app-open ad

  // Whether an eligible launch that finds the counter at `a` shows the app-open ad: at 2, at 4,
  // and from 5 on whenever a + 1 is odd (every even a from 2).
  static bool opensAdAt(int a);

  static bool isInternetAvailable();
  // Called once by the app-open ad when it is over, whatever its outcome.
  void LoadMainSceneFromAppOpen();
  void LogLoadingEvent(const std::string& mEvent);

  void Awake() override;
  void Start() override;

 private:
  nf::Routine LoadMainScreen();
  void restartLoading();
  nf::RoutineId loading_;
  HookClaim<void()> appOpenOverHook_;
};

}  // namespace ninefold
