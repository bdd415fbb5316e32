// The cross-promotion popup's answers and its store link.
#include "game/Scripts/UI_TextSet/SudokuAdsPopup.h"

#include <cctype>
#include <cstdio>

#include "game/Hooks/AppServices.h"
#include "game/Scripts/LoadingScene.h"
#include "game/Scripts/UI_Dialogs/DialogCommon.h"

namespace ninefold {

namespace {
// Carries out the popup's two answers and builds the store link. A press goes through guardedPress
// to a call registered in Awake; both answers report an event and close the popup, and "Try now"
// also opens the store.
std::string urlEncode(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // Room for a percent sign, two hex digits and the ending zero: '=' becomes "%3D".
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}
}  // namespace

std::string SudokuAdsPopup::StoreLink() {
  const std::string referrer = "utm_source=" + kReferrerSource + "&utm_campaign=" + kReferrerCampaign;
  // The referrer is encoded whole, so its own '&' and '=' do not split the outer link's
  // parameters.
  return "market://details?id=" + kSiblingStoreId + "&referrer=" + urlEncode(referrer);
}

void SudokuAdsPopup::Awake() {
  registerCall("TryNow", [this] { TryNow(); });
  registerCall("OnLater", [this] { OnLater(); });
}

void SudokuAdsPopup::OnSudokuTryNow(nf::Node* btn) { dialogs::guardedPress(*this, btn, "TryNow"); }
void SudokuAdsPopup::OnLaterClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "OnLater"); }

void SudokuAdsPopup::TryNow() {
  // The choice is stored before the link is opened, which may take the player out of the app.
  setPrefInt("SudokuTryNowClick", 1);
  AppServices::analyticsEvent("try_now_sudoku");
  OpenUrl(StoreLink());
  dialogs::closeTop();
}

void SudokuAdsPopup::OnLater() {
  AppServices::analyticsEvent("later_sudoku");
  dialogs::closeTop();
}

}  // namespace ninefold
