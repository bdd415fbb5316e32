// Re-translating labels when the language changes.
#include "game/Localization/LocalizedText.h"

#include <functional>

#include "engine/scene/Node.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/Localization/Tr.h"

namespace ninefold {

namespace {
// Writes translated texts and grouped numbers into labels and repeats it when the language
// changes. localize() and showNumber() reuse or add a component on the label's node and fill it.
// While enabled, the component listens through the connection made here; without a localization
// service that connection is empty and the label is still written once.
nf::ScopedConnection onLanguageChange(std::function<void()> refresh) {
  if (nf::Localization* l = nf::Services::current().localization)
    return l->languageChanged.connect([refresh = std::move(refresh)](const std::string&) { refresh(); });
  return {};
}
}  // namespace

void LocalizedText::set(std::string englishText, std::vector<std::string> values) {
  english = std::move(englishText);
  args = std::move(values);
  refresh();
}

void LocalizedText::refresh() {
  // Without a node or a key nothing is written, but set() has already stored the text, so
  // OnEnable() can write it later.
  if (english.empty() || !node()) return;
  if (nf::Text* t = node()->getComponent<nf::Text>()) t->setText(formatText(tr(english), args));
}

void LocalizedText::OnEnable() {
  languageChanged_ = onLanguageChange([this] { refresh(); });
  // The language may have changed while this label was inactive.
  refresh();
}

void LocalizedText::OnDisable() { languageChanged_.disconnect(); }

nf::Text* localize(nf::Text* label, std::string_view english, std::vector<std::string> values) {
  if (!label || !label->node()) return label;
  LocalizedText* lt = label->node()->getComponent<LocalizedText>();
  // Reusing the component makes a second call replace the text, instead of leaving two components
  // writing to one label.
  if (!lt) lt = label->node()->addComponent<LocalizedText>();
  lt->set(std::string(english), std::move(values));
  return label;
}

void LocalizedNumber::refresh() {
  if (!node()) return;
  if (nf::Text* t = node()->getComponent<nf::Text>()) t->setText(prefix + formatNumber(value) + suffix);
}

void LocalizedNumber::OnEnable() {
  languageChanged_ = onLanguageChange([this] { refresh(); });
  refresh();
}

void LocalizedNumber::OnDisable() { languageChanged_.disconnect(); }

nf::Text* showNumber(nf::Text* label, int64_t value, std::string prefix, std::string suffix) {
  if (!label || !label->node()) return label;
  LocalizedNumber* n = label->node()->getComponent<LocalizedNumber>();
  if (!n) n = label->node()->addComponent<LocalizedNumber>();
  n->value = value;
  n->prefix = std::move(prefix);
  n->suffix = std::move(suffix);
  // The fields are set directly, so the label changes only here: 12760 with prefix "+" shows
  // +12,760 in English.
  n->refresh();
  return label;
}

}  // namespace ninefold
