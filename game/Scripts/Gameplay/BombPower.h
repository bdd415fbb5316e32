// The bomb button of the game screen (`BombUIManage`, the session's `BombPower` node): shows
// how many bombs the player owns, arms one when pressed, opens the refill dialog when none is
// left, and pulses when a rewarded video pays two bombs.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/scene/Singleton.h"
#include "game/Rules/GameState.h"
#include "game/Scripts/Gameplay/GamePlay.h"

namespace nf {
class Node;
class Button;
}  // namespace nf

namespace ninefold {

class BombUIManage : public nf::SingleInstance<BombUIManage> {
  // The game whose bomb count the button shows and changes (a button of its own without one).
  std::shared_ptr<rules::GameState> game_;

 public:
  explicit BombUIManage(std::shared_ptr<rules::GameState> game = nullptr);

  nf::Handle<nf::Node> BombCountObj;  // count badge; child "BombCount" holds the number
  nf::Handle<nf::Node> videoAdObj;    // shown instead of the count at 0 bombs
  nf::Handle<nf::Node> BombIcon;      // pulses when video bombs arrive
  // Bombs owned: the game's count, read from "TotalBombCount" when the button starts and
  // stored with each change (the stored key keeps it across games).
  int32_t& TotalBombCount = game_->TotalBombCount;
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

// Builds the bomb button node "BombPower" showing the count of `game` (also registered as the
// template "BombPower", with a count of its own).
std::unique_ptr<nf::Node> buildBombPower(std::shared_ptr<rules::GameState> game = nullptr);

}  // namespace ninefold
