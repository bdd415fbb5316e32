// The remote-configuration stand-in.
#include "platform/services/SimulatedRemoteConfig.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/core/Json.h"
#include "platform/services/ServiceLoop.h"

namespace nf {

// nowMs stamps fetches for the cache and the throttle window, while latency is timed by the loop;
// without a clock the time reads as 0.
SimulatedRemoteConfig::SimulatedRemoteConfig(ServiceLoop& loop, std::function<int64_t()> nowMs, const Network* network)
    : loop_(&loop), nowMs_(std::move(nowMs)), network_(network) {}

namespace {

// An integer kind needs a number for which isInteger() holds, so true or the text "5" does not
// match it.
bool holdsKind(const JsonValue& v, SimulatedRemoteConfig::ValueKind kind) {
  switch (kind) {
    case SimulatedRemoteConfig::ValueKind::Bool: return v.type == JsonValue::Type::Bool;
    case SimulatedRemoteConfig::ValueKind::Integer: return v.type == JsonValue::Type::Number && v.isInteger();
  }
  return false;
}

const char* valueName(const JsonValue& v) {
  switch (v.type) {
    case JsonValue::Type::Null: return "null";
    case JsonValue::Type::Bool: return "a boolean";
    case JsonValue::Type::Number: return v.isInteger() ? "an integer" : "a fraction";
    case JsonValue::Type::String: return "a text";
    case JsonValue::Type::Array: return "an array";
    case JsonValue::Type::Object: return "an object";
  }
  return "a value";
}

const char* kindName(SimulatedRemoteConfig::ValueKind kind) {
  return kind == SimulatedRemoteConfig::ValueKind::Bool ? "a boolean" : "an integer";
}

}  // namespace

// Values gather in a local map and move to out only at the end, so a failure leaves out untouched
// and puts the reason in error. Keys listed in kinds may be absent from the document; only those
// present are checked.
bool SimulatedRemoteConfig::parseDocument(const std::string& text, size_t maxBytes,
                                          std::map<std::string, std::string>& out, std::string& error,
                                          const ValueKinds& kinds) {
  // JSON has no byte-order mark; a document saved with one is named for what it is.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
    error = "the document starts with a byte-order mark";
    return false;
  }
  JsonValue doc;
  JsonLimits limits;
  limits.maxBytes = maxBytes;
  if (!parseJson(text, doc, error, limits)) return false;
  if (doc.type != JsonValue::Type::Object) {
    error = "the document is not a JSON object";
    return false;
  }
  std::map<std::string, std::string> values;
  // Kept apart from values because null keys never reach that map: {"a":null,"a":1} must still
  // count as a duplicate.
  std::set<std::string> seen;
  for (const auto& [key, v] : doc.members) {
    // Two values for one key: which one the backend meant cannot be known.
    if (!seen.insert(key).second) {
      error = "the key \"" + key + "\" appears twice";
      return false;
    }
    // Runs before the switch drops nulls, so null for a key of known kind rejects the document
    // instead of leaving the key out.
    if (auto k = kinds.find(key); k != kinds.end() && !holdsKind(v, k->second)) {
      error = "the key \"" + key + "\" holds " + valueName(v) + " where " + kindName(k->second) + " belongs";
      return false;
    }
    switch (v.type) {
      // With the key left out, find() falls back to the default.
      case JsonValue::Type::Null: break;
      case JsonValue::Type::Bool: values[key] = v.boolean ? "true" : "false"; break;
      case JsonValue::Type::Number:
        values[key] = v.isInteger() ? std::to_string(v.toInt64()) : v.text;
        break;
      case JsonValue::Type::String: values[key] = v.text; break;
      case JsonValue::Type::Array:
      // begin and end are offsets into text, end exclusive, so the nested JSON keeps its original
      // spacing.
      case JsonValue::Type::Object: values[key] = text.substr(v.begin, v.end - v.begin); break;
    }
  }
  out = std::move(values);
  return true;
}

void SimulatedRemoteConfig::checkDependencies(std::function<void(bool, std::string)> done) {
  loop_->post([done = std::move(done)] {
    if (done) done(true, "Available");
  });
}

// fetchCalls_ counts every call, cached and failed ones included; backendFetches_ counts only
// those that get past the cache, the failure switch and the throttle. The status reads Pending
// until the answer.
void SimulatedRemoteConfig::fetch(double cacheExpirationSeconds, std::function<void(TaskOutcome)> done) {
  ++fetchCalls_;
  info_.lastStatus = FetchStatus::Pending;
  std::weak_ptr<bool> alive = alive_;
  loop_->after(settings.latency, [this, alive, cacheExpirationSeconds, done = std::move(done)] {
    if (alive.expired()) return;
    answerFetch(cacheExpirationSeconds, done);
  });
}

