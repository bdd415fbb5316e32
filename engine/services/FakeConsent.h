// A deterministic consent service for tests: how the forms end is set on the fake, and every
// answer waits until the test delivers it.
#pragma once
#include <optional>
#include <string>

#include "engine/services/ConsentService.h"
#include "engine/services/FakeQueue.h"

namespace nf {

class FakeConsent : public ConsentService, public FakeQueue {
 public:
  enum class FormAnswer { Accept, Decline, Error };

  // Behaviour, read when an answer is delivered.
  bool required = false;  // the player's region needs a consent form
  std::optional<std::string> infoUpdateError;
  FormAnswer formAnswer = FormAnswer::Accept;
  std::string formError = "The consent form could not be shown.";
  bool privacyOptionsRequired = false;
  // The next privacy-options form fails with this message (once).
  std::optional<std::string> privacyOptionsError;

  void requestInfoUpdate(bool underAgeOfConsent, Done done) override;
  ConsentStatus status() const override { return status_; }
  bool canRequestAds() const override {
    return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained;
  }
  PrivacyOptionsRequirement privacyOptionsRequirement() const override { return privacy_; }
  void loadAndShowFormIfRequired(Done done) override;
  void showPrivacyOptionsForm(Done done) override;
  void reset() override;

  // Whether the player allowed personalised ads (false after a decline).
  bool personalized() const { return personalized_; }
  int formsShown() const { return formsShown_; }
  int privacyFormsShown() const { return privacyFormsShown_; }
  bool lastUnderAgeTag() const { return underAge_; }

 private:
  ConsentStatus status_ = ConsentStatus::Unknown;
  PrivacyOptionsRequirement privacy_ = PrivacyOptionsRequirement::Unknown;
  bool obtained_ = false, personalized_ = false, underAge_ = false;
  int formsShown_ = 0, privacyFormsShown_ = 0;
};

}  // namespace nf
