// The place where commands beyond the harness's own are added to every harness: the game's
// (game, place, bomb) and the controls of the simulated outside services (ads, remote,
// consent, store, events). Each group goes in a file of its own beside this one, with its
// add function called from here; code compiled only with the game checks NF_HAVE_GAME_MAIN.
#include "platform/headless/Harness.h"

#if defined(NF_HAVE_GAME_MAIN)
#include "platform/headless/GameCommands.h"
#endif

namespace nf {

void addServiceCommands(Harness& h);  // ServiceCommands.cpp

void addExtraCommands([[maybe_unused]] Harness& h) {
  addServiceCommands(h);
#if defined(NF_HAVE_GAME_MAIN)
  addGameCommands(h);
#endif
}

}  // namespace nf
