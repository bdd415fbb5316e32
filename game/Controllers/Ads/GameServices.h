// Puts the game's long-lived service components into a world: the ad controller with its
// consent companion and the three listeners, the app-open ad, the remote configuration
// handler, the launch session counter and the update check. They live under the persistent
// root, so they survive the change from the launch scene to "MainScene".
#pragma once

namespace nf {
class World;
}

namespace ninefold {

class AdsController;

// Safe to call more than once: components that exist already are kept.
void installGameServices(nf::World& world);

}  // namespace ninefold
