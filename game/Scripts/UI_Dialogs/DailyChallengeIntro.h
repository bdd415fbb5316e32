// The daily challenge introduction "DailyChallengeIntro", shown before the first daily game:
// however it closes (OK, back key, destruction) it marks itself as seen ("IsDailyIntro" = 1),
// which the main menu waits for before it opens the game.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace ninefold {

class DailyChallengeIntro : public nf::Component {
 public:
  static constexpr const char* kSeenKey = "IsDailyIntro";

  void BtnOkClick(nf::Node* btn);
  void Close();

  void Awake() override;
  void OnDisable() override;
};

}  // namespace ninefold
