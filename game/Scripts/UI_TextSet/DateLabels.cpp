// The three date labels.
#include "game/Scripts/UI_TextSet/DateLabels.h"

#include "engine/scene/Node.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"

namespace ninefold {

std::string formatMonth(const nf::LocalDateTime& d) { return nf::monthName(d.month); }

std::string formatDayOfMonth(const nf::LocalDateTime& d) {
  std::string dd = (d.day < 10 ? "0" : "") + std::to_string(d.day);
  const size_t first = dd.find_first_not_of('0');
  return first == std::string::npos ? std::string() : dd.substr(first);
}

std::string formatMonthDay(const nf::LocalDateTime& d) { return formatMonth(d) + " " + std::to_string(d.day); }

nf::LocalDateTime deviceToday() {
  if (nf::Device* dev = nf::Services::current().device) return dev->localDateTime();
  return {};
}

namespace {
void write(nf::Component& c, const std::string& s) {
  if (auto* t = c.node()->getComponent<nf::Text>()) t->setText(s);
}
}  // namespace

void SetDateTimeGameplay::Start() { write(*this, formatMonthDay(deviceToday()) + suffix); }
void SetMonthOftheYear::Start() { write(*this, formatMonth(deviceToday())); }
void SetDayOfTheMonth::Start() { write(*this, formatDayOfMonth(deviceToday())); }

}  // namespace ninefold
