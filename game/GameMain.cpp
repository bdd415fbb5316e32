// The game's entry: the UI root, the long-lived framework services, the profile, and the first
// screen. Also holds the stand-in for the main menu until the real one exists.
#include "game/GameMain.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerReceiver.h"
#include "game/Controllers/InputController.h"
#include "game/Controllers/PauseResumeHandler.h"
#include "game/Controllers/StackManager.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/UiRoot.h"
#if __has_include("game/Controllers/UIAudioController.h")
#include "game/Controllers/UIAudioController.h"
#define NF_GAME_HAS_UI_AUDIO 1
#endif

namespace ninefold {
namespace {
using Quorvane::Controllers::InputController;
using Quorvane::Controllers::PauseResumeHandler;
using Quorvane::Controllers::StackManager;

// ---- STOPGAP: stands in for "MainMenu" until the menu exists; remove it with the menu work. ----
// Opened wherever the menu would be (launch, home from the pause or level-complete dialogs), it
// does what the menu does for the player it has: it closes itself and starts the next square
// game. It is registered only when no real "MainMenu" template is.
class StopgapMainMenu : public nf::Component {
 public:
  // Waits for Start: while the stack builds the screen it is not yet on the stack, and closing
  // the top screen then would close the one below.
  void Start() override {
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    if (stack->PeekScreen() == node()) {
      stack->OnBackButtonPressed(true);
    } else {
      nf::Log::warning("stopgap menu is not the top screen; removing it without a close");
      node()->destroy();
    }
    startNextSquareGame();
  }
};

std::unique_ptr<nf::Node> buildStopgapMainMenu() {
  auto root = std::make_unique<nf::Node>("MainMenu");
  root->stretchToParent();
  root->addComponent<nf::PointerReceiver>();
  root->addComponent<StopgapMainMenu>();
  return root;
}
// ---- end of STOPGAP ----

}  // namespace

EntryChoice chooseEntryGame(const UserProfile& profile) {
  if (!profile.tutorialFinished()) return EntryChoice::NewSquare;
  return profile.hasSavedGame() ? EntryChoice::ContinueSquare : EntryChoice::NewSquare;
}

bool startNextSquareGame() {
  UserProfile* profile = UserProfile::Instance();
  StackManager* stack = StackManager::Instance();
  if (!profile || !stack) {
    nf::Log::warning("no profile or screen stack: the game cannot start");
    return false;
  }
  const EntryChoice choice = chooseEntryGame(*profile);
  profile->row = 9;
  profile->column = 9;
  profile->currentSquareShape = true;
  profile->isDaily = false;
  profile->isContinue = choice == EntryChoice::ContinueSquare;
  if (!profile->isContinue) profile->clearXml();
  nf::Log::write(std::string("GameMain <><> ") + (profile->isContinue ? "continue" : "new") + " square game");
  return stack->SpawnUIScreen("GamePlay", false, 0, true, true) != nullptr;
}

void installGame(nf::World& world, const GameOptions& options) {
  nf::Node* canvas = buildUiRoot(world);

  InputController::Instance();
  StackManager* stack = StackManager::Instance();
  stack->UICanvas = nf::Handle<nf::Node>(canvas);
  PauseResumeHandler::Instance();
#if defined(NF_GAME_HAS_UI_AUDIO)
  Quorvane::Controllers::UIAudioController::Instance();
#endif

  // The profile lives for the whole run, across scene changes. isSudoku is configuration and
  // must be in place before the profile wakes (the tutorial reset reads it).
  UserProfile* profile = UserProfile::Instance();
  if (!profile) {
    nf::Node* holder = world.persistentRoot().createChild("UserProfile");
    holder->setActive(false);
    profile = holder->addComponent<UserProfile>();
    profile->isSudoku = options.groups;
    holder->setActive(true);
  } else {
    profile->isSudoku = options.groups;
  }

  if (!nf::Resources::hasTemplate("MainMenu")) nf::Resources::registerTemplate("MainMenu", buildStopgapMainMenu);
  stack->SpawnUIScreen("MainMenu", false, 0, true, true);
}

}  // namespace ninefold
