// Consent steps through the consent service; every answer lands on the main loop.
#include "game/Controllers/Ads/AdsConsentController.h"

#include "engine/core/Log.h"
#include "engine/services/ConsentService.h"
#include "engine/services/Services.h"
#include "game/Controllers/Ads/AdTypes.h"
#include "game/Controllers/Ads/AdsController.h"

namespace ninefold {

namespace {
// Runs the consent steps against whichever service is current and reports each result through a
// callback. Start asks for the information update, OnConsentInfoUpdated releases the gathers that
// waited for it, and gatherNow shows a form if one is still needed. Callbacks hold a Handle to the
// component, so a late answer skips it once it is gone.
nf::ConsentService* service() { return nf::Services::current().consent; }
}  // namespace

bool AdsConsentController::CanRequestAds() const {
  nf::ConsentService* s = service();
  return s && s->canRequestAds();
}

void AdsConsentController::Start() {
  if (AdsController* c = AdsController::Instance()) c->PrivacyButtonFlag = false;
  request = ConsentRequestParameters{};
  request.TagForUnderAgeOfConsent = false;
  nf::ConsentService* s = service();
  if (!s) {
    // Takes the same path as a failed update, so gathers already waiting are released here too.
    OnConsentInfoUpdated(std::string("no consent service"));
    return;
  }
  nf::Handle<AdsConsentController> self(this);
  s->requestInfoUpdate(request.TagForUnderAgeOfConsent, [self](std::optional<std::string> error) {
    if (AdsConsentController* c = self.get()) c->OnConsentInfoUpdated(error);
  });
}

void AdsConsentController::OnConsentInfoUpdated(std::optional<std::string> consentError) {
  UpdatePrivacyButton();
  // Set before the waiting gathers run, so that a GatherConsent made from one of their callbacks
  // goes straight through instead of queueing.
  infoUpdated_ = true;
  if (consentError) {
    mConsentError = true;
    nf::Log::error("ADS <><> Consent information update failed: " + plainOutsideText(*consentError));
  }
  // Moved out first, because a callback may reach this object again while the loop runs. A failed
  // update releases the waiters as well, or they would never be answered.
  std::vector<OnComplete> waiting = std::move(waitingGathers_);
  waitingGathers_.clear();
  for (OnComplete& done : waiting) gatherNow(std::move(done));
}

void AdsConsentController::GatherConsent(OnComplete onComplete) {
  nf::Log::write("ADS <><> Gathering consent.");
  // Without a service no update is worth waiting for, and gatherNow completes at once.
  if (!infoUpdated_ && service()) {
    waitingGathers_.push_back(std::move(onComplete));
    return;
  }
  gatherNow(std::move(onComplete));
}

void AdsConsentController::gatherNow(OnComplete onComplete) {
  nf::ConsentService* s = service();
  if (!s || s->canRequestAds()) {
    if (onComplete) onComplete(std::nullopt);
    return;
  }
  nf::Handle<AdsConsentController> self(this);
  s->loadAndShowFormIfRequired([self, onComplete](std::optional<std::string> error) {
    if (AdsConsentController* c = self.get()) c->UpdatePrivacyButton();
    // Called even if the component has gone, since the caller still waits for its answer.
    if (onComplete) onComplete(error ? std::optional<std::string>(plainOutsideText(*error)) : std::nullopt);
  });
}

void AdsConsentController::ShowPrivacyOptionsForm(OnComplete onComplete) {
  nf::Log::write("ADS <><> Showing privacy options form.");
  nf::ConsentService* s = service();
  if (!s) {
    if (onComplete) onComplete(std::string("The privacy options are not available."));
    return;
  }
  nf::Handle<AdsConsentController> self(this);
  s->showPrivacyOptionsForm([self, onComplete](std::optional<std::string> error) {
    if (AdsConsentController* c = self.get()) c->UpdatePrivacyButton();
    if (onComplete) onComplete(error ? std::optional<std::string>(plainOutsideText(*error)) : std::nullopt);
  });
}

void AdsConsentController::UpdatePrivacyButton() {
  nf::ConsentService* s = service();
  // Without a service the requirement is Unknown, which turns the button off.
  const nf::PrivacyOptionsRequirement r = s ? s->privacyOptionsRequirement() : nf::PrivacyOptionsRequirement::Unknown;
  const bool flag = r == nf::PrivacyOptionsRequirement::Required;
  if (AdsController* c = AdsController::Instance()) c->PrivacyButtonFlag = flag;
  nf::Log::write(std::string("ADS <><> Privacy button ") + (flag ? "on" : "off") + " (privacy options " +
                 nf::privacyOptionsRequirementName(r) + ")");
}

}  // namespace ninefold
