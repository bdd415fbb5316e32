// Labels filled once, when they start, from the device's local date, with English month names:
// "March 5" (`SetDateTimeGameplay`), "March" (`SetMonthOftheYear`) and "5" (`SetDayOfTheMonth`).
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/services/Device.h"

namespace ninefold {

// "MMMM d": full month name, a space, the day without a leading zero.
std::string formatMonthDay(const nf::LocalDateTime& d);
// "MMMM".
std::string formatMonth(const nf::LocalDateTime& d);
// "dd" with its leading zeros removed.
std::string formatDayOfMonth(const nf::LocalDateTime& d);
// Today on the device (the start of 2000 when there is no device service).
nf::LocalDateTime deviceToday();

// Each writes its text into the nf::Text on its node at Start; `prefix`/`suffix` (empty by
// default) are kept around it, for captions such as "March 5 · 44%".
class SetDateTimeGameplay : public nf::Component {
 public:
  std::string suffix;
  void Start() override;
};

class SetMonthOftheYear : public nf::Component {
 public:
  void Start() override;
};

class SetDayOfTheMonth : public nf::Component {
 public:
  void Start() override;
};

}  // namespace ninefold
