// The ad network as the game sees it: banner, interstitial, rewarded video and app-open ads.
// Every answer (init, load, show, ad events) arrives later on the main loop, never inside the
// call that caused it.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nf {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
const char* adFormatName(AdFormat f);

// What the network reports for a failed load or show.
struct AdError {
  std::string domain;
  int code = 0;
  std::string message;
};

// Revenue of one ad event, in millionths of the currency unit.
struct AdPaidValue {
  int64_t micros = 0;
  std::string currency;
};

// Events of one loaded ad. Set by the owner of the ad; empty ones are skipped.
struct AdEvents {
  std::function<void()> opened;  // full-screen content opened
  std::function<void()> closed;  // full-screen content closed
  std::function<void(const AdError&)> failedToShow;
  std::function<void()> impression;
  std::function<void()> clicked;
  std::function<void(const AdPaidValue&)> paid;
};

// An interstitial, rewarded or app-open ad that has loaded.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual AdFormat format() const = 0;
  // False once shown, destroyed or expired on the network side.
  virtual bool canShow() const = 0;
  // Opens the ad. A rewarded ad calls onReward(amount) when the player has earned it (before
  // the close event); other formats ignore it.
  virtual void show(std::function<void(int64_t amount)> onReward = {}) = 0;
  // Forgets the ad; no event arrives after this.
  virtual void destroy() = 0;

  AdEvents events;
};

enum class BannerPosition { Bottom, Top };

// The height of an anchored adaptive banner for the current orientation, in dp: the standard
// banner's proportion of its width, never under 50 dp, never over 90 dp or 15 % of the screen's
// height; a screen at most 400 dp tall (a phone held sideways) gets the 50 dp minimum. Known
// before any banner loads, so a layout can keep the strip free from the start.
inline int anchoredBannerHeightDp(int widthDp, int screenHeightDp) {
  int h = std::clamp(static_cast<int>(std::lround(widthDp * 0.15)), 50, 90);
  if (screenHeightDp > 0) {
    const int cap = screenHeightDp <= 400 ? 50 : std::max(50, screenHeightDp * 15 / 100);
    h = std::min(h, cap);
  }
  return h;
}

class BannerAd {
 public:
  virtual ~BannerAd() = default;
  // Loads (or reloads) the banner; each success, including the network's own refreshes,
  // arrives as one more `loaded`.
  virtual void load() = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;
  virtual bool visible() const = 0;

  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
  AdEvents events;
};

class AdService {
 public:
  virtual ~AdService() = default;
  // done(true) once the network is ready, done(false) when initialisation failed.
  virtual void initialize(std::function<void(bool ok)> done) = 0;
  // Physical pixels per density-independent pixel.
  virtual float deviceScale() const = 0;
  // A banner of the adaptive size for the width, not yet loaded.
  virtual std::shared_ptr<BannerAd> createBanner(const std::string& unit, BannerPosition position,
                                                 int widthDp) = 0;
  // Loads an interstitial, rewarded or app-open ad. The answer carries the ad or an error;
  // a network may also answer with neither.
  using LoadDone = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;
  virtual void load(AdFormat format, const std::string& unit, LoadDone done) = 0;
};

}  // namespace nf
