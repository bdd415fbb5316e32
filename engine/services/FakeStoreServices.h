// Deterministic review and update services for tests; answers wait until delivered.
#pragma once
#include <optional>

#include "engine/services/FakeQueue.h"
#include "engine/services/StoreServices.h"

namespace nf {

// Stands in for the store's review and update flows, so a test decides the answers and controls
// when they arrive. Both classes pair a service interface with FakeQueue. A test sets the public
// fields to choose outcomes, then reads the counters to see what was asked.
class FakeReview : public ReviewService, public FakeQueue {
 public:
  bool requestOk = true;
  bool launchOk = true;

  void requestReviewFlow(
      std::function<void(std::optional<ReviewFlowInfo>, std::optional<ServiceError>)> done) override;
  void launchReviewFlow(const ReviewFlowInfo& info,
                        std::function<void(std::optional<ServiceError>)> done) override;

  int requests() const { return requests_; }
  int launches() const { return launches_; }

 private:
  // nextId_ starts at 1, while a default-constructed ReviewFlowInfo carries id 0.
  int requests_ = 0, launches_ = 0, nextId_ = 1;
};

class FakeUpdate : public UpdateService, public FakeQueue {
 public:
  enum class Offer { None, Flexible, Immediate };
  Offer offer = Offer::None;
  std::optional<int> checkErrorCode;  // the check fails with this code
  UpdateFlowResult flowAnswer = UpdateFlowResult::Declined;

  void checkForUpdate(std::function<void(const UpdateCheck&)> done) override;
  void startUpdate(const AppUpdateInfo& info, UpdateType type,
                   std::function<void(UpdateFlowResult)> done) override;

  int checks() const { return checks_; }
  int flowsStarted() const { return flows_; }
  // Optional, since Flexible is the enumeration's first value and could not also mean that no type
  // is recorded.
  std::optional<UpdateType> lastFlowType() const { return lastType_; }

 private:
  int checks_ = 0, flows_ = 0;
  std::optional<UpdateType> lastType_;
};

}  // namespace nf
