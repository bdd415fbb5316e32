// The harness commands that need the game itself: `game` (the running session as one line of
// JSON), `place` (a tray block dragged onto a board cell through the pointer, as a finger
// would) and `bomb` (the release on a cell that fires an armed bomb). Compiled only into
// builds that have the game.
#pragma once

namespace nf {

class Harness;

void addGameCommands(Harness& h);

}  // namespace nf
