// The app-version label: "Version 1.2.3" in the current language, written whole 0.2 s after it
// becomes active (the translated word is in place by then) and again on every language change.
#pragma once
#include <string>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace ninefold {

// tr("Version") + " " + the app's version text.
std::string versionLabelText();

class SetAppVersion : public nf::Component {
 public:
  void SetVersion();
  void LanguageChange(const std::string& language);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  nf::ScopedConnection lang_;
};

}  // namespace ninefold
