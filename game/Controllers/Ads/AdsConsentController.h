// The ad controller's companion for the user-consent service: updates the consent information
// at start, gathers consent before the network starts, shows the privacy-options form, and
// keeps the controller's privacy-button flag in step with the service.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace ninefold {

class AdsConsentController : public nf::Component {
 public:
  using OnComplete = std::function<void(std::optional<std::string> error)>;

  struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
  };
  ConsentRequestParameters request;
  bool mConsentError = false;

  bool CanRequestAds() const;
  void OnConsentInfoUpdated(std::optional<std::string> consentError);
  void GatherConsent(OnComplete onComplete);
  void ShowPrivacyOptionsForm(OnComplete onComplete);
  void UpdatePrivacyButton();

  void Start() override;

 private:
  void gatherNow(OnComplete onComplete);
  bool infoUpdated_ = false;
  // Gathering waits for the information update: asked before it answered, the service would
  // not yet know whether a form is needed and consent would silently stay unknown.
  std::vector<OnComplete> waitingGathers_;
};

}  // namespace ninefold
