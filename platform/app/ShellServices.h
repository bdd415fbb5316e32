// The device, network and link services every shell offers the app: facts the shell (or a
// script) sets, and requests the shell reads back and carries out in its own way.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/services/Device.h"

namespace nf {

// Device facts. The local date and time is set once (from the OS clock, or by a script) and then
// runs on with the app's real-time clock, so a background trip moves it on as well and a
// headless run sees the same dates on every machine.
class ShellDevice : public Device {
 public:
  explicit ShellDevice(const Clock& clock) : clock_(&clock) {}

  Vec2 screenSizePx() const override { return screen_; }
  float dpi() const override { return dpi_; }
  Rect safeAreaPx() const override { return safeArea_; }
  LocalDateTime localDateTime() const override;
  std::string appVersion() const override { return version_; }
  std::string storeIdentifier() const override { return storeId_; }
  void requestFrameRate(int framesPerSecond) override;
  void moveToBackground() override;

  void setScreen(Vec2 sizePx, float dpi, Rect safeArea) {
    screen_ = sizePx;
    dpi_ = dpi;
    safeArea_ = safeArea;
  }
  // From now on the clock reads `now` plus the real time that passes.
  void setLocalDateTime(const LocalDateTime& now);
  void setAppVersion(std::string v) { version_ = std::move(v); }
  void setStoreIdentifier(std::string id) { storeId_ = std::move(id); }

  // The last frame rate asked for (0 until the app asks).
  int requestedFrameRate() const { return frameRate_; }
  int backgroundRequests() const { return backgroundRequests_; }
  // Called when the app asks to go to the background: the desktop minimises its window, the
  // harness only counts the request (the app keeps running, as on a phone).
  std::function<void()> onMoveToBackground;
  // Called when the app asks for a frame rate.
  std::function<void(int)> onFrameRate;

 private:
  const Clock* clock_;
  Vec2 screen_{1080, 1920};
  float dpi_ = 420;
  Rect safeArea_{0, 0, 1080, 1920};
  LocalDateTime base_{2024, 1, 1, 12, 0, 0};
  double baseRealTime_ = 0;
  std::string version_ = "1.0.0";
  std::string storeId_ = "com.ninefold.puzzle";
  int frameRate_ = 0;
  int backgroundRequests_ = 0;
};

// Reachability as a switch (the harness `net on|off`; the desktop is always online).
class ShellNetwork : public Network {
 public:
  Reachability reachability() const override { return online_ ? Reachability::LocalArea : Reachability::None; }
  void setOnline(bool on) { online_ = on; }
  bool online() const { return online_; }

 private:
  bool online_ = true;
};

// Links are recorded (the harness `urls` drains them); a shell may also pass them on to the
// system's browser.
class ShellUrlOpener : public UrlOpener {
 public:
  void open(const std::string& url) override;
  // The links opened since the previous take, in order.
  std::vector<std::string> take();
  std::function<void(const std::string&)> onOpen;

 private:
  std::vector<std::string> urls_;
};

// The local date and time of the machine, for shells that run on a real clock.
LocalDateTime systemLocalDateTime();

}  // namespace nf
