// The service components' holders and their wiring.
#include "game/Controllers/Ads/GameServices.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/Controllers/Ads/AdsConsentController.h"
#include "game/Controllers/Ads/AdsController.h"
#include "game/Controllers/Ads/AppOpenAd.h"
#include "game/Controllers/Ads/BannerAdListener.h"
#include "game/Controllers/Ads/InterstitalAdListener.h"
#include "game/Controllers/Ads/RewardedAdListener.h"
#include "game/Controllers/LaunchSessionCounter.h"
#include "game/Controllers/PauseResumeHandler.h"
#include "game/Controllers/RemoteConfigHandler.h"
#include "game/Controllers/UpdateGame.h"

namespace ninefold {

// Builds the service components under the world's persistent root and wires the ads controller to
// its consent companion. The first six are each guarded by an instance check, so a repeated call
// adds only what is absent. The ads controller comes before the three listeners and the app-open
// ad, and it shares its node with the consent controller.
void installGameServices(nf::World& world) {
  nf::Node& root = world.persistentRoot();
  // The remote handler first: the listeners read its values as soon as the network answers.
  if (!RemoteConfigHandler::Instance()) root.createChild("RemoteConfigHandler")->addComponent<RemoteConfigHandler>();
  // The consent companion is attached only to a controller created here; one that exists already
  // keeps the wiring it has.
  if (!AdsController::Instance()) {
    nf::Node* n = root.createChild("AdsController");
    // Wired up inactive so that the controller wakes knowing its companion.
    n->setActive(false);
    AdsController* c = n->addComponent<AdsController>();
    c->_consentController = nf::Handle<AdsConsentController>(n->addComponent<AdsConsentController>());
    n->setActive(true);
  }
  if (!BannerAdListener::Instance()) root.createChild("BannerAdListener")->addComponent<BannerAdListener>();
  if (!InterstitalAdListener::Instance())
    root.createChild("InterstitalAdListener")->addComponent<InterstitalAdListener>();
  if (!RewardedAdListener::Instance()) root.createChild("RewardedAdListener")->addComponent<RewardedAdListener>();
  if (!AppOpenAd::Instance()) root.createChild("AppOpenAd")->addComponent<AppOpenAd>();
  // The returned instances are dropped: these calls are made only so that the three singletons
  // exist from here on.
  Quorvane::Controllers::PauseResumeHandler::Instance();
  Quorvane::Controllers::LaunchSessionCounter::Instance();
  Quorvane::Controllers::UpdateGame::Instance();
}

}  // namespace ninefold
