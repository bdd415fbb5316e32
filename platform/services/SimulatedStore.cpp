// The review and update stand-ins.
#include "platform/services/SimulatedStore.h"

#include "platform/services/ServiceLoop.h"

namespace nf {
namespace {
// What the store reports for a review flow it will not give (its "internal error").
const ServiceError kReviewError{-100, "The review flow is not available (simulated store error)."};
}  // namespace

// The request is counted at the call, but `ok` is read only once the latency has passed, so
// changing it in between changes the pending answer. Just one of the two optionals is filled.
void SimulatedReview::requestReviewFlow(
    std::function<void(std::optional<ReviewFlowInfo>, std::optional<ServiceError>)> done) {
  ++requests_;
  // The callback holds only a weak pointer, which expires with this object. It is tested before
  // any member is read, because `this` may be gone by then.
  std::weak_ptr<bool> alive = alive_;
  loop_->after(latency, [this, alive, done = std::move(done)] {
    if (alive.expired() || !done) return;
    // Refusals use up no id: granted, refused, granted hands out 1 and then 2.
    if (ok) done(ReviewFlowInfo{nextId_++}, std::nullopt);
    else done(std::nullopt, kReviewError);
  });
}

// The flow info is ignored, so any value launches, and `ok` alone decides the answer.
void SimulatedReview::launchReviewFlow(const ReviewFlowInfo&, std::function<void(std::optional<ServiceError>)> done) {
  ++launches_;
  std::weak_ptr<bool> alive = alive_;
  loop_->after(latency, [this, alive, done = std::move(done)] {
    if (alive.expired() || !done) return;
    if (ok) done(std::nullopt);
    else done(kReviewError);
  });
}

void SimulatedUpdate::checkForUpdate(std::function<void(const UpdateCheck&)> done) {
  ++checks_;
  std::weak_ptr<bool> alive = alive_;
  loop_->after(latency, [this, alive, done = std::move(done)] {
    if (alive.expired() || !done) return;
    UpdateCheck c;
    // Having no update still counts as a successful check.
    c.succeeded = true;
    switch (offer) {
      case Offer::None: c.info = {UpdateAvailability::NotAvailable, false, false}; break;
      case Offer::Flexible: c.info = {UpdateAvailability::Available, false, true}; break;
      // With both flags set, startUpdate accepts either type.
      case Offer::Immediate: c.info = {UpdateAvailability::Available, true, true}; break;
    }
    done(c);
  });
}

// Whether the flow is allowed is settled now from the caller's info, not from `offer`; flowAnswer
// is read after the latency, which a refusal waits out too.
void SimulatedUpdate::startUpdate(const AppUpdateInfo& info, UpdateType type, std::function<void(UpdateFlowResult)> done) {
  ++flows_;
  // A flow the offer does not allow fails at once, as a store refuses it.
  bool allowed = info.availability == UpdateAvailability::Available &&
                 (type == UpdateType::Immediate ? info.immediateAllowed : info.flexibleAllowed);
  std::weak_ptr<bool> alive = alive_;
  loop_->after(latency, [this, alive, allowed, done = std::move(done)] {
    if (alive.expired() || !done) return;
    done(allowed ? flowAnswer : UpdateFlowResult::Failed);
  });
}

}  // namespace nf
