// The one place the game reaches outside services through. Shells install their
// implementations at start; tests install fakes (see FakeServices.h).
#pragma once

namespace nf {

class AdService;
class ConsentService;
class AnalyticsService;
class RemoteConfigService;
class ReviewService;
class UpdateService;
class Localization;
class Network;
class UrlOpener;
class Device;

struct Services {
  AdService* ads = nullptr;
  ConsentService* consent = nullptr;
  AnalyticsService* analytics = nullptr;
  RemoteConfigService* remoteConfig = nullptr;
  ReviewService* review = nullptr;
  UpdateService* update = nullptr;
  Localization* localization = nullptr;
  Network* network = nullptr;
  UrlOpener* urls = nullptr;
  Device* device = nullptr;

  // The services of the running app. Every pointer stays null until a shell or a test
  // installs one; callers treat a null service as absent.
  static Services& current();
};

// Installs a set of services for its lifetime and puts the previous set back afterwards.
class ScopedServices {
 public:
  explicit ScopedServices(const Services& s) : saved_(Services::current()) { Services::current() = s; }
  ~ScopedServices() { Services::current() = saved_; }
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

 private:
  Services saved_;
};

}  // namespace nf
