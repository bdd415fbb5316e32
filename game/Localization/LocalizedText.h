// Keeps a label in the language in use. A screen built once and kept open (the menu, the game
// screen, the settings under the language list) would otherwise go on showing the language it
// was built in; this component holds the English text and writes the translation again when it
// becomes active and whenever the language changes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace nf {
class Text;
}

namespace ninefold {

class LocalizedText : public nf::Cloneable<LocalizedText> {
 public:
  LocalizedText() = default;
  LocalizedText(const LocalizedText& o) : Cloneable(o), english(o.english), args(o.args) {}

  std::string english;            // the tr() key
  std::vector<std::string> args;  // values for {0}, {1}, ... (already written out)

  // New text (and values); written to the label at once.
  void set(std::string englishText, std::vector<std::string> values = {});
  // Writes the translation into the node's Text.
  void refresh();

  void OnEnable() override;
  void OnDisable() override;

 private:
  nf::ScopedConnection languageChanged_;
};

// Writes tr(english) into the label and keeps it translated; returns the label. Use it for
// fixed texts of screens that stay open: localize(makeLabel(...), "Settings").
nf::Text* localize(nf::Text* label, std::string_view english, std::vector<std::string> values = {});

// Keeps a number label (a score, a coin balance, a price) grouped the way the language in use
// writes numbers, again whenever the language changes: "12,760", "12.760", "12 760".
class LocalizedNumber : public nf::Cloneable<LocalizedNumber> {
 public:
  LocalizedNumber() = default;
  LocalizedNumber(const LocalizedNumber& o) : Cloneable(o), value(o.value), prefix(o.prefix), suffix(o.suffix) {}

  int64_t value = 0;
  std::string prefix, suffix;  // kept around the number: "+" before a reward, " Coins" after

  void refresh();
  void OnEnable() override;
  void OnDisable() override;

 private:
  nf::ScopedConnection languageChanged_;
};

// Writes the value into the label in the language's grouping and keeps it so; returns the label.
nf::Text* showNumber(nf::Text* label, int64_t value, std::string prefix = {}, std::string suffix = {});

}  // namespace ninefold
