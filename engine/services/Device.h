// What the game asks of the device: screen, clock and calendar, identity, network, links, and
// a few requests to the system.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace nf {

// A local calendar date and wall-clock time (no time zone).
struct LocalDateTime {
  int year = 2000, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;

  // 0 = Sunday .. 6 = Saturday.
  int dayOfWeek() const;
  // Seconds since 1970-01-01T00:00:00 of the same calendar (may be negative).
  int64_t toSeconds() const;
  static LocalDateTime fromSeconds(int64_t seconds);
  // "YYYY-MM-DDTHH:MM:SS".
  std::string toIso() const;
  // Parses "YYYY-MM-DDTHH:MM:SS" (also with a space instead of "T"); false for anything
  // else, including impossible dates.
  static bool parseIso(std::string_view text, LocalDateTime& out);
  bool operator==(const LocalDateTime&) const = default;
};
// English names: monthName(3) = "March", dayOfWeekName(0) = "Sunday"; "" when out of range.
const char* monthName(int month);
const char* dayOfWeekName(int dayOfWeek);

class Device {
 public:
  virtual ~Device() = default;
  virtual Vec2 screenSizePx() const = 0;
  virtual float dpi() const = 0;
  // The part of the screen not covered by notches and system bars, in pixels, top-left origin.
  virtual Rect safeAreaPx() const = 0;
  virtual LocalDateTime localDateTime() const = 0;
  virtual std::string appVersion() const = 0;
  // The app's identifier in its store (package id).
  virtual std::string storeIdentifier() const = 0;
  virtual void requestFrameRate(int framesPerSecond) = 0;
  // The system's "home": the app keeps running in the background.
  virtual void moveToBackground() = 0;
};

enum class Reachability { None, CarrierData, LocalArea };

class Network {
 public:
  virtual ~Network() = default;
  virtual Reachability reachability() const = 0;
  bool reachable() const { return reachability() != Reachability::None; }
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Fire and forget: whether the link opened is not reported.
  virtual void open(const std::string& url) = 0;
};

}  // namespace nf
