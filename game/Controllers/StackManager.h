// The screen stack: the only way screens, dialogs and popups are opened and closed. Opens a
// screen by name (a prespawned one is shown, otherwise it is built from its template), keeps the
// open screens last-in-first-out, lets only the top screen receive pointer input, runs the
// game-screen and level-complete back flows, and reports every open and close.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/scene/Node.h"
#include "game/Controllers/Singleton.h"
#include "game/Hooks/AppServices.h"

namespace Quorvane::Controllers {

struct PrespawedScreen {
  nf::Handle<nf::Node> screenObject;
  bool isScreen = true;
  std::string screenName() const {
    nf::Node* n = screenObject.get();
    return n ? n->name() : std::string();
  }
};

// Created with an empty stack; it has its own creation handler, so no duplicate check.
class StackManager : public Singleton<StackManager, false> {
 public:
  // Every open (true) and close (false), with the screen's name; the app-wide signal.
  static inline nf::Signal<bool, const std::string&>& OnScreenStatusChangedEvent = ninefold::AppServices::OnScreenStatusChanged;

  nf::Node* SpawnUIScreen(const std::string& _screenName, bool doRequireLoading = false, bool setUIParent = true) {
    return SpawnUIScreen(_screenName, doRequireLoading, 0, setUIParent, true);
  }
  nf::Node* SpawnUIScreen(const std::string& _screenName, bool doRequireLoading, float loadTime, bool setUIParent,
                          bool SetPositionOnZero);
  void PushScreen(nf::Node* PushObject);
  // A screen opened over screens with lifted layers (a board shown in a dialog, coins in flight)
  // gets a layer above all of them, so it is drawn and pressed wholly above what is below it.
  void LiftAboveScreensBelow(nf::Node* screen);
  nf::Node* PopScreeen();
  nf::Node* PeekScreen() const;
  std::string PeekScreenName() const;
  PrespawedScreen* GetPrespawnedScreenData(nf::Node* _screenObject);
  void OnBackButtonPressed(bool ignoreInput);
  bool HandleGamePlayFlow(nf::Node* RemovingScreen, bool doRemoveScreen);
  void ManageUIInput(bool isSpawning);
  void InvokeScreenStatusUpdate(bool isSpawned, const std::string& popupName);
  void invokeScreenStatusMethod(bool isSpawned, const std::string& name) { InvokeScreenStatusUpdate(isSpawned, name); }
  void SpawnGameplay();
  void QuitGame(float delay);
  void QuitThisGame();

  // The open screens, bottom first (the harness `screens` command).
  std::vector<std::string> StackNames() const;

  std::vector<PrespawedScreen> prespawedScreens;
  nf::Handle<nf::Node> UICanvas;   // parent of created screens
  nf::Handle<nf::Node> t_loading;  // loading overlay other screens fade
  bool doesContainsWindowTransition = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  nf::Node* uiRoot();
  std::vector<nf::Handle<nf::Node>> GameWindowStack;
  nf::ScopedConnection back_;
  ninefold::HookClaim<std::string()> topScreenHook_;
  ninefold::HookClaim<void(const std::string&)> consentErrorHook_;
};

// Switches a screen's pointer input on or off (its PointerReceiver, when it has one).
bool SetScreenPointerInput(nf::Node* screen, bool on);

}  // namespace Quorvane::Controllers
