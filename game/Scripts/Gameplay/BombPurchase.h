// The bomb refill dialog "BombPurchase", opened by the bomb button at 0 bombs: two bombs for a
// rewarded video (the network must be reachable) or for 400 coins (a balance of more than 400).
#pragma once
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace nf {
class Text;
}

namespace ninefold {

class BombPurchase : public nf::Component {
 public:
  nf::Handle<nf::Node> MainContent;
  nf::Handle<nf::Node> CoinBtn;
  nf::Handle<nf::Text> rewardText;
  int32_t coinVal = 400;
  int32_t bombRewardVal = 2;

  static constexpr float kPanelW = 540, kPanelH = 575;

  void BtnVideoClick(nf::Node* btn);
  void VideoClick();
  void CoinBtnPressed(nf::Node* btn = nullptr);
  void coinBtn();
  void BtnCloseClicked(nf::Node* btn);
  void Close();

  void Awake() override;
  void OnEnable() override;
};

}  // namespace ninefold
