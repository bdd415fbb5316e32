// Session counting on launches and on returns from the background.
#include "game/Controllers/LaunchSessionCounter.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"
#include "game/Controllers/PauseResumeHandler.h"

namespace Quorvane::Controllers {

namespace {
// Counts sessions from three stored times: when the current one opened, when the last one closed,
// and when the app went to the background. A launch is counted in Start; a return is judged by a
// delayed check that compares the pause time with the termination limit. Both end in
// OnSessionChangedDetected, which updates the stored counts and publishes the result. Each run
// reads what the previous one left in the preference store, so the order of reads and writes
// matters.
constexpr const char* kCount = "currentSessionCount";
constexpr const char* kOpened = "SessionLastOpenedTime";
constexpr const char* kClosed = "SessionLastClosedTime";
constexpr const char* kPause = "SessionPauseTime";

nf::PreferenceStore* prefs() { return nf::Storage::current().prefs; }
// An absent store or key reads as not accepted, and then no session is counted.
bool privacyAccepted() {
  nf::PreferenceStore* p = prefs();
  return p && p->getInt("PrivacyPolicy", 0) == 1;
}
void deleteKey(const std::string& key) {
  if (nf::PreferenceStore* p = prefs()) p->deleteKey(key);
}
// A clock set back gives a negative span; it counts as none.
int64_t nonNegative(int64_t s) { return s < 0 ? 0 : s; }
}  // namespace

nf::LocalDateTime LaunchSessionCounter::now() {
  nf::Device* d = nf::Services::current().device;
  return d ? d->localDateTime() : nf::LocalDateTime{};
}

int LaunchSessionCounter::DayOfYear(const nf::LocalDateTime& t) {
  nf::LocalDateTime jan1{t.year, 1, 1, 0, 0, 0};
  nf::LocalDateTime day{t.year, t.month, t.day, 0, 0, 0};
  // Both dates are taken at midnight, so the difference is whole days: 1 March 2024 is 60 days
  // after 1 January and gives 61.
  return static_cast<int>((day.toSeconds() - jan1.toSeconds()) / 86400) + 1;
}

std::string LaunchSessionCounter::DayKey(const nf::LocalDateTime& t) {
  // The day is not padded: 1 March 2024 gives "SD202461".
  return "SD" + std::to_string(t.year) + std::to_string(DayOfYear(t));
}

std::optional<int64_t> LaunchSessionCounter::ParseStoredTime(const std::string& text) {
  // The longest 64-bit value, the minimum with its minus sign, has 20 characters.
  if (text.empty() || text.size() > 20) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // The end check rejects trailing text such as "12a" and a lone "-"; the first-character check
  // rejects the leading blanks and plus sign that strtoll would accept. Overflow shows up in
  // errno.
  if (errno != 0 || end != text.c_str() + text.size() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-'))
    return std::nullopt;
  return static_cast<int64_t>(v);
}

std::optional<int64_t> LaunchSessionCounter::storedTime(const std::string& key) {
  nf::PreferenceStore* p = prefs();
  if (!p || !p->hasKey(key)) return std::nullopt;
  return ParseStoredTime(p->getString(key, ""));
}

void LaunchSessionCounter::storeTime(const std::string& key, const nf::LocalDateTime& t) {
  if (nf::PreferenceStore* p = prefs()) p->setString(key, std::to_string(t.toSeconds()));
}

void LaunchSessionCounter::Awake() {
  Singleton<LaunchSessionCounter>::Awake();
  registerCall("CheckForNewSession", [this] { CheckForNewSession(); });
}

// Counting begins with the first launch after the privacy policy was accepted: the session in
// which the player accepts it began before, and is not counted.
void LaunchSessionCounter::Start() {
  if (!privacyAccepted()) return;
  // A pause time left by an earlier run must not be taken for a trip of this one.
  deleteKey(kPause);
  OnSessionChangedDetected(true, 0);
}

void LaunchSessionCounter::OnEnable() {
  nf::Handle<LaunchSessionCounter> self(this);
  pause_ = PauseResumeHandler::OnAppPauseResumeHandle.connect([self](bool paused) {
    if (LaunchSessionCounter* c = self.get()) c->OnAppPauseResumeHandle(paused);
  });
}

void LaunchSessionCounter::OnDisable() {
  pause_.disconnect();
  // Gives the session an end time even when the component is disabled without a pause before it.
  storeTime(kClosed, now());
}

void LaunchSessionCounter::OnAppPauseResumeHandle(bool paused) {
  if (paused) {
    // A return judged less than 0.1 s ago is settled now, before this trip overwrites its
    // pause time; the pending check must not run after the next return on the wrong trip.
    if (isInvoking("CheckForNewSession")) {
      cancelInvoke("CheckForNewSession");
      CheckForNewSession();
    }
    const nf::LocalDateTime t = now();
    storeTime(kPause, t);
    storeTime(kClosed, t);
    return;
  }
  // Repeated resume events leave a single check pending, timed from the latest.
  cancelInvoke("CheckForNewSession");
  invoke("CheckForNewSession", kResumeCheckDelay);
}

void LaunchSessionCounter::CheckForNewSession() {
  if (privacyAccepted()) {
    if (std::optional<int64_t> pausedAt = storedTime(kPause)) {
      const int64_t d = nonNegative(now().toSeconds() - *pausedAt);
      // The limit is inclusive: with 120 seconds, a trip of 119 continues the session and one of
      // 120 starts a new one.
      if (d >= backgroundSessionTerminationTime.count()) OnSessionChangedDetected(false, d);
    }
  }
  // Removed whatever the verdict, so one trip is never judged twice.
  deleteKey(kPause);
}

void LaunchSessionCounter::OnSessionChangedDetected(bool isFreshSession, int64_t backgroundDuration) {
  nf::PreferenceStore* p = prefs();
  if (!p) return;
  const nf::LocalDateTime t = now();
  const int32_t count = p->getInt(kCount, 0);
  int64_t lastLength = 0;
  // Both times must be read before the opening time is overwritten below. Opened at 1000 and
  // closed at 1300 gives a last length of 300; if either is absent the length stays 0. After a
  // background trip the closing time is the pause, so the time away is not included.
  const std::optional<int64_t> closed = storedTime(kClosed);
  const std::optional<int64_t> opened = storedTime(kOpened);
  if (closed && opened) {
    lastLength = nonNegative(*closed - *opened);
    const nf::LocalDateTime closedAt = nf::LocalDateTime::fromSeconds(*closed);
    // When the last close fell on another day of the year, that day's count is dropped so old day
    // keys do not pile up.
    if (DayOfYear(closedAt) != DayOfYear(t)) p->deleteKey(DayKey(closedAt));
  }
  storeTime(kOpened, t);
  p->setInt(kCount, count + 1);
  const std::string today = DayKey(t);
  const int32_t ofDay = p->getInt(today, 0) + 1;
  p->setInt(today, ofDay);
  // Filled before the event, so subscribers can also read it from the counter; the reference they
  // receive points to this same object, which the next session replaces.
  currentSessionInfo.emplace(count + 1, ofDay, std::chrono::seconds(lastLength), isFreshSession,
                             std::chrono::seconds(nonNegative(backgroundDuration)));
  if (OnSessionChangedEvent.subscriberCount() > 0) OnSessionChangedEvent.raise(*currentSessionInfo);
}

// Measured from the stored opening time, so background trips too short to start a new session are
// included.
std::chrono::seconds LaunchSessionCounter::GetCurrentSessionLength() const {
  const std::optional<int64_t> opened = storedTime(kOpened);
  if (!opened) return std::chrono::seconds(0);
  return std::chrono::seconds(nonNegative(now().toSeconds() - *opened));
}

}  // namespace Quorvane::Controllers
