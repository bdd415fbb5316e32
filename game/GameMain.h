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
