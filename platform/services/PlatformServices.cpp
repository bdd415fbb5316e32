// The bundle of stand-in services.
#include "platform/services/PlatformServices.h"

#include "engine/core/Json.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileSystem.h"

namespace nf {
namespace {

// What the game's configuration backend publishes: every key the game reads, at the values the
// game ships with. A backend that left a key out would switch its feature off (the game reads a
// missing key as false or 0), so the stand-in serves a complete document unless a file or the
// harness says otherwise.
constexpr const char* kPublishedConfig = R"({
  "IsReviewEnable": true,
  "IsLevelUpEnableNew": true,
  "IsSecondAdIdAvailable": true,
  "ads_expire_time": 60,
  "ads_inter_cap_sec": 90,
  "app_open_ads_new": 1,
  "openads_wait_multiplier": 8
})";

std::unique_ptr<ServiceOverlay> makeOverlay(const PlatformServices::Setup& s, ServiceLoop& loop) {
  if (!s.drawn) return nullptr;
  return std::make_unique<ServiceOverlay>(*s.world, [&loop] { return loop.now(); });
}

}  // namespace

PlatformServices::PlatformServices(const Setup& s)
    : loop_(*s.world, *s.answers),
      overlay_(makeOverlay(s, loop_)),
      ads_(loop_, overlay_.get(), s.network),
      consent_(loop_, overlay_.get(), s.data, s.network),
      analytics_(s.data, s.nowMs),
      remoteConfig_(loop_, s.nowMs, s.network),
      review_(loop_),
      update_(loop_),
      world_(s.world) {
  // Lines reach the file once per frame, however many events the frame logged.
  flushSystem_ = world_->addSystem(Phase::EndOfFrame, [this](World&) { analytics_.flush(); });
  remoteConfig_.setDocumentSource(publishedSource());
  remoteConfig_.setValueKinds(publishedKinds());
}

SimulatedRemoteConfig::ValueKinds PlatformServices::publishedKinds() {
  // The backend types each parameter by the value it publishes for it.
  SimulatedRemoteConfig::ValueKinds kinds;
  JsonValue doc;
  std::string error;
  if (!parseJson(kPublishedConfig, doc, error)) return kinds;
  for (const auto& [key, v] : doc.members) {
    if (v.type == JsonValue::Type::Bool) kinds[key] = SimulatedRemoteConfig::ValueKind::Bool;
    else if (v.type == JsonValue::Type::Number && v.isInteger()) kinds[key] = SimulatedRemoteConfig::ValueKind::Integer;
  }
  return kinds;
}

SimulatedRemoteConfig::DocumentSource PlatformServices::publishedSource() {
  return []() -> std::optional<std::string> { return std::string(kPublishedConfig); };
}

PlatformServices::~PlatformServices() { world_->removeSystem(flushSystem_); }

void PlatformServices::install(Services& s) {
  s.ads = &ads_;
  s.consent = &consent_;
  s.analytics = &analytics_;
  s.remoteConfig = &remoteConfig_;
  s.review = &review_;
  s.update = &update_;
}

void PlatformServices::setScripted(bool on) {
  if (on) {
    if (!consent_.settings.scripted) consent_.settings.scripted = SimulatedConsent::FormAnswer::Accept;
  } else {
    consent_.settings.scripted.reset();
  }
}

std::string PlatformServices::remoteConfigPathFor(const std::string& dataRoot) {
  std::string root = dataRoot;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  std::string parent = folderOf(root);
  if (parent.empty() && !root.empty() && root[0] == '/') parent = "/";
  return parent.empty() ? std::string("remote_config.json") : joinPath(parent, "remote_config.json");
}

SimulatedRemoteConfig::DocumentSource PlatformServices::fileSource(FileSystem& fs, std::string path) {
  return [&fs, path = std::move(path)]() -> std::optional<std::string> {
    if (std::optional<std::string> text = fs.read(path)) return text;
    return std::string(kPublishedConfig);
  };
}

}  // namespace nf
