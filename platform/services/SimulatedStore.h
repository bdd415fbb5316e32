// The app store's review and update flows as a store answers them: a review flow that is granted
// or refused, an update that is absent, flexible or immediate, and an update flow that the
// player accepts, declines or that fails. Answers come after a short latency.
#pragma once
#include <memory>

#include "engine/services/StoreServices.h"

namespace nf {

class ServiceLoop;

class SimulatedReview : public ReviewService {
 public:
  explicit SimulatedReview(ServiceLoop& loop) : loop_(&loop) {}
  bool ok = true;  // the harness `store review ok|error`
  double latency = 0.2;

  void requestReviewFlow(
      std::function<void(std::optional<ReviewFlowInfo>, std::optional<ServiceError>)> done) override;
  void launchReviewFlow(const ReviewFlowInfo& info, std::function<void(std::optional<ServiceError>)> done) override;

  int requests() const { return requests_; }
  int launches() const { return launches_; }

 private:
  ServiceLoop* loop_;
  int requests_ = 0, launches_ = 0, nextId_ = 1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class SimulatedUpdate : public UpdateService {
 public:
  enum class Offer { None, Flexible, Immediate };
  explicit SimulatedUpdate(ServiceLoop& loop) : loop_(&loop) {}
  Offer offer = Offer::None;                            // `store update none|flexible|immediate`
  UpdateFlowResult flowAnswer = UpdateFlowResult::Declined;  // `store updateflow accept|decline|fail`
  double latency = 0.2;

  void checkForUpdate(std::function<void(const UpdateCheck&)> done) override;
  void startUpdate(const AppUpdateInfo& info, UpdateType type, std::function<void(UpdateFlowResult)> done) override;

  int checks() const { return checks_; }
  int flowsStarted() const { return flows_; }

 private:
  ServiceLoop* loop_;
  int checks_ = 0, flows_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nf
