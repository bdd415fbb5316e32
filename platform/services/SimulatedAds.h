// The simulated ad network: loads answer after a latency with an ad or with the configured
// error, banners appear in a strip at the bottom of the screen, full-screen ads open the
// overlay's test-ad page for their length, rewarded ads pay only when watched to the end, and
// shows can be made to fail. Every answer comes from the main loop, and every show of a loaded
// ad ends in exactly one close or one failure to show.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/services/AdService.h"

namespace nf {

class Network;
class ServiceLoop;
class ServiceOverlay;
class SimulatedFullScreenAd;
class SimulatedBanner;

struct AdNetworkSettings {
  static constexpr const char* kDomain = "com.ninefold.testads";
  bool fill = true;                                     // `ads fill on|off`
  AdError loadError{kDomain, 3, "No fill."};            // `ads error DOMAIN CODE MESSAGE...`
  bool watchFull = true;                                // `ads watch full|early`
  bool showFails = false;                               // `ads showfail on|off`
  AdError showError{kDomain, 0, "The ad could not be shown (simulated failure)."};
  double length = 2;                                    // `ads length S`
  double latency = 0.5;                                 // `ads latency S`
  bool pauseHost = false;                               // `ads pausehost on|off`
  int64_t rewardAmount = 1;
  double bannerRefreshSeconds = 60;
  // How long a loaded ad stays showable on the network side.
  double fullScreenLifetimeSeconds = 3600;
  double appOpenLifetimeSeconds = 4 * 3600;
};

class SimulatedAdNetwork : public AdService {
 public:
  // The overlay may be null (no screen): ads then open and close without being drawn. The
  // network, when given, fails loads while it is unreachable.
  SimulatedAdNetwork(ServiceLoop& loop, ServiceOverlay* overlay, const Network* network = nullptr);
  ~SimulatedAdNetwork() override;

  AdNetworkSettings settings;

  void initialize(std::function<void(bool ok)> done) override;
  float deviceScale() const override;
  std::shared_ptr<BannerAd> createBanner(const std::string& unit, BannerPosition position, int widthDp) override;
  void load(AdFormat format, const std::string& unit, LoadDone done) override;

  // The full-screen ad on screen now (or null), and what a player can do to it.
  SimulatedFullScreenAd* showing() const { return showing_.get(); }
  // The close button: an ad closed before its length has passed is closed early.
  bool pressClose();
  bool pressAd();
  // Banner height for a width on the current screen, as an anchored adaptive banner is sized.
  int bannerHeightDp(int widthDp) const;

  struct Counts {
    int loads = 0, fills = 0, loadFailures = 0;
    int shows = 0, opens = 0, closes = 0, failedShows = 0, rewards = 0;
  };
  const Counts& counts() const { return counts_; }

 private:
  friend class SimulatedFullScreenAd;
  friend class SimulatedBanner;
  bool reachable() const;
  void open(const std::shared_ptr<SimulatedFullScreenAd>& ad);
  void finish(bool watchedToEnd);
  void placeBanner(SimulatedBanner* banner);
  void removeBanner(SimulatedBanner* banner);

  ServiceLoop* loop_;
  ServiceOverlay* overlay_;
  const Network* network_;
  // A banner on screen takes the height of the screen it is on now (a window resized, a phone
  // turned), as the adaptive size of the current orientation.
  ScopedConnection screenChanged_;
  std::shared_ptr<SimulatedFullScreenAd> showing_;
  SimulatedBanner* bannerOnScreen_ = nullptr;
  uint64_t endTimer_ = 0;
  bool pausedHost_ = false;
  bool opening_ = false;  // a show was accepted and its page opens at the next drain
  Counts counts_;
  // Answers check it: an answer that outlives the network does nothing.
  std::shared_ptr<SimulatedAdNetwork*> self_;
};

class SimulatedFullScreenAd : public FullScreenAd, public std::enable_shared_from_this<SimulatedFullScreenAd> {
 public:
  enum class State { Ready, Showing, Done, Destroyed };
  SimulatedFullScreenAd(std::weak_ptr<SimulatedAdNetwork*> network, AdFormat format, double expiresAt);

  AdFormat format() const override { return format_; }
  bool canShow() const override;
  void show(std::function<void(int64_t)> onReward = {}) override;
  void destroy() override { state_ = State::Destroyed; }
  State state() const { return state_; }
  double opensAt() const { return opensAt_; }

 private:
  friend class SimulatedAdNetwork;
  // Delivers an event later, unless the ad has been destroyed by then.
  void post(std::function<void(SimulatedFullScreenAd&)> fn);
  std::weak_ptr<SimulatedAdNetwork*> network_;
  AdFormat format_;
  double expiresAt_;
  double opensAt_ = 0;
  State state_ = State::Ready;
  std::function<void(int64_t)> onReward_;
};

class SimulatedBanner : public BannerAd, public std::enable_shared_from_this<SimulatedBanner> {
 public:
  SimulatedBanner(std::weak_ptr<SimulatedAdNetwork*> network, BannerPosition position, int widthDp);
  ~SimulatedBanner() override;
  void load() override;
  void show() override;
  void hide() override;
  void destroy() override;
  bool visible() const override { return visible_ && !destroyed_; }

  bool hasContent() const { return loaded_; }
  BannerPosition position() const { return position_; }
  int widthDp() const { return widthDp_; }
  int heightDp() const;
  void click();

 private:
  friend class SimulatedAdNetwork;
  SimulatedAdNetwork* network() const;
  void post(std::function<void(SimulatedBanner&)> fn, double delay = 0);
  void answerLoad();
  void scheduleRefresh();
  void impression();
  std::weak_ptr<SimulatedAdNetwork*> network_;
  BannerPosition position_;
  int widthDp_;
  bool visible_ = false, destroyed_ = false, loaded_ = false, impressionDue_ = false;
  uint64_t refreshTimer_ = 0;
};

}  // namespace nf
