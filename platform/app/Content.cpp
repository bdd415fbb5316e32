// What the app shows: the game when the build has one, else the UI widget demo screen.
#include <cstdlib>
#include <cstring>

#include "engine/ui/DemoScreen.h"
#include "platform/app/App.h"

#if defined(NF_HAVE_GAME_MAIN)
#include "game/Controllers/StackManager.h"
#include "game/GameMain.h"
#endif

namespace nf {

#if defined(NF_HAVE_GAME_MAIN)
namespace {
// Puts the game into the app and tells the shells what only the game knows: the screen on top
// of the stack (clicks and node queries look there) and the names on the stack.
void installGame(App& app) {
  ninefold::GameOptions options;
  options.groups = app.options().groups;
  ninefold::installGame(app.world(), options);
  using Quorvane::Controllers::StackManager;
  app.hooks.topScreen = []() -> Node* {
    StackManager* s = StackManager::hasInstance() ? StackManager::Instance() : nullptr;
    return s ? s->PeekScreen() : nullptr;
  };
  app.hooks.screenStack = [] {
    StackManager* s = StackManager::hasInstance() ? StackManager::Instance() : nullptr;
    return s ? s->StackNames() : std::vector<std::string>{};
  };
}
}  // namespace
#endif

bool hasGame() {
#if defined(NF_HAVE_GAME_MAIN)
  return true;
#else
  return false;
#endif
}

void installContent(App& app) {
  // What the game writes while it starts is one commit, as a frame's writes are.
  CommitScope commit(&app.journal());
  const char* demo = std::getenv("NF_SHOW_DEMO");
  bool showDemo = demo && std::strcmp(demo, "1") == 0;
#if defined(NF_HAVE_GAME_MAIN)
  if (!showDemo) {
    installGame(app);
    return;
  }
#endif
  (void)showDemo;
  ui::buildDemoScreen(app.uiRoot());
}

}  // namespace nf
