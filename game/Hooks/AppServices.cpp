// The integer preferences of the running app and the link opener every screen uses.
#include "game/Hooks/AppServices.h"

#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"

namespace ninefold {

int32_t prefInt(const std::string& key, int32_t def) {
  nf::PreferenceStore* p = nf::Storage::current().prefs;
  return p ? p->getInt(key, def) : def;
}

// Without a store the value is dropped, and a later prefInt answers its caller's default.
void setPrefInt(const std::string& key, int32_t value) {
  if (nf::PreferenceStore* p = nf::Storage::current().prefs) p->setInt(key, value);
}

std::string browserUrlFor(const std::string& url) {
  static const std::string kStore = "market://details?id=";
  // rfind with position 0 can match only at the start, so this is a prefix test. Whatever follows
  // the prefix is carried over unchanged: an id "abc" ends the web link as "abc".
  if (url.rfind(kStore, 0) == 0) return "https://play.google.com/store/apps/details?id=" + url.substr(kStore.size());
  return url;
}

void OpenUrl(const std::string& url) {
  const std::string link = browserUrlFor(url);
  nf::Log::write("Open link " + link);
  // With no opener the call ends after the log line.
  if (nf::UrlOpener* u = nf::Services::current().urls) u->open(link);
}

}  // namespace ninefold
