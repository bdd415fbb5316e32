// What the app shows: the game when the build has one, else the UI widget demo screen.
#include <cstdlib>
#include <cstring>

#include "engine/ui/DemoScreen.h"
#include "platform/app/App.h"

#if defined(NF_HAVE_GAME_MAIN)
#include "game/GameMain.h"
#endif

namespace nf {

bool hasGame() {
#if defined(NF_HAVE_GAME_MAIN)
  return true;
#else
  return false;
#endif
}

void installContent(App& app) {
  const char* demo = std::getenv("NF_SHOW_DEMO");
  bool showDemo = demo && std::strcmp(demo, "1") == 0;
#if defined(NF_HAVE_GAME_MAIN)
  if (!showDemo) {
    ninefoldInstall(app);
    return;
  }
#endif
  (void)showDemo;
  ui::buildDemoScreen(app.uiRoot());
}

}  // namespace nf
