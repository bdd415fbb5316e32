// The review request's answers and the in-app review flow behind a yes.
#include "game/Controllers/ReviewManagerController.h"

#include <memory>
#include <optional>

#include "engine/services/Services.h"
#include "engine/services/StoreServices.h"
#include "game/Hooks/AppServices.h"
#include "game/Scripts/UI_Dialogs/DialogCommon.h"
#include "game/Scripts/UserProfile.h"

namespace ninefold {

namespace {

// Asks for and launches the store's review flow as a routine on the player profile, reporting each
// stage to analytics. The like button starts it and closes the screen; the no button only reports
// and closes. Service callbacks write into a shared Answers record, and the routine waits by
// polling its flags. This flag spans the routine's life and turns a second request away.
bool gFlowRunning = false;

// Clears the running mark when the flow's frame goes, however it ends (finished, failed, or
// dropped with the profile).
struct FlowMark {
  FlowMark() { gFlowRunning = true; }
  ~FlowMark() { gFlowRunning = false; }
  FlowMark(const FlowMark&) = delete;
  FlowMark& operator=(const FlowMark&) = delete;
};

// The service's answers, shared with its callbacks so nothing dangles if the flow is dropped.
struct Answers {
  bool requested = false, launched = false, failed = false;
  std::optional<nf::ReviewFlowInfo> info;
};

void ask(nf::ReviewService& review, const std::shared_ptr<Answers>& a) {
  review.requestReviewFlow([a](std::optional<nf::ReviewFlowInfo> info, std::optional<nf::ServiceError> error) {
    a->requested = true;
    // A missing info counts as a failure even without an error, so a flow that passes the failed
    // test has an info to launch with.
    a->failed = error.has_value() || !info.has_value();
    a->info = info;
  });
}

// Needs a successful ask first, because it dereferences info. It reuses failed for its own result.
void launch(nf::ReviewService& review, const std::shared_ptr<Answers>& a) {
  review.launchReviewFlow(*a->info, [a](std::optional<nf::ServiceError> error) {
    a->launched = true;
    a->failed = error.has_value();
  });
}

// The predicate holds its own share of the record, which keeps it alive while the wait polls it.
std::function<bool()> requestAnswered(std::shared_ptr<Answers> a) {
  return [a] { return a->requested; };
}
std::function<bool()> launchAnswered(std::shared_ptr<Answers> a) {
  return [a] { return a->launched; };
}

nf::Routine reviewFlow() {
  // Lives in the routine's frame, so every co_return below clears the mark.
  FlowMark mark;
  nf::ReviewService* review = nf::Services::current().review;
  if (!review) {
    co_await nf::Wait::nextFrame();
    co_return;
  }
  AppServices::analyticsEvent("review_request");
  std::shared_ptr<Answers> a = std::make_shared<Answers>();
  ask(*review, a);
  co_await nf::Wait::until(requestAnswered(a));
  if (a->failed) co_return;
  AppServices::analyticsEvent("review_launch");
  // Looked up again because the service may have changed or gone during the wait.
  if (nf::ReviewService* r = nf::Services::current().review) launch(*r, a);
  else co_return;
  co_await nf::Wait::until(launchAnswered(a));
  if (a->failed) co_return;
  AppServices::analyticsEvent("review_finished");
  co_await nf::Wait::nextFrame();
}

}  // namespace

bool ReviewManagerController::reviewFlowRunning() { return gFlowRunning; }

bool ReviewManagerController::RequestReviewFlow() {
  if (gFlowRunning) return false;
  UserProfile* profile = UserProfile::Instance();
  // The routine is started only on a profile whose node is active in the hierarchy.
  if (!profile || !profile->node() || !profile->node()->activeInHierarchy()) return false;
  profile->startRoutine(reviewFlow());
  return true;
}

void ReviewManagerController::Awake() {
  registerCall("OnNoButton", [this] { OnNoButton(); });
  registerCall("OnLikeButton", [this] { OnLikeButton(); });
}

void ReviewManagerController::OnEnable() { AppServices::analyticsEvent("review_screen"); }

void ReviewManagerController::OnNoButtonPressed(nf::Node* btn) { dialogs::guardedPress(*this, btn, "OnNoButton"); }
void ReviewManagerController::OnLikeButtonClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "OnLikeButton"); }

void ReviewManagerController::OnNoButton() {
  AppServices::analyticsEvent("review_not_really");
  dialogs::closeTop();
}

void ReviewManagerController::OnLikeButton() {
  AppServices::analyticsEvent("review_like");
  // The result is ignored: the screen closes even when no flow could be started.
  RequestReviewFlow();
  dialogs::closeTop();
}

}  // namespace ninefold
