// The message popup "CommonPopup": one preset message panel per message, hidden in the
// template, the opener shows the one it needs. The game's only message is the missing internet
// connection (`InternetError`), shown by the video buttons of the rescue and bomb dialogs.
#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace ninefold {

class CommonPopup : public nf::Component {
 public:
  nf::Handle<nf::Node> InternetError;

  void BtnCloseClick(nf::Node* btn);
  void OnCloseDialog();

  // Opens "CommonPopup" with its `InternetError` panel shown; the popup, or null.
  static nf::Node* ShowInternetError();

  void Awake() override;
};

}  // namespace ninefold
