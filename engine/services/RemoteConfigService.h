// Remotely configured values: defaults, fetch (with cache expiration and throttling), activate,
// typed reads. Fetch and activate answer later on the main loop.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace nf {

enum class FetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };
// How a fetch task ended.
enum class TaskOutcome { Completed, Faulted, Canceled };
const char* fetchStatusName(FetchStatus s);

struct FetchInfo {
  FetchStatus lastStatus = FetchStatus::NoFetchYet;
  FetchFailureReason failureReason = FetchFailureReason::None;
  int64_t throttledUntilMs = 0;  // Unix time; fetches before it fail as throttled
  int64_t lastFetchTimeMs = 0;   // Unix time of the last successful fetch, 0 for none
};

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  // Whether the service can run on this device; status names what is wrong otherwise.
  virtual void checkDependencies(std::function<void(bool available, std::string status)> done) = 0;
  // Values read while a key has no active remote value. Texts, read like remote values.
  virtual void setDefaults(const std::map<std::string, std::string>& defaults) = 0;
  // Fetched values stay inactive until activate(). A fetch within `cacheExpirationSeconds` of
  // the last successful one answers from the cache.
  virtual void fetch(double cacheExpirationSeconds, std::function<void(TaskOutcome)> done) = 0;
  // Makes the fetched values current; changed is false when there was nothing new.
  virtual void activate(std::function<void(bool changed)> done) = 0;
  virtual FetchInfo info() const = 0;

  // Reads: the active remote value, else the default, else false / 0 / "".
  // Booleans accept "true"/"1"/"yes"/"on" (any case); integers read decimal text.
  virtual bool getBool(const std::string& key) const = 0;
  virtual int64_t getLong(const std::string& key) const = 0;
  virtual std::string getString(const std::string& key) const = 0;
  virtual std::vector<std::string> keys() const = 0;
};

// The shared reading rules, for implementations.
bool remoteTextToBool(const std::string& text);
int64_t remoteTextToLong(const std::string& text);

}  // namespace nf
