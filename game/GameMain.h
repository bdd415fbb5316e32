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

class UserProfile;

// Which game the app opens while there is no main menu: a new square game while the tutorial
// is unfinished, else the saved square game when "GameStatus" is 1, else a new one.
enum class EntryChoice { NewSquare, ContinueSquare };
EntryChoice chooseEntryGame(const UserProfile& profile);
// Puts that choice into the profile's next-game options (a new game also clears the saved
// normal board) and opens "GamePlay" through the stack. False when it could not be opened.
bool startNextSquareGame();

// Builds the UI root, the framework services and the profile, then opens the first screen.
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
