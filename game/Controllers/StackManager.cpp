// Screen stack operations and the back flows.
#include "game/Controllers/StackManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/SortOrder.h"
#include "game/Controllers/InputController.h"
#include "game/Scripts/Anim/WindowTransition.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/UI_Dialogs/ConsentError.h"

namespace Quorvane::Controllers {
using ninefold::GamePlay;
using ninefold::WindowTransition;

// Keeps the open screens as a stack of handles whose last entry is the one in front. Spawning
// shows a prespawned object or builds a template, pushes it, lifts it above the active screens
// below and takes pointer input from the others. The back button works in reverse: it picks a flow
// by the kind of top screen, pops, brings up what lies beneath, returns input to the new top and
// then hides or destroys the old object. Handles may go dead while stacked, so users of the stack
// test for null.
bool SetScreenPointerInput(nf::Node* screen, bool on) {
  if (!screen) return false;
  auto* r = screen->getComponent<nf::PointerReceiver>();
  if (!r) return false;
  r->setEnabled(on);
  return true;
}

void StackManager::Awake() {
  // Its own creation handler: no duplicate check, found by the Singleton lookup.
  nf::Handle<StackManager> self(this);
  topScreenHook_.claim(ninefold::AppServices::TopScreenName, [self] {
    StackManager* s = self.get();
    return s ? s->PeekScreenName() : std::string();
  });
  consentErrorHook_.claim(ninefold::AppServices::ShowConsentError, [self](const std::string& error) {
    StackManager* s = self.get();
    nf::Node* screen = s ? s->SpawnUIScreen("ConsentError", false, true) : nullptr;
    if (auto* popup = screen ? screen->getComponent<ninefold::ConsentError>() : nullptr) popup->SetError(error);
  });
}

void StackManager::OnEnable() {
  back_ = InputController::OnBackButtonPressedEvent.connect([this](bool ignore) { OnBackButtonPressed(ignore); });
  registerCall("SpawnGameplay", [this] { SpawnGameplay(); });
  registerCall("QuitThisGame", [this] { QuitThisGame(); });
}

void StackManager::OnDisable() { back_.disconnect(); }

// Prefers the assigned canvas, then the root of this object's world or, lacking one, of the
// current world. Null only when there is no world either.
nf::Node* StackManager::uiRoot() {
  if (nf::Node* n = UICanvas.get()) return n;
  nf::World* w = world() ? world() : nf::World::current();
  return w ? &w->root() : nullptr;
}

// A prespawned entry whose object is alive is shown again in place. Any other name is built from
// its template and parented anew; loadTime has no effect on that path.
nf::Node* StackManager::SpawnUIScreen(const std::string& name, bool doRequireLoading, float loadTime, bool setUIParent,
                                      bool SetPositionOnZero) {
  PrespawedScreen* entry = nullptr;
  for (auto& p : prespawedScreens)
    if (p.screenName() == name) {
      entry = &p;
      break;
    }
  if (entry && entry->screenObject) {
    nf::Node* obj = entry->screenObject.get();
    if (doRequireLoading) InputController::Instance()->DisableInputForDelay(loadTime);
    obj->setActive(true);
    WindowTransition::OnWindowSpawned(obj);
    InvokeScreenStatusUpdate(true, entry->screenName());
    // Asked before the push. When a back flow shows a screen already on the stack, that screen may
    // itself be the top, and hiding the top would undo the setActive above.
    bool onStack = std::any_of(GameWindowStack.begin(), GameWindowStack.end(), [&](auto& h) { return h.get() == obj; });
    if (entry->isScreen && !onStack)
      if (nf::Node* top = PeekScreen()) top->setActive(false);
    PushScreen(obj);
    LiftAboveScreensBelow(obj);
    // Comes after the push because it treats the last entry as the screen that keeps its input.
    ManageUIInput(true);
    return obj;
  }
  nf::Node* parent = setUIParent ? uiRoot() : (world() ? &world()->root() : nullptr);
  auto built = nf::Resources::build(name);
  // An unknown template or a missing parent ends here, before anything is pushed or announced.
  if (!built || !parent) return nullptr;
  built->setName(name);
  built->localScale = {1, 1, 1};
  // Anchors at opposite corners with a zero sizeDelta stretch the screen over its whole parent.
  built->anchorMin = {0, 0};
  built->anchorMax = {1, 1};
  built->sizeDelta = {0, 0};
  if (SetPositionOnZero) {
    built->anchoredPosition = {0, 0};
    built->pivot = {0.5f, 0.5f};
    built->rotationZ = 0;
  }
  built->setActive(true);
  nf::Node* obj = parent->addChild(std::move(built));
  obj->setAsLastSibling();
  WindowTransition::OnWindowSpawned(obj);
  InvokeScreenStatusUpdate(true, name);
  PushScreen(obj);
  LiftAboveScreensBelow(obj);
  ManageUIInput(true);
  return obj;
}

namespace {
// The highest layer lifted anywhere in a subtree (0: nothing is lifted).
int highestLayer(nf::Node& n) {
  // Starting at 0 means negative orders do not count. Components that are disabled or do not
  // override sorting are skipped, though their children are still searched.
  int best = 0;
  if (auto* so = n.getComponent<nf::SortOrder>(); so && so->enabled() && so->overrideSorting) best = so->order;
  for (size_t i = 0; i < n.childCount(); ++i) best = std::max(best, highestLayer(*n.child(i)));
  return best;
}
}  // namespace

// Puts the screen one layer above the highest found in the other active screens: if they reach 3,
// it gets 4. When nothing below is lifted, a screen without its own SortOrder stays as it is,
// while one that has it gets 1.
void StackManager::LiftAboveScreensBelow(nf::Node* screen) {
  if (!screen) return;
  int below = 0;
  for (auto& h : GameWindowStack)
    if (nf::Node* n = h.get(); n && n != screen && n->activeSelf()) below = std::max(below, highestLayer(*n));
  auto* own = screen->getComponent<nf::SortOrder>();
  if (below == 0 && !own) return;
  if (!own) own = screen->addComponent<nf::SortOrder>(0);
  own->order = below + 1;
}

// A screen already on the stack keeps its place; it is not moved to the top.
void StackManager::PushScreen(nf::Node* obj) {
  if (!obj) return;
  for (auto& h : GameWindowStack)
    if (h.get() == obj) return;
  GameWindowStack.emplace_back(obj);
}

// Removes at most one entry per call. Null therefore means either an empty stack or an entry whose
// node is gone.
nf::Node* StackManager::PopScreeen() {
  while (!GameWindowStack.empty()) {
    nf::Handle<nf::Node> h = GameWindowStack.back();
    GameWindowStack.pop_back();
    return h.get();  // a dead entry pops as none
  }
  return nullptr;
}

nf::Node* StackManager::PeekScreen() const { return GameWindowStack.empty() ? nullptr : GameWindowStack.back().get(); }

std::string StackManager::PeekScreenName() const {
  nf::Node* n = PeekScreen();
  return n ? n->name() : std::string();
}

// Lists names from bottom to top. Dead entries are left out, so the result can be shorter than the
// stack.
std::vector<std::string> StackManager::StackNames() const {
  std::vector<std::string> out;
  for (auto& h : GameWindowStack)
    if (nf::Node* n = h.get()) out.push_back(n->name());
  return out;
}

PrespawedScreen* StackManager::GetPrespawnedScreenData(nf::Node* obj) {
  // Without this test a null argument would match the first entry whose object is gone.
  if (!obj) return nullptr;
  for (auto& p : prespawedScreens)
    if (p.screenObject.get() == obj) return &p;
  return nullptr;
}

void StackManager::OnBackButtonPressed(bool ignoreInput) {
  // ignoreInput lets callers in code go back even while input is blocked.
  if (!ignoreInput && !InputController::canInput()) return;
  InputController::Instance()->DisableInputForDelay(0.5f);
  nf::Node* W = PeekScreen();
  // The flows below may destroy W, so the final clean-up goes through this handle, and the name is
  // copied for the later status update.
  nf::Handle<nf::Node> hw(W);
  PrespawedScreen* D = GetPrespawnedScreenData(W);
  doesContainsWindowTransition = false;
  bool remove = true;
  std::string wName = W ? W->name() : std::string();
  // Only prespawned full screens take this branch. A prespawned popup goes through the other one
  // but, having an entry, is still hidden and not destroyed at the end.
  if (D && W && D->isScreen) {
    PopScreeen();
    doesContainsWindowTransition = WindowTransition::OnWindowDespawned(W);
    if (!GameWindowStack.empty()) SpawnUIScreen(PeekScreenName(), false, 0, true, true);
    InvokeScreenStatusUpdate(false, wName);
  } else if (W) {
    if (wName == "GamePlay") {
      remove = HandleGamePlayFlow(W, true);
    } else if (wName.find("LevelCompleteDialog") != std::string::npos) {
      PopScreeen();
      W->destroy();
      // Read now, because destroying the game screen below may take the GamePlay instance with it.
      bool again = (GamePlay::Instance() && GamePlay::Instance()->playAgain);
      // The screen below is the game screen; destroy only that one, never another screen.
      nf::Node* below = PeekScreen();
      if (below && below->name() == "GamePlay") {
        PopScreeen();
        below->destroy();
      } else if (below) {
        nf::Log::warning("level complete closed over " + below->name() + ", not the game screen");
      }
      if (again) {
        // Input stays blocked for 1.5 s, half a second past the delayed spawn at 1.0 s, so no
        // press lands between the two games.
        InputController::Instance()->DisableInputForDelay(1.5f);
        invoke("SpawnGameplay", 1.0);
      } else {
        SpawnUIScreen("MainMenu", false, 0, true, true);
      }
      // The dialog was already destroyed above, so the common removal has nothing left to do.
      remove = false;
    } else {
      PopScreeen();
      doesContainsWindowTransition = WindowTransition::OnWindowDespawned(W);
    }
    InvokeScreenStatusUpdate(false, wName);
  }
  // Runs after the pops, so the top is now the revealed screen, and that one gets its pointer
  // input back.
  ManageUIInput(false);
  // When a transition has taken over the closing screen, its removal is not done here.
  if (remove && !doesContainsWindowTransition) {
    if (nf::Node* w = hw.get()) {
      if (D)
        w->setActive(false);
      else
        w->destroy();
    }
  }
}

// With the home button pressed, the game screen is popped, the main menu shown, and the caller's
// flag returned so that the caller removes the screen. Otherwise it returns false and the game
// stays, with the pause dialog on top unless the level is already complete.
bool StackManager::HandleGamePlayFlow(nf::Node*, bool doRemoveScreen) {
  if ((GamePlay::Instance() && GamePlay::Instance()->isHomeButtonPressed)) {
    PopScreeen();
    SpawnUIScreen("MainMenu", false, 0, true, true);
    return doRemoveScreen;
  }
  if (!(GamePlay::Instance() && GamePlay::Instance()->isLevelCompleted)) SpawnUIScreen("PauseDialog", false, 0, true, true);
  return false;
}

void StackManager::ManageUIInput(bool isSpawning) {
  if (isSpawning) {
    nf::Node* top = PeekScreen();
    for (auto& h : GameWindowStack) {
      nf::Node* s = h.get();
      // The main menu keeps its input even when covered. The other screens regain theirs once they
      // are on top again after a back press.
      if (s && s != top && s->name() != "MainMenu") SetScreenPointerInput(s, false);
    }
  } else if (nf::Node* top = PeekScreen()) {
    SetScreenPointerInput(top, true);
  }
}

void StackManager::InvokeScreenStatusUpdate(bool isSpawned, const std::string& popupName) {
  if (OnScreenStatusChangedEvent.subscriberCount() > 0) OnScreenStatusChangedEvent.raise(isSpawned, popupName);
}

void StackManager::SpawnGameplay() { SpawnUIScreen("GamePlay", false, 0, true, true); }

// The delayed call finds its target by the name registered in OnEnable, so the two strings must
// agree.
void StackManager::QuitGame(float delay) { invoke("QuitThisGame", delay); }

void StackManager::QuitThisGame() {
  // The app goes to the background; it is not terminated and the stack keeps its state.
  if (nf::Device* d = nf::Services::current().device) d->moveToBackground();
}

}  // namespace Quorvane::Controllers
