// The user-consent service that must agree before ads are requested, and its privacy-options
// form. Answers arrive later on the main loop; an answer is an error message or nothing.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace nf {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
enum class PrivacyOptionsRequirement { Unknown, Required, NotRequired };
const char* consentStatusName(ConsentStatus s);
const char* privacyOptionsRequirementName(PrivacyOptionsRequirement r);

class ConsentService {
 public:
  using Done = std::function<void(std::optional<std::string> error)>;
  virtual ~ConsentService() = default;
  virtual void requestInfoUpdate(bool underAgeOfConsent, Done done) = 0;
  virtual ConsentStatus status() const = 0;
  virtual bool canRequestAds() const = 0;
  virtual PrivacyOptionsRequirement privacyOptionsRequirement() const = 0;
  // Shows the consent form only when the status is Required; the answer comes when it closed.
  virtual void loadAndShowFormIfRequired(Done done) = 0;
  virtual void showPrivacyOptionsForm(Done done) = 0;
  // Forgets the stored consent (status back to Unknown).
  virtual void reset() = 0;
};

}  // namespace nf
