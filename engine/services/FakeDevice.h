// A device, a network and a link opener whose facts the test sets and whose requests it reads.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Device.h"

namespace nf {

class FakeDevice : public Device {
 public:
  Vec2 screen{1080, 1920};
  float dotsPerInch = 420;
  Rect safeArea{0, 0, 1080, 1920};
  LocalDateTime now{2024, 3, 5, 12, 0, 0};
  std::string version = "1.0.0";
  std::string storeId = "com.example.ninefold";

  Vec2 screenSizePx() const override { return screen; }
  float dpi() const override { return dotsPerInch; }
  Rect safeAreaPx() const override { return safeArea; }
  LocalDateTime localDateTime() const override { return now; }
  std::string appVersion() const override { return version; }
  std::string storeIdentifier() const override { return storeId; }
  void requestFrameRate(int fps) override { frameRates.push_back(fps); }
  void moveToBackground() override { ++backgroundRequests; }

  // Moves the clock on.
  void advance(int64_t seconds) { now = LocalDateTime::fromSeconds(now.toSeconds() + seconds); }

  std::vector<int> frameRates;
  int backgroundRequests = 0;
};

class FakeNetwork : public Network {
 public:
  Reachability state = Reachability::LocalArea;
  Reachability reachability() const override { return state; }
};

class RecordingUrlOpener : public UrlOpener {
 public:
  void open(const std::string& url) override { urls_.push_back(url); }
  const std::vector<std::string>& urls() const { return urls_; }
  // The links opened since the previous take, in order.
  std::vector<std::string> take() { return std::exchange(urls_, {}); }

 private:
  std::vector<std::string> urls_;
};

}  // namespace nf
