// The deterministic review and update services.
#include "engine/services/FakeStoreServices.h"

namespace nf {

void FakeReview::requestReviewFlow(
    std::function<void(std::optional<ReviewFlowInfo>, std::optional<ServiceError>)> done) {
  // Calls are counted at once, while requestOk is read on delivery. Without a callback no id is
  // used up.
  ++requests_;
  queue_->post([this, done = std::move(done)] {
    if (!done) return;
    if (requestOk) {
      done(ReviewFlowInfo{nextId_++}, std::nullopt);
    } else {
      done(std::nullopt, ServiceError{-1, "Review flow request failed."});
    }
  });
}

// The flow info is ignored, so a launch is answered by launchOk alone, whichever request it came
// from.
void FakeReview::launchReviewFlow(const ReviewFlowInfo&, std::function<void(std::optional<ServiceError>)> done) {
  ++launches_;
  queue_->post([this, done = std::move(done)] {
    if (!done) return;
    if (launchOk) {
      done(std::nullopt);
    } else {
      done(ServiceError{-1, "Review flow launch failed."});
    }
  });
}

void FakeUpdate::checkForUpdate(std::function<void(const UpdateCheck&)> done) {
  ++checks_;
  queue_->post([this, done = std::move(done)] {
    UpdateCheck c;
    // A failed check sets only the error code and leaves c.info at its default.
    if (checkErrorCode) {
      c.succeeded = false;
      c.errorCode = *checkErrorCode;
    } else {
      c.succeeded = true;
      // An Immediate offer sets both flags, a Flexible one only the second.
      switch (offer) {
        case Offer::None: c.info = {UpdateAvailability::NotAvailable, false, false}; break;
        case Offer::Flexible: c.info = {UpdateAvailability::Available, false, true}; break;
        case Offer::Immediate: c.info = {UpdateAvailability::Available, true, true}; break;
      }
    }
    if (done) done(c);
  });
}

void FakeUpdate::startUpdate(const AppUpdateInfo&, UpdateType type, std::function<void(UpdateFlowResult)> done) {
  ++flows_;
  // The type is stored at the call, so it can be read before the answer is delivered; a later call
  // overwrites it. The answer is flowAnswer, whatever was offered.
  lastType_ = type;
  queue_->post([this, done = std::move(done)] {
    if (done) done(flowAnswer);
  });
}

}  // namespace nf
