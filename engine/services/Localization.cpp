// The in-memory localization table.
#include "engine/services/Localization.h"

namespace nf {

// Keeps one phrase table per language and answers from the current one, falling back to the phrase
// name at each missing step.
void TableLocalization::addLanguage(const std::string& language, std::map<std::string, std::string> phrases) {
  auto [it, added] = tables_.emplace(language, std::map<std::string, std::string>{});
  if (added) order_.push_back(language);
  // Adding a language again merges: a repeated phrase takes the new text, the others stay.
  for (auto& [k, v] : phrases) it->second[k] = std::move(v);
  // The first language becomes current without raising languageChanged.
  if (current_.empty()) current_ = language;
}

void TableLocalization::addPhrase(const std::string& language, const std::string& phrase, const std::string& text) {
  addLanguage(language);
  tables_[language][phrase] = text;
}

bool TableLocalization::setLanguage(const std::string& language) {
  if (tables_.count(language) == 0) return false;
  // Choosing the current language again succeeds but raises nothing, so listeners hear only real
  // changes.
  if (language == current_) return true;
  current_ = language;
  languageChanged.raise(current_);
  return true;
}

std::string TableLocalization::translate(const std::string& phrase) const {
  auto t = tables_.find(current_);
  if (t == tables_.end()) return phrase;
  auto p = t->second.find(phrase);
  return p == t->second.end() ? phrase : p->second;
}

std::vector<std::string> TableLocalization::languages() const { return order_; }

}  // namespace nf
