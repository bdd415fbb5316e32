// Launch conditions for a harness run.
#include "platform/headless/LaunchConditions.h"

#include "platform/app/App.h"
#include "platform/headless/Options.h"
#include "platform/services/PlatformServices.h"

namespace nf {

bool applyLaunchConditions(App& app, const LaunchConditions& c, std::string& error) {
  PlatformServices& services = app.platformServices();
  if (!c.remoteFile.empty()) {
    // The file is read again at every fetch, as the desktop reads its document; it must be
    // there at the start, or the run would test the published document instead.
    if (!app.fileSystem().read(c.remoteFile)) {
      error = "--remote: cannot read " + c.remoteFile;
      return false;
    }
    services.remoteConfig().setDocumentSource(PlatformServices::fileSource(app.fileSystem(), c.remoteFile));
  }
  if (c.net) app.network().setOnline(*c.net);
  if (c.adsFill) services.ads().settings.fill = *c.adsFill;
  if (c.adsLatency) services.ads().settings.latency = *c.adsLatency;
  if (c.date) app.device().setLocalDateTime(*c.date);
  return true;
}

}  // namespace nf
