// The language dialog "LanguageDialog": a scrolling list of the 24 languages, the current one
// ticked and scrolled into view; a row press sets the localization package's language and
// announces it through the profile's `LanguageChangesEvent`.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace ninefold {

// The names the dialog passes to the localization package, exactly as written (also the names
// of the rows under `ToggleParent`).
inline constexpr std::array<const char*, 24> kLanguageNames = {
    "Chinese-simplified", "Chinese-traditional", "Czech",     "Danish",  "Dutch",    "English",
    "Finnish",            "French",              "German",    "Greek",   "Indonesia", "Italian",
    "Japanese",           "Korean",              "Malay",     "Norwegian", "Polish", "Portuguese",
    "Romanian",           "Russian",             "Spanish",   "Swedish", "Turkish",  "Vietnamese"};

// Exact, case-sensitive membership in the table.
bool isKnownLanguage(const std::string& name);
// How a row shows its language: the language's own name for itself ("Français").
const char* languageDisplayName(const std::string& name);
// The localization package's current language ("English" without one).
std::string currentLanguageName();

class LanguageDialog : public nf::Component {
 public:
  nf::Handle<nf::Node> ToggleParent;
  nf::Handle<nf::Node> ScrollContentView;
  std::vector<nf::Handle<nf::Node>> ToggleList;

  static constexpr double kShowListAfter = 0.13, kScrollAfter = 0.5;
  static constexpr float kScrollTime = 0.3f;

  void BtnLanguageClick(const std::string& LanguaageName, nf::Node* pressed);
  void LanguageChange(const std::string& language, nf::Node* button);
  void BtnCloseClick(nf::Node* btn);
  void OnCloseDialog();

  void Awake() override;
  void OnEnable() override;

 private:
  nf::Routine SelectingLanguage();
  void tickOnly(nf::Node* row);
};

}  // namespace ninefold
