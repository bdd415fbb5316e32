// The one-time cross-promotion popup "SudokuAdsPopup" for the sibling puzzle app: "Try now"
// opens its store page (and remembers the click), "Later" just closes.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace ninefold {

class SudokuAdsPopup : public nf::Component {
 public:
  // The sibling app's store identifier and the referrer it is opened with (configuration).
  static inline std::string kSiblingStoreId = "com.quorvane.sudoku";
  static inline std::string kReferrerSource = "ninefold";
  static inline std::string kReferrerCampaign = "cross_promo";

  // "market://details?id=ID&referrer=utm_source%3D...%26utm_campaign%3D...".
  static std::string StoreLink();

  void OnSudokuTryNow(nf::Node* btn);
  void OnLaterClick(nf::Node* btn);
  void TryNow();
  void OnLater();

  void Awake() override;
};

}  // namespace ninefold
