// An analytics sink that keeps what was logged, for tests and for the harness `events` command.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/services/AnalyticsService.h"

namespace nf {

class FakeAnalytics : public AnalyticsService {
 public:
  struct Event {
    std::string name;
    std::vector<AnalyticsParam> params;
  };

  void setCollectionEnabled(bool on) override { enabled_ = on; }
  void logEvent(const std::string& name, const std::vector<AnalyticsParam>& params = {}) override;
  void setUserProperty(const std::string& name, const std::string& value) override;

  bool collectionEnabled() const { return enabled_; }
  const std::vector<Event>& events() const { return events_; }
  // The events since the previous take, oldest first.
  std::vector<Event> takeEvents();
  std::vector<std::string> eventNames() const;
  const std::map<std::string, std::string>& userProperties() const { return properties_; }

 private:
  bool enabled_ = true;
  std::vector<Event> events_;
  std::map<std::string, std::string> properties_;
};

}  // namespace nf
