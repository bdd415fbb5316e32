// What the app shows: the game when the build has one, else the UI demo screen.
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
#if defined(NF_HAVE_GAME_MAIN)
  ninefoldInstall(app);
#else
  app.uiRoot().createChild("Demo");
#endif
}

}  // namespace nf
