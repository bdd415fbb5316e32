// A deterministic remote configuration for tests: a backend of values the test sets, a clock it
// moves, fetch failures and throttling on demand; fetch and activate wait until delivered.
#pragma once
#include <map>
#include <string>

#include "engine/services/FakeQueue.h"
#include "engine/services/RemoteConfigService.h"

namespace nf {

class FakeRemoteConfig : public RemoteConfigService, public FakeQueue {
 public:
  // Behaviour, read when an answer is delivered.
  bool dependenciesAvailable = true;
  std::string dependencyStatus = "UnavailableOther";
  bool fetchFails = false;
  int64_t nowMs = 1700000000000;  // the fake's clock (Unix ms)
  int64_t throttledUntilMs = 0;   // fetches answered before it fail as throttled

  void setRemote(const std::string& key, const std::string& value) { backend_[key] = value; }
  void removeRemote(const std::string& key) { backend_.erase(key); }

  void checkDependencies(std::function<void(bool, std::string)> done) override;
  void setDefaults(const std::map<std::string, std::string>& defaults) override { defaults_ = defaults; }
  void fetch(double cacheExpirationSeconds, std::function<void(TaskOutcome)> done) override;
  void activate(std::function<void(bool changed)> done) override;
  FetchInfo info() const override { return info_; }
  bool getBool(const std::string& key) const override;
  int64_t getLong(const std::string& key) const override;
  std::string getString(const std::string& key) const override;
  std::vector<std::string> keys() const override;

  int fetchCalls() const { return fetchCalls_; }
  // Fetches that reached the backend (not answered from the cache).
  int backendFetches() const { return backendFetches_; }

 private:
  const std::string* find(const std::string& key) const;
  std::map<std::string, std::string> backend_, fetched_, active_, defaults_;
  bool haveFetched_ = false;
  FetchInfo info_;
  int fetchCalls_ = 0, backendFetches_ = 0;
};

}  // namespace nf
