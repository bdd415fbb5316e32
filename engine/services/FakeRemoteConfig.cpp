// The deterministic remote configuration.
#include "engine/services/FakeRemoteConfig.h"

#include <set>

namespace nf {

void FakeRemoteConfig::checkDependencies(std::function<void(bool, std::string)> done) {
  queue_->post([this, done = std::move(done)] {
    if (done) done(dependenciesAvailable, dependenciesAvailable ? "Available" : dependencyStatus);
  });
}

void FakeRemoteConfig::fetch(double cacheExpirationSeconds, std::function<void(TaskOutcome)> done) {
  ++fetchCalls_;
  // info() shows Pending until delivery. The answer then starts from this copy, so fields a
  // failure does not set, such as the last fetch time, keep their earlier values.
  FetchInfo before = info_;
  info_.lastStatus = FetchStatus::Pending;
  queue_->post([this, before, cacheExpirationSeconds, done = std::move(done)] {
    TaskOutcome outcome = TaskOutcome::Completed;
    info_ = before;
    // Throttling is tested before the cache, so even a fetch the cache could answer fails. At
    // exactly throttledUntilMs fetches work again.
    if (nowMs < throttledUntilMs) {
      info_.lastStatus = FetchStatus::Failure;
      info_.failureReason = FetchFailureReason::Throttled;
      info_.throttledUntilMs = throttledUntilMs;
      outcome = TaskOutcome::Faulted;
    } else if (fetchFails) {
      info_.lastStatus = FetchStatus::Failure;
      info_.failureReason = FetchFailureReason::Error;
      outcome = TaskOutcome::Faulted;
    } else {
      // With an expiration of 3600 seconds, a fetch 3,599,999 ms after the last one is cached and
      // one at 3,600,000 ms reaches the backend. A cached answer leaves lastFetchTimeMs alone, so
      // it does not extend the cache.
      bool cached = haveFetched_ && nowMs - info_.lastFetchTimeMs < static_cast<int64_t>(cacheExpirationSeconds * 1000);
      if (!cached) {
        ++backendFetches_;
        fetched_ = backend_;
        haveFetched_ = true;
        info_.lastFetchTimeMs = nowMs;
      }
      info_.lastStatus = FetchStatus::Success;
      info_.failureReason = FetchFailureReason::None;
    }
    if (done) done(outcome);
  });
}

void FakeRemoteConfig::activate(std::function<void(bool changed)> done) {
  queue_->post([this, done = std::move(done)] {
    // The comparison must come before the assignment, which makes both maps equal. Fetched values
    // stay invisible to the getters until this step.
    bool changed = haveFetched_ && fetched_ != active_;
    if (haveFetched_) active_ = fetched_;
    if (done) done(changed);
  });
}

// Activated values win over defaults. The pointer refers into the maps, so it must not be kept
// across activate() or setDefaults().
const std::string* FakeRemoteConfig::find(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return &it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
  return nullptr;
}

bool FakeRemoteConfig::getBool(const std::string& key) const {
  const std::string* v = find(key);
  return v && remoteTextToBool(*v);
}

int64_t FakeRemoteConfig::getLong(const std::string& key) const {
  const std::string* v = find(key);
  return v ? remoteTextToLong(*v) : 0;
}

std::string FakeRemoteConfig::getString(const std::string& key) const {
  const std::string* v = find(key);
  return v ? *v : std::string();
}

// The set merges keys present in both maps and returns them sorted.
std::vector<std::string> FakeRemoteConfig::keys() const {
  std::set<std::string> all;
  for (auto& [k, v] : active_) all.insert(k);
  for (auto& [k, v] : defaults_) all.insert(k);
  return {all.begin(), all.end()};
}

}  // namespace nf
