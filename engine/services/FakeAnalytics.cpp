// The recording analytics sink.
#include "engine/services/FakeAnalytics.h"

#include <utility>

namespace nf {

// Events logged while collection is off are dropped, not kept for when it is turned on again.
void FakeAnalytics::logEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
  if (enabled_) events_.push_back({name, params});
}

void FakeAnalytics::setUserProperty(const std::string& name, const std::string& value) {
  if (enabled_) properties_[name] = value;
}

// The exchange leaves events_ empty, so the next take starts afresh; eventNames() only copies and
// clears nothing.
std::vector<FakeAnalytics::Event> FakeAnalytics::takeEvents() { return std::exchange(events_, {}); }

std::vector<std::string> FakeAnalytics::eventNames() const {
  std::vector<std::string> out;
  for (auto& e : events_) out.push_back(e.name);
  return out;
}

}  // namespace nf
