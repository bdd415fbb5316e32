// Labels filled when they start from the device's local date, in the language in use (month
// names, day-month order) and again whenever the language changes: "March 5" / "5. März"
// (`SetDateTimeGameplay`), "March" / "März" (`SetMonthOftheYear`) and "5" (`SetDayOfTheMonth`).
#pragma once
#include <string>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/services/Device.h"

namespace ninefold {

// Day and month as the language writes them ("MMMM d" in English: full month name, a space,
// the day without a leading zero).
std::string formatMonthDay(const nf::LocalDateTime& d);
// The month's name on its own ("MMMM").
std::string formatMonth(const nf::LocalDateTime& d);
// "dd" with its leading zeros removed.
std::string formatDayOfMonth(const nf::LocalDateTime& d);
// Today on the device (the start of 2000 when there is no device service).
nf::LocalDateTime deviceToday();

// Writes its date text into the nf::Text on its node at Start and after a language change.
class DateLabel : public nf::Component {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void refresh();

 protected:
  virtual std::string dateText(const nf::LocalDateTime& d) const = 0;

 private:
  nf::ScopedConnection languageChanged_;
};

// With `percent` set (0..100) the day's progress follows the date in the language's own form:
// "March 5 · 44%", "5. März · 44\u00A0%", "5 Mart · %44".
class SetDateTimeGameplay : public DateLabel {
 public:
  int percent = -1;  // none

 protected:
  std::string dateText(const nf::LocalDateTime& d) const override;
};

class SetMonthOftheYear : public DateLabel {
 protected:
  std::string dateText(const nf::LocalDateTime& d) const override;
};

class SetDayOfTheMonth : public DateLabel {
 protected:
  std::string dateText(const nf::LocalDateTime& d) const override;
};

}  // namespace ninefold
