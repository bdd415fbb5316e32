// The game's localization package: every language pack loaded into one table, the player's
// choice kept in the preference store so that it survives a restart, English until a choice
// exists.
#pragma once
#include <string>

#include "engine/services/Localization.h"
#include "game/Localization/LanguagePack.h"

namespace ninefold {

// Preference text holding the chosen language's name.
inline constexpr const char* kLanguagePrefKey = "Language";

class GameLocalization : public nf::TableLocalization {
 public:
  // All 24 languages, English current.
  GameLocalization();

  // Only a name of the language list (exact, case-sensitive) is taken; the choice is stored
  // before the change is announced, so listeners that read the store see it.
  bool setLanguage(const std::string& language) override;
  // Takes the stored choice back (English when none is stored or it names no language),
  // without storing anything.
  void restoreStored();
};

// The package of the running app (one per process).
GameLocalization& gameLocalization();
// Restores the stored choice and makes the package the running app's localization service;
// false (and nothing changes) when another package is installed already (a test's own).
// Call after the storage is installed.
bool installLocalization();

}  // namespace ninefold
