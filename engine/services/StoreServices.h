// The app store's in-app review and in-app update flows. Answers arrive later on the main loop.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace nf {

struct ServiceError {
  int code = 0;
  std::string message;
};

// Token of a granted review flow, handed back to launchFlow.
struct ReviewFlowInfo {
  int id = 0;
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  virtual void requestReviewFlow(
      std::function<void(std::optional<ReviewFlowInfo> info, std::optional<ServiceError> error)> done) = 0;
  // Whether a form is shown is the store's decision; the answer says only that the flow ended.
  virtual void launchReviewFlow(const ReviewFlowInfo& info,
                                std::function<void(std::optional<ServiceError> error)> done) = 0;
};

enum class UpdateAvailability { Unknown, NotAvailable, Available, InProgress };
enum class UpdateType { Flexible, Immediate };
enum class UpdateFlowResult { Accepted, Declined, Failed };

struct AppUpdateInfo {
  UpdateAvailability availability = UpdateAvailability::Unknown;
  bool immediateAllowed = false;
  bool flexibleAllowed = false;
};

struct UpdateCheck {
  bool succeeded = false;
  int errorCode = 0;  // 0 on success; 2 is the store's "unknown error"
  AppUpdateInfo info;
};

class UpdateService {
 public:
  static constexpr int kUnknownError = 2;
  virtual ~UpdateService() = default;
  virtual void checkForUpdate(std::function<void(const UpdateCheck&)> done) = 0;
  virtual void startUpdate(const AppUpdateInfo& info, UpdateType type,
                           std::function<void(UpdateFlowResult)> done) = 0;
};

}  // namespace nf
