// The languages the player can choose, in the order of the language list, and the one in use.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/Localization/LanguagePack.h"

namespace ninefold {

// The language the phrases are written in; the one in use until the player picks another.
inline constexpr const char* kSourceLanguage = "English";

// All 24, in the list's order (Chinese-simplified first, Vietnamese last).
const std::vector<const LanguagePack*>& languagePacks();
std::vector<std::string> languageNames();
// Exact, case-sensitive: "french" or "French " is no language.
const LanguagePack* findLanguage(std::string_view name);
bool isLanguage(std::string_view name);

// The running app's language: the localization package's, or English without one.
std::string currentLanguage();
// Its pack; English for a name the list does not have.
const LanguagePack& currentPack();
const LanguagePack& packOrEnglish(std::string_view name);

}  // namespace ninefold
