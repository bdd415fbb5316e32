// Re-translating labels when the language changes.
#include "game/Localization/LocalizedText.h"

#include "engine/scene/Node.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/Localization/Tr.h"

namespace ninefold {

void LocalizedText::set(std::string englishText, std::vector<std::string> values) {
  english = std::move(englishText);
  args = std::move(values);
  refresh();
}

void LocalizedText::refresh() {
  if (english.empty() || !node()) return;
  if (nf::Text* t = node()->getComponent<nf::Text>()) t->setText(formatText(tr(english), args));
}

void LocalizedText::OnEnable() {
  languageChanged_.disconnect();
  if (nf::Localization* l = nf::Services::current().localization)
    languageChanged_ = l->languageChanged.connect([this](const std::string&) { refresh(); });
  // The language may have changed while this label was inactive.
  refresh();
}

void LocalizedText::OnDisable() { languageChanged_.disconnect(); }

nf::Text* localize(nf::Text* label, std::string_view english, std::vector<std::string> values) {
  if (!label || !label->node()) return label;
  LocalizedText* lt = label->node()->getComponent<LocalizedText>();
  if (!lt) lt = label->node()->addComponent<LocalizedText>();
  lt->set(std::string(english), std::move(values));
  return label;
}

}  // namespace ninefold
