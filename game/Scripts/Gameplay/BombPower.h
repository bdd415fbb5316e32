// The bomb button of the game screen (`BombUIManage`, the session's `BombPower` node): shows
// how many bombs the player owns, arms one when pressed, opens the refill dialog when none is
// left, and pulses when a rewarded video pays two bombs.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/scene/Singleton.h"
#include "game/Scripts/Gameplay/GamePlay.h"

namespace nf {
class Node;
class Button;
}  // namespace nf

namespace ninefold {

class BombUIManage : public nf::SingleInstance<BombUIManage> {
 public:
  nf::Handle<nf::Node> BombCountObj;  // count badge; child "BombCount" holds the number
  nf::Handle<nf::Node> videoAdObj;    // shown instead of the count at 0 bombs
  nf::Handle<nf::Node> BombIcon;      // pulses when video bombs arrive
  int32_t TotalBombCount = 2;
  int32_t VideoReward = 2;
  bool isCollected = false;
  int32_t AnimCounter = 1;

  void BtnBombClick(nf::Node* btn);
  void BombClick();
  void SetBombUI();
  void OnBombRewardHanlde(int32_t mRewardCount);
  void OnAdVideoCompleted(AdPlacement mAdPlacement);
  void OnAdVideoFailed(AdPlacement mAdPlacement) { (void)mAdPlacement; }
  void OnVideoLoadedHandle();
  void VideoCollectAnim();

  // Whether the button takes presses (off while a bomb is armed).
  void setPressable(bool on);
  bool pressable() const;

  // Bombs bought or given: with a live button it adds them and redraws; without one the stored
  // count goes up directly, so the bombs are never lost. Stored at once either way.
  static void GrantBombs(int32_t count);
  // A bomb left armed ("BlastActivate" 1) by a game that ended without firing or returning it:
  // disarms it and gives the bomb back. True when there was one.
  static bool DisarmAndRefund();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void storeCount();
  void showCount(int32_t shown);
  void showVideoBadge();
  nf::Button* button() const;
  nf::ScopedConnection reward_, adLoaded_, completed_, failed_;
  bool armedLook_ = false;
};

// Builds the bomb button node "BombPower" (also registered as the template "BombPower").
std::unique_ptr<nf::Node> buildBombPower();

}  // namespace ninefold
