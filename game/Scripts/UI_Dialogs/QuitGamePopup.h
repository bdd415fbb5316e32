// The quit confirmation "QuitGamePopup", opened by the back key on the main menu: yes sends
// the app to the background (it keeps running, the menu on top), no closes the popup.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace ninefold {

class QuitGamePopup : public nf::Component {
 public:
  void OnYesButtonPressed(nf::Node* btn);
  void OnNoButtonPressed(nf::Node* btn);
  void OnYesButton();
  void OnNoButton();

  void Awake() override;
};

}  // namespace ninefold
