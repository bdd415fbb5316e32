// Loading the packs into the table and keeping the player's choice of language.
#include "game/Localization/GameLocalization.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"
#include "game/Localization/Languages.h"

namespace ninefold {

GameLocalization::GameLocalization() {
  for (const LanguagePack* pack : languagePacks()) {
    addLanguage(pack->name);
    for (size_t i = 0; i < pack->phraseCount; ++i) addPhrase(pack->name, pack->phrases[i].english, pack->phrases[i].text);
  }
  TableLocalization::setLanguage(kSourceLanguage);
}

bool GameLocalization::setLanguage(const std::string& language) {
  if (!isLanguage(language)) {
    nf::Log::warning("Localization <><> no language named \"" + language + "\"");
    return false;
  }
  if (nf::PreferenceStore* prefs = nf::Storage::current().prefs) prefs->setString(kLanguagePrefKey, language);
  return TableLocalization::setLanguage(language);
}

void GameLocalization::restoreStored() {
  std::string stored = kSourceLanguage;
  if (nf::PreferenceStore* prefs = nf::Storage::current().prefs) stored = prefs->getString(kLanguagePrefKey, kSourceLanguage);
  if (!isLanguage(stored)) {
    nf::Log::warning("Localization <><> stored language \"" + stored + "\" is unknown; using English");
    stored = kSourceLanguage;
  }
  TableLocalization::setLanguage(stored);
}

GameLocalization& gameLocalization() {
  static GameLocalization package;
  return package;
}

void installLocalization() {
  GameLocalization& package = gameLocalization();
  package.restoreStored();
  nf::Services::current().localization = &package;
}

}  // namespace ninefold
