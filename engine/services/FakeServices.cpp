// The bundle of fakes that tests install as the current services.
#include "engine/services/FakeServices.h"

namespace nf {

FakeServices::FakeServices() : saved_(Services::current()) { Services::current() = services(); }

FakeServices::~FakeServices() { Services::current() = saved_; }

Services FakeServices::services() {
  Services s;
  s.ads = &ads;
  s.consent = &consent;
  s.analytics = &analytics;
  s.remoteConfig = &remoteConfig;
  s.review = &review;
  s.update = &update;
  s.localization = &localization;
  s.network = &network;
  s.urls = &urls;
  s.device = &device;
  return s;
}

size_t FakeServices::pending() const {
  return ads.pending() + consent.pending() + remoteConfig.pending() + review.pending() + update.pending();
}

size_t FakeServices::deliverAll() {
  size_t total = 0;
  // A guard against answers that keep asking again forever.
  for (int round = 0; round < 10000 && pending() > 0; ++round) {
    total += ads.deliverAll() + consent.deliverAll() + remoteConfig.deliverAll() + review.deliverAll() +
             update.deliverAll();
  }
  return total;
}

}  // namespace nf
