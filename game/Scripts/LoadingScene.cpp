// The launch scene: its scene builder, the app-open decision and the timed load of "MainScene".
#include "game/Scripts/LoadingScene.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"
#include "engine/tween/Tween.h"
#include "game/Hooks/RemoteValues.h"
#include "game/Templates/LoadingScreen.h"
#include "game/Templates/UiRoot.h"

namespace ninefold {

bool LoadingScene::opensAdAt(int a) { return a == 2 || a == 4 || (a + 1 >= 6 && (a + 1) % 2 == 1); }

bool LoadingScene::isInternetAvailable() {
  nf::Network* n = nf::Services::current().network;
  return n && n->reachable();
}

void LoadingScene::Awake() {
  if (!claimInstance()) return;
  nf::Handle<LoadingScene> self(this);
  appOpenOverHook_.claim(AppServices::AppOpenAdOver, [self] {
    if (LoadingScene* l = self.get()) l->LoadMainSceneFromAppOpen();
  });
  if (!isInternetAvailable() || prefInt(RemotePrefs::app_open_ads.key, RemotePrefs::app_open_ads.defaultValue) != 1) return;
  const int a = prefInt("open_ads_occurence", 0);
  setPrefInt("open_ads_occurence", a + 1);
  isOpenAds = opensAdAt(a);
  if (!isOpenAds) return;
  if (!AppServices::LoadAppOpenAd || !AppServices::LoadAppOpenAd()) {
    // Nobody can show it: the launch goes on as after an ad that failed to load.
    nf::Log::write("Ads <><> App open ad not available");
    isOpenAds = false;
    isAfterOpenAds = true;
  }
}

void LoadingScene::Start() {
  LogLoadingEvent("LoadingScene");
  setPrefInt("FromLoading", 0);
  if (!isOpenAds) restartLoading();
  if (nf::World* w = world()) nf::Tweens::of(*w).setCapacity(500, 50);
}

void LoadingScene::LoadMainSceneFromAppOpen() {
  isOpenAds = false;
  isAfterOpenAds = true;
  restartLoading();
}

void LoadingScene::restartLoading() {
  stopRoutine(loading_);
  if (node() && node()->activeInHierarchy()) loading_ = startRoutine(LoadMainScreen());
}

nf::Routine LoadingScene::LoadMainScreen() {
  co_await nf::Wait::seconds(isAfterOpenAds ? kWaitAfterAd : kWait);
  LogLoadingEvent("MainScene");
  if (!nf::SceneManager::loadAsync(*world(), kMainSceneName)) co_return;
  // The load replaces this scene (and ends this routine with it) at the end of a frame.
  while (nf::SceneManager::isLoading()) co_await nf::Wait::nextFrame();
}

void LoadingScene::LogLoadingEvent(const std::string& mEvent) {
  nf::Log::write("Ads <><> App open " + mEvent);
  AppServices::analyticsEvent(mEvent);
}

namespace {

// The launch scene: the UI root with the loading screen (title and spinner) whose root carries
// the LoadingScene controller.
void buildLaunchScene(nf::World& world, nf::Node&) {
  nf::Node* canvas = buildUiRoot(world);
  nf::Resources::instantiate(kLoadingScreenTemplate, *canvas);
}

struct LaunchSceneRegistrar {
  LaunchSceneRegistrar() { nf::SceneManager::registerScene(kLaunchSceneName, buildLaunchScene); }
} launchSceneRegistrar;

}  // namespace
}  // namespace ninefold
