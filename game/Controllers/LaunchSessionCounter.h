// Counts the player's sessions: every launch, and every return after at least two minutes in the
// background, starts one. Keeps the total, the count of the current day and the previous
// session's length in the preference store and publishes the current session's numbers.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "engine/services/Device.h"
#include "game/Controllers/Singleton.h"

namespace Quorvane::Controllers {

struct SessionInfo {
  SessionInfo(int32_t currentSessionCount_, int32_t sessionCountOfDay_, std::chrono::seconds lastSessionLength_,
              bool isFreshLaunchSession_, std::chrono::seconds sessionBackgroundDuration_)
      : currentSessionCount(currentSessionCount_),
        sessionCountOfDay(sessionCountOfDay_),
        lastSessionLength(lastSessionLength_),
        isFreshLaunchSession(isFreshLaunchSession_),
        sessionBackgroundDuration(sessionBackgroundDuration_) {}
  int32_t currentSessionCount;
  int32_t sessionCountOfDay;
  std::chrono::seconds lastSessionLength;
  bool isFreshLaunchSession;
  std::chrono::seconds sessionBackgroundDuration;
};

class LaunchSessionCounter : public Singleton<LaunchSessionCounter> {
 public:
  std::chrono::seconds backgroundSessionTerminationTime{120};
  std::optional<SessionInfo> currentSessionInfo;
  static inline nf::Signal<const SessionInfo&> OnSessionChangedEvent;

  static constexpr double kResumeCheckDelay = 0.1;

  std::chrono::seconds GetCurrentSessionLength() const;
  void OnSessionChangedDetected(bool isFreshSession, int64_t backgroundDuration);

  // "SD" + year + day of the year: the key of that day's session count.
  static std::string DayKey(const nf::LocalDateTime& t);
  static int DayOfYear(const nf::LocalDateTime& t);
  // Stored times are the decimal text of the local date-time in seconds; anything else (a
  // damaged or foreign value) reads as absent.
  static std::optional<int64_t> ParseStoredTime(const std::string& text);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAppPauseResumeHandle(bool paused);
  void CheckForNewSession();
  static nf::LocalDateTime now();
  static std::optional<int64_t> storedTime(const std::string& key);
  static void storeTime(const std::string& key, const nf::LocalDateTime& t);
  nf::ScopedConnection pause_;
};

}  // namespace Quorvane::Controllers
