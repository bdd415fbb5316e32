// The privacy prompt "PrivacyPolicyAsk": asks the player to accept the privacy policy before
// anything that reports to an outside service starts. Accepting is stored for good
// ("PrivacyPolicy" = 1) and starts the remote services and the ads; the policy itself opens in
// the browser. The back key does nothing while it is on top; only accepting closes it.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace ninefold {

class PrivacyPolicyAsk : public nf::Component {
 public:
  // The configured privacy-policy link.
  static inline std::string privacyPolicyUrl = "https://example.com/ninefold/privacy-policy";

  void BtnAcceptClick(nf::Node* btn);
  void BtnPrivacyClick(nf::Node* btn);
  void OnPrivacy();
  void OnClose();

  void Awake() override;
};

}  // namespace ninefold
