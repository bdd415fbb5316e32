// The current language and the translation of phrase names into it.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Signal.h"

namespace nf {

class Localization {
 public:
  virtual ~Localization() = default;
  virtual std::string currentLanguage() const = 0;
  // False (and nothing changes) for a language the package does not have.
  virtual bool setLanguage(const std::string& language) = 0;
  // The phrase in the current language; the phrase name itself when it has no translation.
  virtual std::string translate(const std::string& phrase) const = 0;
  virtual std::vector<std::string> languages() const = 0;

  // Raised inside setLanguage after the language changed, with the new name.
  Signal<std::string> languageChanged;
};

// Translations held in memory: language -> phrase -> text. The first language added is the
// current one until another is set.
class TableLocalization : public Localization {
 public:
  void addLanguage(const std::string& language, std::map<std::string, std::string> phrases = {});
  void addPhrase(const std::string& language, const std::string& phrase, const std::string& text);

  std::string currentLanguage() const override { return current_; }
  bool setLanguage(const std::string& language) override;
  std::string translate(const std::string& phrase) const override;
  std::vector<std::string> languages() const override;

 private:
  std::vector<std::string> order_;
  std::map<std::string, std::map<std::string, std::string>> tables_;
  std::string current_;
};

}  // namespace nf
