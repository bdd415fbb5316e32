// The remote-configuration stand-in: a backend document of values (a JSON object), fetched after
// a latency into a fetched set that activate() makes current, with cache expiry, throttling
// after too many backend fetches, switchable failure, and the reading rules of the interface.
// A document that cannot be read whole (malformed, too large, not an object) fails the fetch
// and changes nothing.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/RemoteConfigService.h"

namespace nf {

class Network;
class ServiceLoop;

class SimulatedRemoteConfig : public RemoteConfigService {
 public:
  // Where the backend document comes from: its text, or nothing when there is none (an empty
  // configuration). The desktop reads a file, the browser the copy served with the page.
  using DocumentSource = std::function<std::optional<std::string>()>;

  struct Settings {
    double latency = 0.3;            // seconds before a fetch or activation answers
    bool fail = false;               // fetches fail (the harness `remote fail on`)
    int throttleFetches = 5;         // backend fetches allowed within the window
    double throttleWindowSeconds = 3600;
    size_t maxDocumentBytes = 256 * 1024;
  };

  SimulatedRemoteConfig(ServiceLoop& loop, std::function<int64_t()> nowMs, const Network* network = nullptr);

  Settings settings;
  void setDocumentSource(DocumentSource source) { source_ = std::move(source); }
  const DocumentSource& documentSource() const { return source_; }
  // A backend value set directly (the harness `remote set`); it wins over the document.
  void setBackendValue(const std::string& key, const std::string& value) { overrides_[key] = value; }
  void clearBackendValue(const std::string& key) { overrides_.erase(key); }

  // The kind of value a parameter of the backend holds, as a configuration console types it.
  enum class ValueKind { Bool, Integer };
  using ValueKinds = std::map<std::string, ValueKind>;
  // The parameters whose kind the backend knows; a document that gives one of them a value of
  // another kind (a text, a fraction, null) is rejected whole, like a malformed one.
  void setValueKinds(ValueKinds kinds) { kinds_ = std::move(kinds); }

  // Reads a backend document into key -> text (booleans "true"/"false", integers in decimal,
  // saturated to 64 bits, other numbers as written, strings as they are, arrays and objects as
  // their JSON text; null leaves the key out). False with a reason when it cannot be read whole
  // or a key of `kinds` holds a value of another kind.
  static bool parseDocument(const std::string& text, size_t maxBytes, std::map<std::string, std::string>& out,
                            std::string& error, const ValueKinds& kinds = {});

  void checkDependencies(std::function<void(bool available, std::string status)> done) override;
  void setDefaults(const std::map<std::string, std::string>& defaults) override { defaults_ = defaults; }
  void fetch(double cacheExpirationSeconds, std::function<void(TaskOutcome)> done) override;
  void activate(std::function<void(bool changed)> done) override;
  FetchInfo info() const override { return info_; }
  bool getBool(const std::string& key) const override;
  int64_t getLong(const std::string& key) const override;
  std::string getString(const std::string& key) const override;
  std::vector<std::string> keys() const override;

  int fetchCalls() const { return fetchCalls_; }
  int backendFetches() const { return backendFetches_; }

 private:
  void answerFetch(double cacheExpirationSeconds, const std::function<void(TaskOutcome)>& done);
  const std::string* find(const std::string& key) const;

  ServiceLoop* loop_;
  std::function<int64_t()> nowMs_;
  const Network* network_;
  DocumentSource source_;
  ValueKinds kinds_;
  std::map<std::string, std::string> overrides_, fetched_, active_, defaults_;
  bool haveFetched_ = false;
  FetchInfo info_;
  std::deque<int64_t> backendTimesMs_;
  int fetchCalls_ = 0, backendFetches_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nf
