// Every stand-in service of a shell in one bundle: the ad network, consent, analytics, remote
// configuration, review and update, with the overlay that draws them and the loop that times
// their answers. The app makes one and installs it as the current services; the harness and
// the shells steer it through the accessors.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/JsonlAnalytics.h"
#include "platform/services/ServiceLoop.h"
#include "platform/services/ServiceOverlay.h"
#include "platform/services/SimulatedAds.h"
#include "platform/services/SimulatedConsent.h"
#include "platform/services/SimulatedRemoteConfig.h"
#include "platform/services/SimulatedStore.h"

namespace nf {

class CallbackQueue;
class DataFolder;
class FileSystem;
class Network;
struct Services;
class World;

class PlatformServices {
 public:
  struct Setup {
    World* world = nullptr;
    CallbackQueue* answers = nullptr;
    DataFolder* data = nullptr;          // analytics file and the consent decision; may be null
    const Network* network = nullptr;    // loads and fetches fail while it is unreachable
    std::function<int64_t()> nowMs;      // Unix time of analytics lines and fetches
    bool drawn = true;                   // with the overlay (false: nothing on screen)
  };

  explicit PlatformServices(const Setup& setup);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  // Puts the stand-ins into a set of services (ads, consent, analytics, remote configuration,
  // review, update); the other members are left as they are.
  void install(Services& services);
  // A scripted run (the harness): consent forms answer by themselves; the ads close by
  // themselves after their length in every run.
  void setScripted(bool on);

  SimulatedAdNetwork& ads() { return ads_; }
  SimulatedConsent& consent() { return consent_; }
  JsonlAnalytics& analytics() { return analytics_; }
  SimulatedRemoteConfig& remoteConfig() { return remoteConfig_; }
  SimulatedReview& review() { return review_; }
  SimulatedUpdate& update() { return update_; }
  ServiceOverlay* overlay() { return overlay_.get(); }
  ServiceLoop& loop() { return loop_; }

  // The remote document of a desktop install: "remote_config.json" beside the data folder.
  static std::string remoteConfigPathFor(const std::string& dataRoot);
  // A document source that reads a file each time it is fetched (missing file: the published
  // configuration).
  static SimulatedRemoteConfig::DocumentSource fileSource(FileSystem& fs, std::string path);
  // The configuration the game's backend publishes (every key at the game's shipped value);
  // the default source.
  static SimulatedRemoteConfig::DocumentSource publishedSource();
  // The kind of every parameter of that configuration (a boolean or an integer), which the
  // backend holds a served document to.
  static SimulatedRemoteConfig::ValueKinds publishedKinds();

 private:
  ServiceLoop loop_;
  std::unique_ptr<ServiceOverlay> overlay_;
  SimulatedAdNetwork ads_;
  SimulatedConsent consent_;
  JsonlAnalytics analytics_;
  SimulatedRemoteConfig remoteConfig_;
  SimulatedReview review_;
  SimulatedUpdate update_;
  World* world_;
  int flushSystem_ = 0;
};

}  // namespace nf
