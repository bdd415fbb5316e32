// The controller of one game on the game screen: board choice and sizing, score, best score,
// the level-up meter, offers and the move check, drag and drop, and the game-over sequence.
#pragma once
#include "engine/scene/Singleton.h"

namespace ninefold {

class GamePlay : public nf::SingleInstance<GamePlay> {
 public:
  bool isHomeButtonPressed = false;
  bool isHelpAvailable = false;
  bool isLevelCompleted = false;
  bool playAgain = false;
};

}  // namespace ninefold
