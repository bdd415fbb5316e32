// Printable names of the service enumerations, for log lines and the harness.
#include "engine/services/AdService.h"
#include "engine/services/ConsentService.h"
#include "engine/services/RemoteConfigService.h"

namespace nf {

// Turns service enumeration values into fixed text; the results are string literals, so callers
// neither free them nor worry about their lifetime.
const char* adFormatName(AdFormat f) {
  switch (f) {
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::AppOpen: return "AppOpen";
  }
  // Reached only by a value outside the enumeration, such as a bad cast. With no default label
  // above, compilers can warn when a new enumerator lacks a name.
  return "?";
}

// Consent names are upper case with underscores, unlike the ad and fetch names, which repeat the
// enumerator's spelling.
const char* consentStatusName(ConsentStatus s) {
  switch (s) {
    case ConsentStatus::Unknown: return "UNKNOWN";
    case ConsentStatus::Required: return "REQUIRED";
    case ConsentStatus::NotRequired: return "NOT_REQUIRED";
    case ConsentStatus::Obtained: return "OBTAINED";
  }
  return "?";
}

const char* privacyOptionsRequirementName(PrivacyOptionsRequirement r) {
  switch (r) {
    case PrivacyOptionsRequirement::Unknown: return "UNKNOWN";
    case PrivacyOptionsRequirement::Required: return "REQUIRED";
    case PrivacyOptionsRequirement::NotRequired: return "NOT_REQUIRED";
  }
  return "?";
}

const char* fetchStatusName(FetchStatus s) {
  switch (s) {
    case FetchStatus::NoFetchYet: return "NoFetchYet";
    case FetchStatus::Success: return "Success";
    case FetchStatus::Failure: return "Failure";
    case FetchStatus::Pending: return "Pending";
  }
  return "?";
}

}  // namespace nf
