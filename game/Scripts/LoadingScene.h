// The launch scene's controller: decides whether this launch may show an app-open ad, counts
// the launches that could, waits a short fixed time (or until that ad is over) and then loads
// "MainScene". Also the calls the app frame makes into the ad and remote services, and the one
// way the game opens a link.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Singleton.h"
#include "engine/time/Routine.h"

namespace ninefold {

inline constexpr const char* kLaunchSceneName = "LaunchScene";
inline constexpr const char* kMainSceneName = "MainScene";

// What the launch, the menu and the prompts ask of the ad controller, the app-open ad and the
// remote configuration handler. Each hook is filled in by the component that serves it when
// that component exists; an empty hook does nothing (and the asking side goes on as after a
// failure of that service).
// Fills one AppServices hook while it is empty and empties it again when released or destroyed.
// A hook somebody filled first (a test's stand-in) is left as it is.
template <class F>
class HookClaim {
 public:
  HookClaim() = default;
  HookClaim(const HookClaim&) = delete;
  HookClaim& operator=(const HookClaim&) = delete;
  ~HookClaim() { release(); }
  void claim(std::function<F>& hook, std::function<F> fn) {
    if (hook || hook_) return;
    hook = std::move(fn);
    hook_ = &hook;
  }
  void release() {
    if (hook_) *hook_ = {};
    hook_ = nullptr;
  }

 private:
  std::function<F>* hook_ = nullptr;
};

struct AppServices {
  // A named analytics event without parameters (`AnalyticsEvent`).
  static inline std::function<void(const std::string&)> AnalyticsEvent;
  // Accepting the privacy policy: `InitRemoteServices()`, then `InitAds()`.
  static inline std::function<void()> InitRemoteServices;
  static inline std::function<void()> InitAds;
  // Starts loading (and then showing) the app-open ad of this launch; true when it did, and
  // `LoadingScene::LoadMainSceneFromAppOpen` will follow exactly once when the ad is over.
  static inline std::function<bool()> LoadAppOpenAd;
  // The ad controller's `PrivacyButtonFlag` and `OpenPrivacyOptions()`.
  static inline std::function<bool()> PrivacyButtonFlag;
  static inline std::function<void()> OpenPrivacyOptions;

  static void analyticsEvent(const std::string& name) {
    if (AnalyticsEvent) AnalyticsEvent(name);
  }
  // Empties every hook (tests).
  static void reset() {
    AnalyticsEvent = {};
    InitRemoteServices = {};
    InitAds = {};
    LoadAppOpenAd = {};
    PrivacyButtonFlag = {};
    OpenPrivacyOptions = {};
  }
};

// Integer preferences of the running app; the default when there is no store.
int32_t prefInt(const std::string& key, int32_t def);
void setPrefInt(const std::string& key, int32_t value);

// The link a browser can open for a configured link: a store link "market://details?id=ID"
// becomes the store's web page for that id; http(s) links stay as they are.
std::string browserUrlFor(const std::string& url);
// Opens a configured link through the platform's URL opener (never outside input).
void OpenUrl(const std::string& url);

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
};

}  // namespace ninefold
