// The version label. It is built whole each time: appending the version to whatever the label
// holds would grow it by one version on every opening of the dialog.
#include "game/Scripts/UI_TextSet/SetAppVersion.h"

#include "engine/scene/Node.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/Localization/Tr.h"
#include "game/Scripts/UserProfile.h"

namespace ninefold {

std::string versionLabelText() {
  nf::Device* d = nf::Services::current().device;
  return tr("Version") + " " + (d ? d->appVersion() : std::string());
}

void SetAppVersion::Awake() {
  registerCall("SetVersion", [this] { SetVersion(); });
}

void SetAppVersion::OnEnable() {
  invoke("SetVersion", 0.2);
  lang_ = UserProfile::LanguageChangesEvent.connect([this](const std::string& l) { LanguageChange(l); });
}

void SetAppVersion::OnDisable() { lang_.disconnect(); }

void SetAppVersion::SetVersion() {
  if (auto* t = node()->getComponent<nf::Text>()) t->setText(versionLabelText());
}

void SetAppVersion::LanguageChange(const std::string&) { SetVersion(); }

}  // namespace ninefold
