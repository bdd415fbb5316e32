// The consent stand-in: whether the player's region needs consent, a consent form drawn by the
// overlay that the player accepts or declines (or, in a scripted run, that answers by itself a
// moment after it opens), a form that fails to load, privacy options that are required or not,
// and a privacy-options form that can fail. The decision is kept in the data folder, so the
// next launch on the same device does not ask again.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/services/ConsentService.h"

namespace nf {

class DataFolder;
class Network;
class ServiceLoop;
class ServiceOverlay;

class SimulatedConsent : public ConsentService {
 public:
  static constexpr const char* kStateFile = "consent_state";
  enum class FormAnswer { Accept, Decline, Error };

  struct Settings {
    bool required = false;          // `consent required on|off`
    // Set in scripted runs (`consent form accept|decline|error MESSAGE...`): forms answer by
    // themselves after autoAnswerDelay. Unset: the player answers on the form.
    std::optional<FormAnswer> scripted;
    std::string formError = "The consent form could not be loaded.";
    bool optionsRequired = false;   // `consent options on|off`
    // The next privacy-options form fails with this message (`consent optionsfail MESSAGE...`).
    std::optional<std::string> optionsFailure;
    double latency = 0.3;
    double autoAnswerDelay = 0.5;
  };

  // The overlay may be null; forms then need a scripted answer. `data` keeps the decision.
  SimulatedConsent(ServiceLoop& loop, ServiceOverlay* overlay, DataFolder* data, const Network* network = nullptr);
  ~SimulatedConsent() override;

  Settings settings;

  void requestInfoUpdate(bool underAgeOfConsent, Done done) override;
  ConsentStatus status() const override { return status_; }
  bool canRequestAds() const override {
    return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained;
  }
  PrivacyOptionsRequirement privacyOptionsRequirement() const override { return privacy_; }
  void loadAndShowFormIfRequired(Done done) override;
  void showPrivacyOptionsForm(Done done) override;
  void reset() override;

  bool personalized() const { return personalized_; }
  bool formShowing() const { return formShowing_; }
  int formsShown() const { return formsShown_; }
  bool lastUnderAgeTag() const { return underAge_; }

 private:
  void openForm(bool privacyOptions, Done done);
  void answer(bool personalized, const Done& done);
  void save();
  void load();

  ServiceLoop* loop_;
  ServiceOverlay* overlay_;
  DataFolder* data_;
  const Network* network_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  PrivacyOptionsRequirement privacy_ = PrivacyOptionsRequirement::Unknown;
  bool obtained_ = false, personalized_ = false, underAge_ = false, formShowing_ = false;
  int formsShown_ = 0;
  uint64_t autoTimer_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nf
