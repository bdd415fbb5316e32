// The level-up popup "LevelUp": pays the level's coins as it opens, flies ten coins to the
// balance while it counts up, and leaves through its collect button (an interstitial may follow
// from the second level on).
#pragma once
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/time/Routine.h"

namespace nf {
class Text;
}

namespace ninefold {

class LevelUpPopup : public nf::Component {
 public:
  nf::Handle<nf::Text> txt_levelup;
  nf::Handle<nf::Node> CoinContent;
  nf::Handle<nf::Node> BombContent;
  int32_t rewardedCoins = 25;
  nf::Handle<nf::Node> img_Coin;
  nf::Handle<nf::Node> target_Coin;
  nf::Handle<nf::Text> txt_CoinCounter;

  static constexpr float kAnimLock = 3.f;
  static constexpr int kFlyingCoins = 10;

  void OnLevelUpClick(nf::Node* btn);
  void OnLevelUp();

  // The number the counter shows now (tests).
  int32_t shownCoins() const { return shown_; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  nf::Routine RewardAnimation();
  nf::Routine CountCoins();
  void setCounter(int32_t v);
  void flyCoin(nf::Vec3 from, nf::Vec3 mid, nf::Vec3 to);
  int32_t shown_ = 0;
  bool paid_ = false;
};

}  // namespace ninefold
