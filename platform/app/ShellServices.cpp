// Device, network and link services of the shells.
#include "platform/app/ShellServices.h"

#include <cmath>
#include <ctime>
#include <utility>

#include "engine/core/Log.h"

namespace nf {

// Derives the current date from a set date plus elapsed clock time, and stores the app's requests
// before passing them to a callback, if the shell set one.
LocalDateTime ShellDevice::localDateTime() const {
  double passed = clock_->realTime() - baseRealTime_;
  // Part seconds are dropped, so 2.9 adds 2; a clock behind its base reading adds 0.
  auto seconds = static_cast<int64_t>(std::floor(passed > 0 ? passed : 0));
  return LocalDateTime::fromSeconds(base_.toSeconds() + seconds);
}

void ShellDevice::setLocalDateTime(const LocalDateTime& now) {
  base_ = now;
  // Without a new base reading, time that passed before this call would be added to the new date.
  baseRealTime_ = clock_->realTime();
}

void ShellDevice::requestFrameRate(int framesPerSecond) {
  frameRate_ = framesPerSecond;
  if (onFrameRate) onFrameRate(framesPerSecond);
}

void ShellDevice::moveToBackground() {
  ++backgroundRequests_;
  Log::write("App moved to the background");
  if (onMoveToBackground) onMoveToBackground();
}

void ShellUrlOpener::open(const std::string& url) {
  urls_.push_back(url);
  if (onOpen) onOpen(url);
}

// Leaves the list empty, so each link is handed out once.
std::vector<std::string> ShellUrlOpener::take() { return std::exchange(urls_, {}); }

LocalDateTime systemLocalDateTime() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
#if defined(_WIN32)
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  // tm counts years from 1900 and months from 0: 124 and 0 give 2024 and 1.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace nf
