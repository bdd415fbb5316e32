// The named seams between the game's components and the controllers of the outside services:
// hooks one side fills and the other calls, the integer preferences of the running app and the
// one way the game opens a link. Neither side includes the other; both include this.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Signal.h"

namespace ninefold {

// Fills one hook while it is empty and empties it again when released or destroyed.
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

// What the launch, the menu and the prompts ask of the ad controller, the app-open ad and the
// remote configuration handler, and what those ask of the screens. Each hook is filled in
// (through a HookClaim) by the component that serves it while that component exists; an empty
// hook does nothing, and the asking side goes on as after a failure of that service.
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

  // Asked of the screens: the launch scene goes on once the app-open ad is over, whatever its
  // outcome; the consent error popup opens with the form's error text; the name of the screen
  // on top of the stack ("" when none).
  static inline std::function<void()> AppOpenAdOver;
  static inline std::function<void(const std::string&)> ShowConsentError;
  static inline std::function<std::string()> TopScreenName;
  // Raised by the screen stack when a screen opens (true) or closes (false), with its name.
  static inline nf::Signal<bool, const std::string&> OnScreenStatusChanged;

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
    AppOpenAdOver = {};
    ShowConsentError = {};
    TopScreenName = {};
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

}  // namespace ninefold
