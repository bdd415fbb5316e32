// The analytics stand-in: every event becomes one JSON line (name, parameters, time) appended to
// "analytics.jsonl" in the data folder, and is kept for the harness until it takes them.
// Collection is off on a new install, as it is before the player has agreed; events logged while
// it is off are dropped, not held back. Like a real analytics service the switch is kept in the
// data folder, so an install that once turned it on collects from the first frame of every
// later launch.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/AnalyticsService.h"

namespace nf {

class DataFolder;

class JsonlAnalytics : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  // The stored collection switch: "on" or "off"; absent on a new install (off).
  static constexpr const char* kSwitchFile = "analytics_collection";
  // Past this size the file is moved to "analytics.jsonl.1" (replacing an older one), so a
  // long-running install does not fill the disk.
  static constexpr size_t kRotateBytes = 512 * 1024;

  struct Event {
    std::string name;
    std::vector<AnalyticsParam> params;
    int64_t timeMs = 0;
  };

  // `data` may be null: events are then only kept in memory and the switch lasts one launch.
  // `nowMs` is the Unix time stamp of each line.
  JsonlAnalytics(DataFolder* data, std::function<int64_t()> nowMs);
  ~JsonlAnalytics() override;

  void setCollectionEnabled(bool on) override;
  void logEvent(const std::string& name, const std::vector<AnalyticsParam>& params = {}) override;
  void setUserProperty(const std::string& name, const std::string& value) override;

  bool collectionEnabled() const { return enabled_; }
  // The events logged since the previous take, oldest first.
  std::vector<Event> takeEvents();
  size_t droppedCount() const { return dropped_; }
  // Appends the lines that are waiting to the file (the app does it at the end of each frame).
  void flush();

  // The line written for an event or a user property.
  static std::string eventLine(const Event& e);
  static std::string propertyLine(const std::string& name, const std::string& value, int64_t timeMs);
  // Names whose values identify a person or a device; their values are written hashed.
  static bool isIdentifierName(const std::string& name);
  static std::string pseudonym(const std::string& value);

 private:
  void append(std::string line);

  DataFolder* data_;
  std::function<int64_t()> nowMs_;
  bool enabled_ = false;
  std::vector<Event> untaken_;
  std::string waiting_;  // lines not yet in the file
  // The file as this sink knows it: its size and whether its last line lacks its end.
  bool fileKnown_ = false;
  size_t fileBytes_ = 0;
  bool tornEnd_ = false;
  size_t dropped_ = 0;
  bool writeFailed_ = false;
};

}  // namespace nf
