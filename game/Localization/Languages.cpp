// The language list: one pack per language, in the order the language dialog shows them.
#include "game/Localization/Languages.h"

#include "engine/services/Localization.h"
#include "engine/services/Services.h"

namespace ninefold {

// Keeps the list of language packs and finds one by name. The list is built on the first call, and
// the other functions search or copy from it in its order. currentPack() chains the rest:
// currentLanguage() gives a name, findLanguage() looks it up, and packOrEnglish() turns a miss
// into English.
const std::vector<const LanguagePack*>& languagePacks() {
  static const std::vector<const LanguagePack*> packs{
      &lang::chineseSimplified(), &lang::chineseTraditional(), &lang::czech(),    &lang::danish(),
      &lang::dutch(),             &lang::english(),            &lang::finnish(),  &lang::french(),
      &lang::german(),            &lang::greek(),              &lang::indonesian(), &lang::italian(),
      &lang::japanese(),          &lang::korean(),             &lang::malay(),    &lang::norwegian(),
      &lang::polish(),            &lang::portuguese(),         &lang::romanian(), &lang::russian(),
      &lang::spanish(),           &lang::swedish(),            &lang::turkish(),  &lang::vietnamese(),
  };
  return packs;
}

std::vector<std::string> languageNames() {
  std::vector<std::string> names;
  for (const LanguagePack* p : languagePacks()) names.emplace_back(p->name);
  return names;
}

const LanguagePack* findLanguage(std::string_view name) {
  for (const LanguagePack* p : languagePacks())
    if (name == p->name) return p;
  return nullptr;
}

bool isLanguage(std::string_view name) { return findLanguage(name) != nullptr; }

std::string currentLanguage() {
  if (nf::Localization* l = nf::Services::current().localization) {
    std::string name = l->currentLanguage();
    // An empty name counts as no choice and falls through to English. Another name is returned
    // unchecked, so it may be one the list lacks.
    if (!name.empty()) return name;
  }
  return kSourceLanguage;
}

const LanguagePack& packOrEnglish(std::string_view name) {
  const LanguagePack* p = findLanguage(name);
  // The lookup gives null for an unknown name; this reference can't be null, so callers of
  // currentPack() need no check.
  return p ? *p : lang::english();
}

const LanguagePack& currentPack() { return packOrEnglish(currentLanguage()); }

}  // namespace ninefold
