// Named analytics events with text or number parameters, a user property and screen views.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace nf {

struct AnalyticsParam {
  std::string name;
  std::variant<std::string, int64_t, double> value;
};

class AnalyticsService {
 public:
  static constexpr const char* kScreenViewEvent = "screen_view";
  static constexpr const char* kScreenNameParam = "screen_name";
  static constexpr const char* kScreenClassParam = "screen_class";

  virtual ~AnalyticsService() = default;
  // While collection is off, events and properties are dropped.
  virtual void setCollectionEnabled(bool on) = 0;
  virtual void logEvent(const std::string& name, const std::vector<AnalyticsParam>& params = {}) = 0;
  virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
  // The standard screen-view event.
  virtual void logScreenView(const std::string& screenName, const std::string& screenClass) {
    logEvent(kScreenViewEvent, {{kScreenNameParam, screenName}, {kScreenClassParam, screenClass}});
  }
};

}  // namespace nf
