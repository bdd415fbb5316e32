// The rescue offer "RescueDialog" (`RescueScreen`) at game over: one more chance bought with a
// rewarded video (first offer of a game only) or with coins at a price rising 200 per offer. A
// granted rescue arms a free bomb; closing or declining ends the game.
#pragma once
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace ninefold {

class RescueScreen : public nf::Component {
 public:
  bool isVideoClicked = false;
  nf::Handle<nf::Node> MainContent;
  nf::Handle<nf::Node> CoinBtn;  // its child "Free" is the price text
  nf::Handle<nf::Node> videoBtn;
  int32_t rescueCnt = 0;
  int32_t coinVal = 200;

  static constexpr float kPanelW = 540, kPanelH = 575, kPanelHCoinOnly = 475;
  static constexpr float kCoinOnlyY = -355;

  void BtnVideoClick(nf::Node* btn);
  void VideoClick();
  void CoinBtnPressed(nf::Node* btn = nullptr);
  void coinBtn();
  void BtnCloseClicked(nf::Node* btn);
  void Close();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Opened();
  void Closed();
  // Counts this offer in "RescueCnt" once the player acts on it (video, coins or letting it
  // go). Opening writes nothing: an offer a kill interrupts comes back as it was.
  void useOffer();
  bool opened_ = false;
  bool closed_ = false;
  bool used_ = false;
};

}  // namespace ninefold
