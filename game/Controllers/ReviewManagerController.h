// The review request screen "GoogleReviewScreen" asks whether the player likes the game; a yes
// starts the store's in-app review flow, which runs on the player profile so that it outlives
// the screen, and only one such flow runs at a time.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/time/Routine.h"

namespace ninefold {

class ReviewManagerController : public nf::Component {
 public:
  void OnNoButtonPressed(nf::Node* btn);
  void OnLikeButtonClick(nf::Node* btn);
  void OnNoButton();
  void OnLikeButton();

  // Starts the in-app review flow on the profile; false when one is already running or there
  // is no profile to run it on.
  static bool RequestReviewFlow();
  static bool reviewFlowRunning();

  void Awake() override;
  void OnEnable() override;
};

}  // namespace ninefold
