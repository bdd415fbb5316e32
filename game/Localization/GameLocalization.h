// The game's localization package: the packs of every language, the current one's phrases in a
// table (another's are read from its pack when the player picks it), the player's choice kept
// in the preference store so that it survives a restart, English until a choice exists.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/services/Localization.h"
#include "game/Localization/LanguagePack.h"

namespace ninefold {

// Preference text holding the chosen language's name.
inline constexpr const char* kLanguagePrefKey = "Language";

class GameLocalization : public nf::Localization {
 public:
  // All 24 languages, English current.
  GameLocalization();

  std::string currentLanguage() const override { return current_->name; }
  std::string translate(const std::string& phrase) const override;
  std::vector<std::string> languages() const override;

  // Only a name of the language list (exact, case-sensitive) is taken; the choice is stored
  // before the change is announced, so listeners that read the store see it.
  bool setLanguage(const std::string& language) override;
  // Takes the stored choice back (English when none is stored or it names no language),
  // without storing anything.
  void restoreStored();

 private:
  // Makes `pack` current: its table is built, the change announced when it is one.
  void use(const LanguagePack& pack);

  const LanguagePack* current_ = nullptr;
  // English phrase -> the current language's text; the pack's strings live as long as the program.
  std::unordered_map<std::string_view, std::string_view> table_;
};

// The package of the running app (one per process).
GameLocalization& gameLocalization();
// Restores the stored choice and makes the package the running app's localization service;
// false (and nothing changes) when another package is installed already (a test's own).
// Call after the storage is installed.
bool installLocalization();

}  // namespace ninefold
