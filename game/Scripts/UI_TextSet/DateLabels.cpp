// The three date labels, in the language in use.
#include "game/Scripts/UI_TextSet/DateLabels.h"

#include "engine/scene/Node.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/Localization/Formatting.h"

namespace ninefold {

// Turns the device's local date into text and keeps the labels up to date. DateLabel::refresh
// passes today's date to the subclass's dateText and writes the result; it runs at Start, on each
// enabling and on language changes while the label is enabled.
std::string formatMonth(const nf::LocalDateTime& d) { return monthName(d.month); }

std::string formatDayOfMonth(const nf::LocalDateTime& d) {
  // Day 5 becomes "05" and then "5". Day 20 stays "20", as only zeros before the first other digit
  // are cut. Day 0 has no other digit and gives an empty string.
  std::string dd = (d.day < 10 ? "0" : "") + std::to_string(d.day);
  const size_t first = dd.find_first_not_of('0');
  return first == std::string::npos ? std::string() : dd.substr(first);
}

std::string formatMonthDay(const nf::LocalDateTime& d) { return formatDayMonth(d); }

nf::LocalDateTime deviceToday() {
  if (nf::Device* dev = nf::Services::current().device) return dev->localDateTime();
  return {};
}

void DateLabel::Start() { refresh(); }

// A label that was hidden through a language change is rewritten when it shows again.
void DateLabel::OnEnable() {
  refresh();
  // Dropping any earlier connection first keeps it to one refresh per language change.
  languageChanged_.disconnect();
  if (nf::Localization* l = nf::Services::current().localization)
    languageChanged_ = l->languageChanged.connect([this](const std::string&) { refresh(); });
}

void DateLabel::OnDisable() { languageChanged_.disconnect(); }

void DateLabel::refresh() {
  if (auto* t = node()->getComponent<nf::Text>()) t->setText(dateText(deviceToday()));
}

std::string SetDateTimeGameplay::dateText(const nf::LocalDateTime& d) const {
  // Any negative percent means no progress part, while 0 is shown. The two escaped bytes are the
  // middle dot in UTF-8.
  return percent < 0 ? formatMonthDay(d) : formatMonthDay(d) + " \xC2\xB7 " + formatPercent(percent);
}
std::string SetMonthOftheYear::dateText(const nf::LocalDateTime& d) const { return formatMonth(d); }
std::string SetDayOfTheMonth::dateText(const nf::LocalDateTime& d) const { return formatDayOfMonth(d); }

}  // namespace ninefold
