// The consent stand-in.
#include "platform/services/SimulatedConsent.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/store/DataFolder.h"
#include "platform/services/ServiceLoop.h"
#include "platform/services/ServiceOverlay.h"

namespace nf {

// Reads the stored decision at once, but only into obtained_ and personalized_. status_ stays
// Unknown until requestInfoUpdate() succeeds, so canRequestAds() is false at launch even on a
// device that has already answered.
SimulatedConsent::SimulatedConsent(ServiceLoop& loop, ServiceOverlay* overlay, DataFolder* data, const Network* network)
    : loop_(&loop), overlay_(overlay), data_(data), network_(network) {
  load();
}

// Callbacks still queued in the loop or held by the overlay capture this; they test a weak copy of
// alive_, which expires with the object, before touching a member.
SimulatedConsent::~SimulatedConsent() {
  loop_->cancel(autoTimer_);
  if (overlay_ && formShowing_) overlay_->hideForm();
}

void SimulatedConsent::load() {
  if (!data_) return;
  std::optional<std::string> text = data_->readText(kStateFile);
  if (!text) {
    // A folder under the file's name is left where it is, with only a warning; an unreadable file
    // is moved aside below.
    if (data_->folderInPlace(kStateFile)) {
      Log::warning("Consent: no stored decision can be kept; it is asked again");
    } else if (data_->exists(kStateFile)) {
      data_->moveAside(kStateFile, "cannot be read");
      Log::warning("Consent: the stored decision cannot be read; it is asked again");
    }
    return;
  }
  // The match is exact, trailing newline included, so these two strings must stay the same as
  // those save() writes.
  if (*text == "obtained personalized\n" || *text == "obtained limited\n") {
    obtained_ = true;
    personalized_ = *text == "obtained personalized\n";
  } else {
    // A decision that cannot be read is no decision: the form is asked again. The file is
    // kept aside, as every damaged file of the folder is.
    data_->moveAside(kStateFile, "not a consent decision");
    Log::warning("Consent: the stored decision cannot be read; it is asked again");
  }
}

// No decision is stored as no file, which is how reset() makes the next launch ask again.
void SimulatedConsent::save() {
  if (!data_) return;
  if (obtained_) data_->writeText(kStateFile, personalized_ ? "obtained personalized\n" : "obtained limited\n");
  else data_->remove(kStateFile);
}

void SimulatedConsent::requestInfoUpdate(bool underAgeOfConsent, Done done) {
  underAge_ = underAgeOfConsent;
  std::weak_ptr<bool> alive = alive_;
  loop_->after(settings.latency, [this, alive, done = std::move(done)] {
    if (alive.expired()) return;
    // On a network failure status_ and privacy_ keep their earlier values, so a decision known in
    // this session still counts.
    if (network_ && !network_->reachable()) {
      if (done) done(std::string("Consent information could not be updated: network error."));
      return;
    }
    // A stored decision wins over settings.required: with obtained_ true the status is Obtained
    // even where consent is not required.
    status_ = obtained_ ? ConsentStatus::Obtained : settings.required ? ConsentStatus::Required : ConsentStatus::NotRequired;
    privacy_ = settings.optionsRequired ? PrivacyOptionsRequirement::Required : PrivacyOptionsRequirement::NotRequired;
    if (done) done(std::nullopt);
  });
}

void SimulatedConsent::loadAndShowFormIfRequired(Done done) {
  // Unknown also passes here as nothing to show, so requestInfoUpdate() has to succeed first for a
  // required form to open.
  if (status_ != ConsentStatus::Required) {
    loop_->post([done = std::move(done)] {
      if (done) done(std::nullopt);
    });
    return;
  }
  openForm(false, std::move(done));
}

void SimulatedConsent::showPrivacyOptionsForm(Done done) {
  // The exchange clears the failure as it is read, so it hits one call only, and it is tested
  // before the requirement.
  if (std::optional<std::string> failure = std::exchange(settings.optionsFailure, std::nullopt)) {
    loop_->after(settings.latency, [done = std::move(done), failure] {
      if (done) done(failure);
    });
    return;
  }
  if (privacy_ != PrivacyOptionsRequirement::Required) {
    loop_->post([done = std::move(done)] {
      if (done) done(std::string("Privacy options form is not required."));
    });
    return;
  }
  openForm(true, std::move(done));
}

void SimulatedConsent::openForm(bool privacyOptions, Done done) {
  if (formShowing_) {
    loop_->post([done = std::move(done)] {
      if (done) done(std::string("A consent form is already showing."));
    });
    return;
  }
  // Set before the latency rather than when the form opens, so a second request made during
  // loading is refused too.
  formShowing_ = true;
  std::weak_ptr<bool> alive = alive_;
  // The form loads first; it fails there or opens.
  loop_->after(settings.latency, [this, alive, privacyOptions, done = std::move(done)] {
    if (alive.expired()) return;
    // Read once the form has loaded, so a script set during the latency still applies.
    const std::optional<FormAnswer> scripted = settings.scripted;
    if ((scripted && *scripted == FormAnswer::Error) || (!scripted && !overlay_)) {
      formShowing_ = false;
      if (done) done(scripted ? settings.formError : std::string("The consent form cannot be shown without a screen."));
      return;
    }
    ++formsShown_;
    if (overlay_) {
      // The overlay and the timer below each hold a copy of done, since either may answer first;
      // answer() lets only the first through.
      overlay_->showForm(privacyOptions ? ServiceOverlay::FormKind::PrivacyOptions : ServiceOverlay::FormKind::Consent,
                         [this, alive, done](bool personalized) {
                           if (!alive.expired()) answer(personalized, done);
                         });
    }
    if (scripted) {
      bool personalized = *scripted == FormAnswer::Accept;
      autoTimer_ = loop_->after(settings.autoAnswerDelay, [this, alive, personalized, done] {
        if (!alive.expired()) answer(personalized, done);
      });
    }
  });
}

void SimulatedConsent::answer(bool personalized, const Done& done) {
  if (!formShowing_) return;  // answered already (a press and the script at once)
  formShowing_ = false;
  loop_->cancel(autoTimer_);
  if (overlay_) overlay_->hideForm();
  // Either answer is a decision: a decline only limits personalisation.
  obtained_ = true;
  // State is settled and saved before done is posted, so the caller sees Obtained, and done runs
  // from the loop rather than inside the overlay's callback.
  personalized_ = personalized;
  status_ = ConsentStatus::Obtained;
  save();
  loop_->post([done] {
    if (done) done(std::nullopt);
  });
}

void SimulatedConsent::reset() {
  status_ = ConsentStatus::Unknown;
  privacy_ = PrivacyOptionsRequirement::Unknown;
  obtained_ = false;
  personalized_ = false;
  save();
}

}  // namespace nf
