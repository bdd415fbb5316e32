// Every fake service in one bundle that installs itself as the current services for its
// lifetime: a test declares `nf::FakeServices fakes;` and drives the answers through it.
#pragma once
#include "engine/services/FakeAds.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeConsent.h"
#include "engine/services/FakeDevice.h"
#include "engine/services/FakeRemoteConfig.h"
#include "engine/services/FakeStoreServices.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"

namespace nf {

class FakeServices {
 public:
  FakeServices();
  ~FakeServices();
  FakeServices(const FakeServices&) = delete;
  FakeServices& operator=(const FakeServices&) = delete;

  // Pointers to the fakes below.
  Services services();
  // Releases the waiting answers of every fake, one service after the other, until none is
  // left (answers that cause further answers are delivered too). Returns how many ran.
  size_t deliverAll();
  size_t pending() const;

  FakeAds ads;
  FakeConsent consent;
  FakeAnalytics analytics;
  FakeRemoteConfig remoteConfig;
  FakeReview review;
  FakeUpdate update;
  TableLocalization localization;
  FakeNetwork network;
  RecordingUrlOpener urls;
  FakeDevice device;

 private:
  Services saved_;
};

}  // namespace nf
