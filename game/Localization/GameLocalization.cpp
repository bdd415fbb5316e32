// Loading the packs into the table and keeping the player's choice of language.
#include "game/Localization/GameLocalization.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"
#include "engine/ui/Text.h"
#include "game/Localization/Languages.h"
#include "game/Localization/LocalizedText.h"

namespace ninefold {
namespace {

using TextMap = std::map<std::string, std::string>;

// Screens that stay open across the switch (the menu under the settings, the settings under the
// language list) were filled with the old language's words: every label that shows a whole
// phrase of the old language gets the new language's, before the change is announced. Labels
// with a LocalizedText follow the change themselves; texts put together from parts
// ("200 pièces") are left to their owners.

void retranslateLabels(nf::Node& node, const TextMap& keyOf, const TextMap& newText) {
  if (auto* t = node.getComponent<nf::Text>(); t && !node.getComponent<LocalizedText>()) {
    if (auto key = keyOf.find(t->text); key != keyOf.end()) {
      auto now = newText.find(key->second);
      t->setText(now == newText.end() ? key->second : now->second);
    }
  }
  for (const auto& child : node.children()) retranslateLabels(*child, keyOf, newText);
}

}  // namespace

GameLocalization::GameLocalization() { use(packOrEnglish(kSourceLanguage)); }

void GameLocalization::use(const LanguagePack& pack) {
  if (current_ == &pack) return;
  table_.clear();
  table_.reserve(pack.phraseCount);
  // A phrase listed twice takes its last text.
  for (size_t i = 0; i < pack.phraseCount; ++i) table_[pack.phrases[i].english] = pack.phrases[i].text;
  const bool change = current_ != nullptr;
  current_ = &pack;
  if (change) languageChanged.raise(current_->name);
}

std::string GameLocalization::translate(const std::string& phrase) const {
  auto it = table_.find(phrase);
  return it == table_.end() ? phrase : std::string(it->second);
}

std::vector<std::string> GameLocalization::languages() const { return languageNames(); }

bool GameLocalization::setLanguage(const std::string& language) {
  if (!isLanguage(language)) {
    nf::Log::warning("Localization <><> no language named \"" + language + "\"");
    return false;
  }
  if (nf::PreferenceStore* prefs = nf::Storage::current().prefs) prefs->setString(kLanguagePrefKey, language);
  const std::string before = currentLanguage();
  if (before == language) return true;
  // The old language's words back to their English keys, and the keys to the new language's
  // words. Where two keys share a translation the first in the table wins, so the tables list
  // the texts of the screens that stay open (the menu's "Continue") before their namesakes
  // (the pause dialog's "Resume"). Labels still in English count as well.
  TextMap keyOf, newText;
  const LanguagePack& old = packOrEnglish(before);
  for (size_t i = 0; i < old.phraseCount; ++i) keyOf.emplace(old.phrases[i].text, old.phrases[i].english);
  for (const LanguagePack* p : languagePacks()) {
    for (size_t i = 0; i < p->phraseCount; ++i) {
      keyOf.emplace(p->phrases[i].english, p->phrases[i].english);
      if (p->name == language) newText.emplace(p->phrases[i].english, p->phrases[i].text);
    }
  }
  if (nf::World* world = nf::World::current()) {
    retranslateLabels(world->root(), keyOf, newText);
    retranslateLabels(world->persistentRoot(), keyOf, newText);
  }
  use(packOrEnglish(language));
  return true;
}

void GameLocalization::restoreStored() {
  std::string stored = kSourceLanguage;
  if (nf::PreferenceStore* prefs = nf::Storage::current().prefs) stored = prefs->getString(kLanguagePrefKey, kSourceLanguage);
  if (!isLanguage(stored)) {
    nf::Log::warning("Localization <><> stored language \"" + stored + "\" is unknown; using English");
    stored = kSourceLanguage;
  }
  use(packOrEnglish(stored));
}

GameLocalization& gameLocalization() {
  static GameLocalization package;
  return package;
}

bool installLocalization() {
  nf::Localization*& slot = nf::Services::current().localization;
  if (slot && slot != &gameLocalization()) return false;
  gameLocalization().restoreStored();
  slot = &gameLocalization();
  return true;
}

}  // namespace ninefold
