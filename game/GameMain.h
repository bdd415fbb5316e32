// The game's entry: what a shell calls once, after it has set up the world, the storage and
// the services, to put the game into that world.
#pragma once

namespace nf {
class World;
}

namespace ninefold {

struct GameOptions {
  // The configuration in which 3 x 3 groups count as lines (the profile's `isSudoku`).
  bool groups = false;
};

// Builds the framework services and the profile, then opens the launch scene (the loading
// screen), which loads "MainScene" with the main menu.
void installGame(nf::World& world, const GameOptions& options);

}  // namespace ninefold

// Bridge for the shells' current hook (compiled only by the app's content file, which defines
// NF_HAVE_GAME_MAIN); to be dropped once the shells call installGame themselves.
#if defined(NF_HAVE_GAME_MAIN)
#include "engine/store/Storage.h"
#include "game/Controllers/StackManager.h"
#include "platform/app/App.h"
inline void ninefoldInstall(nf::App& app) {
  nf::Storage& storage = nf::Storage::current();
  if (!storage.prefs) storage.prefs = &app.prefs();
  if (!storage.data) storage.data = &app.dataFolder();
  ninefold::GameOptions options;
  options.groups = app.options().groups;
  ninefold::installGame(app.world(), options);
  using Quorvane::Controllers::StackManager;
  app.hooks.topScreen = []() -> nf::Node* {
    StackManager* s = StackManager::hasInstance() ? StackManager::Instance() : nullptr;
    return s ? s->PeekScreen() : nullptr;
  };
  app.hooks.screenStack = [] {
    StackManager* s = StackManager::hasInstance() ? StackManager::Instance() : nullptr;
    return s ? s->StackNames() : std::vector<std::string>{};
  };
}
#endif
