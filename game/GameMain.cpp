// The game's entry: the long-lived framework services, the profile, and the launch scene, which
// loads "MainScene" with the main menu.
#include "game/GameMain.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/Controllers/Ads/GameServices.h"
#include "game/Controllers/InputController.h"
#include "game/Controllers/PauseResumeHandler.h"
#include "game/Controllers/StackManager.h"
#include "game/Controllers/UIAudioController.h"
#include "game/Localization/GameLocalization.h"
#include "game/Rules/ProgressTemplate.h"
#include "game/Scripts/LoadingScene.h"
#include "game/Scripts/UserProfile.h"

namespace ninefold {
namespace {
// The cleared progress document ships as the resource text "template".
struct RegisterProgressTemplate {
  RegisterProgressTemplate() { nf::Resources::registerText(kProgressTemplateName, std::string(progressTemplateText())); }
};
const RegisterProgressTemplate kProgressTemplateRegistered;
}  // namespace

using Quorvane::Controllers::InputController;
using Quorvane::Controllers::PauseResumeHandler;
using Quorvane::Controllers::StackManager;

void installGame(nf::World& world, const GameOptions& options) {
  // Before any screen is built, so that the first texts are already in the player's language.
  installLocalization();
  InputController::Instance();
  StackManager::Instance();
  PauseResumeHandler::Instance();
  Quorvane::Controllers::UIAudioController::Instance();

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

  // Ads, consent, remote configuration, analytics, the session counter and the store prompts:
  // up before the launch scene wakes, since it decides on the app-open ad.
  installGameServices(world);

  // The launch scene shows the loading screen and then loads "MainScene" with the main menu.
  nf::SceneManager::loadNow(world, kLaunchSceneName);
}

}  // namespace ninefold
