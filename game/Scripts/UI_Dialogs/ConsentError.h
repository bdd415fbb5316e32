// The popup "ConsentError": tells the player that the ad-privacy options could not be shown,
// with the reason the consent service gave, and closes on its button.
#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace nf {
class Text;
}

namespace ninefold {

class ConsentError : public nf::Component {
 public:
  nf::Handle<nf::Text> Error_MSG;
  std::string mError;  // set by the ad controller before the popup starts

  // The reason shown, as plain bounded text; also refreshes the label of a popup that already
  // started (a prespawned one opened again).
  void SetError(const std::string& error);
  void BtnCloseClick(nf::Node* btn);
  void Close();

  void Awake() override;
  void Start() override;

 private:
  void refresh();
};

}  // namespace ninefold