// Tests run in a fixed order: cache, running throttle, failure, window limit, document. Each path
// sets lastStatus and calls done once, if there is one.
void SimulatedRemoteConfig::answerFetch(double cacheExpirationSeconds, const std::function<void(TaskOutcome)>& done) {
  const int64_t now = nowMs_ ? nowMs_() : 0;
  auto failWith = [&](FetchFailureReason reason) {
    info_.lastStatus = FetchStatus::Failure;
    info_.failureReason = reason;
    if (done) done(TaskOutcome::Faulted);
  };

  // A fetch within the cache expiration of the last good one answers from the cache.
  const bool cached = haveFetched_ && cacheExpirationSeconds > 0 &&
                      now - info_.lastFetchTimeMs < static_cast<int64_t>(cacheExpirationSeconds * 1000);
  // With an expiration of 60 and a last fetch at 1,000,000 ms, a call at 1,059,999 is cached and
  // one at 1,060,000 is not. An expiration of 0 always skips the cache. lastFetchTimeMs stays as
  // it was, so cached answers do not prolong the cache.
  if (cached) {
    info_.lastStatus = FetchStatus::Success;
    info_.failureReason = FetchFailureReason::None;
    if (done) done(TaskOutcome::Completed);
    return;
  }
  if (now < info_.throttledUntilMs) return failWith(FetchFailureReason::Throttled);
  // Returns before the time is recorded, so these failures use up none of the allowed fetches.
  if (settings.fail || (network_ && !network_->reachable())) return failWith(FetchFailureReason::Error);

  const int64_t windowMs = static_cast<int64_t>(settings.throttleWindowSeconds * 1000);
  while (!backendTimesMs_.empty() && now - backendTimesMs_.front() >= windowMs) backendTimesMs_.pop_front();
  if (settings.throttleFetches > 0 && static_cast<int>(backendTimesMs_.size()) >= settings.throttleFetches) {
    // With 5 fetches per 3600 s made at 0, 10, 20, 30 and 40 s, a sixth at 50 s is throttled until
    // 3,600,000 ms. At that moment the oldest entry leaves the window and a fetch passes again. A
    // throttleFetches of 0 or less turns the limit off.
    info_.throttledUntilMs = backendTimesMs_.front() + windowMs;
    return failWith(FetchFailureReason::Throttled);
  }
  // Recorded before the document is read, so a rejected document still counts towards the
  // throttle.
  backendTimesMs_.push_back(now);
  ++backendFetches_;

  std::map<std::string, std::string> values;
  // No source, or a source that returns nothing, is a successful fetch of an empty set, not a
  // failure.
  if (source_) {
    if (std::optional<std::string> text = source_()) {
      std::string error;
      if (!parseDocument(*text, settings.maxDocumentBytes, values, error, kinds_)) {
        Log::error("Remote config: the backend document cannot be used (" + error + "); nothing fetched");
        return failWith(FetchFailureReason::Error);
      }
    }
  }
  // Applied last so that they replace document values; they are not checked against kinds_.
  for (const auto& [k, v] : overrides_) values[k] = v;
  // Only the fetched set changes here; readers keep seeing active_ until activate() runs.
  fetched_ = std::move(values);
  haveFetched_ = true;
  info_.lastStatus = FetchStatus::Success;
  info_.failureReason = FetchFailureReason::None;
  info_.lastFetchTimeMs = now;
  if (done) done(TaskOutcome::Completed);
}

void SimulatedRemoteConfig::activate(std::function<void(bool)> done) {
  std::weak_ptr<bool> alive = alive_;
  loop_->post([this, alive, done = std::move(done)] {
    if (alive.expired()) return;
    // Compares the whole sets before copying. fetched_ is kept, so a second activation without a
    // new fetch reports false, as does one before any successful fetch.
    bool changed = haveFetched_ && fetched_ != active_;
    if (haveFetched_) active_ = fetched_;
    if (done) done(changed);
  });
}

// Active values hide defaults. The pointer leads into one of the maps, so it must not be kept
// across an activation or setDefaults().
const std::string* SimulatedRemoteConfig::find(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return &it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
  return nullptr;
}

bool SimulatedRemoteConfig::getBool(const std::string& key) const {
  const std::string* v = find(key);
  return v && remoteTextToBool(*v);
}

int64_t SimulatedRemoteConfig::getLong(const std::string& key) const {
  const std::string* v = find(key);
  return v ? remoteTextToLong(*v) : 0;
}

std::string SimulatedRemoteConfig::getString(const std::string& key) const {
  const std::string* v = find(key);
  return v ? *v : std::string();
}

// The set merges keys found in both maps and returns them sorted.
std::vector<std::string> SimulatedRemoteConfig::keys() const {
  std::set<std::string> all;
  for (auto& [k, v] : active_) all.insert(k);
  for (auto& [k, v] : defaults_) all.insert(k);
  return {all.begin(), all.end()};
}

}  // namespace nf
