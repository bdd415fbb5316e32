// The home screen "MainMenu": it registers itself on the screen stack, starts the menu music,
// waits for the privacy consent, sends a first-time player straight into a square game, shows
// the best score and the daily-challenge state, offers new, continued, hexagonal and daily games
// and the settings, and may show the cross-promotion popup once per installation.
#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace ninefold {

// The cross-promotion rule on the launch counter a = "open_ads_occurence": never once shown;
// at an even a from 6 on ("ad_sudoku_launch"); else from a = 2 on when the player came home
// through the level-complete dialog's main button ("ad_sudoku").
struct CrossPromotionDecision {
  bool show = false;
  const char* event = nullptr;  // the analytics event reported with the show
};
CrossPromotionDecision decideCrossPromotion(int occurrence, bool alreadyShown, bool profileExists,
                                            bool fromLevelComplete);

// Percent of the daily goal the saved daily progress stands for (the caption's "44%").
int dailyPercent(int dailyProgress);

class MainMenu : public nf::Component {
 public:
  nf::Handle<nf::Node> Continue;
  nf::Handle<nf::Node> NewGame;
  nf::Handle<nf::Node> NormalNewGame;
  nf::Handle<nf::Node> BestScoreContainer;
  nf::Handle<nf::Node> DCCountinuetxt;
  nf::Handle<nf::Node> DCPlayTxt;
  // Presentation: the hex button moves to the middle when there is no game to continue.
  nf::Handle<nf::Node> HexButton;
  nf::Handle<nf::Node> CoinCounter;
  int32_t BestScore = 0;

  void BtnPlayClick(nf::Node* btn);
  void BtnPlayClick_Hex(nf::Node* btn);
  void BtnContinueClick(nf::Node* btn);
  void BtnDailyChallengeClick(nf::Node* btn);
  void BtnSettingClick(nf::Node* btn);

  void LoadGamePlay();
  void ContinueGame();
  void PrivacyPolicyPopup();
  void AdsSudokuPopup();
  void OpenSettings();

  // The parts placed by code (the hex button, the best score) follow the window's arrangement.
  void placeForWindow() {
    refreshButtons();
    showBestScore();
  }
  // The columns' middles in a short window's wide arrangement.
  static constexpr float kWideTitleX = -470, kWideButtonsX = 470;

  // Whether this menu is the screen on top of the stack.
  bool isTopScreen() const;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  nf::Routine MenuStart();
  nf::Routine DailyIntroRoutine();
  void refreshButtons();
  void refreshDailyCaption();
  // The best score's crown and number, centred as a pair in the title's column.
  void showBestScore();
  // The middle of the title's column (false) or the buttons' column (true): 0 in a portrait
  // window, left and right of the middle in a short one.
  float columnX(bool buttons) const;
  // Closes the screen on top only when it is `screen` (a screen closes itself, nothing else).
  static bool closeIfTop(nf::Node* screen);
  nf::RoutineId dailyWait_;
  nf::ScopedConnection coins_;
};

}  // namespace ninefold
