// The deterministic consent service.
#include "engine/services/FakeConsent.h"

#include <utility>

namespace nf {

void FakeConsent::requestInfoUpdate(bool underAgeOfConsent, Done done) {
  underAge_ = underAgeOfConsent;
  queue_->post([this, done = std::move(done)] {
    // On an error the status and privacy requirement keep their earlier values, so canRequestAds()
    // does not change.
    if (infoUpdateError) {
      if (done) done(infoUpdateError);
      return;
    }
    // A consent already given wins over `required`, until reset() clears it.
    status_ = obtained_ ? ConsentStatus::Obtained : required ? ConsentStatus::Required : ConsentStatus::NotRequired;
    privacy_ = privacyOptionsRequired ? PrivacyOptionsRequirement::Required : PrivacyOptionsRequirement::NotRequired;
    if (done) done(std::nullopt);
  });
}

void FakeConsent::loadAndShowFormIfRequired(Done done) {
  queue_->post([this, done = std::move(done)] {
    std::optional<std::string> error;
    // Any other status, Unknown included, shows no form and answers without an error. After
    // FormAnswer::Error the status stays Required, so the next call shows the form again.
    if (status_ == ConsentStatus::Required) {
      ++formsShown_;
      switch (formAnswer) {
        case FormAnswer::Accept:
        case FormAnswer::Decline:
          // Either choice is a given consent decision; a decline only limits personalisation.
          obtained_ = true;
          personalized_ = formAnswer == FormAnswer::Accept;
          status_ = ConsentStatus::Obtained;
          break;
        case FormAnswer::Error:
          error = formError;
          break;
      }
    }
    if (done) done(error);
  });
}

void FakeConsent::showPrivacyOptionsForm(Done done) {
  queue_->post([this, done = std::move(done)] {
    ++privacyFormsShown_;
    // Taking the error clears it, so it fails one form only; the form is counted even when it
    // fails.
    std::optional<std::string> error = std::exchange(privacyOptionsError, std::nullopt);
    if (!error && privacy_ != PrivacyOptionsRequirement::Required) {
      error = "Privacy options form is not required.";
    }
    if (!error) personalized_ = formAnswer == FormAnswer::Accept;
    if (done) done(error);
  });
}

// Waiting answers are not removed and will act on the reset state; the form counters are kept too.
void FakeConsent::reset() {
  status_ = ConsentStatus::Unknown;
  privacy_ = PrivacyOptionsRequirement::Unknown;
  obtained_ = false;
  personalized_ = false;
}

}  // namespace nf
