// The sparks a cleared cell throws off, in its own colour; each board gives its own proportions.
#pragma once
#include "engine/ui/ParticleBurst.h"

namespace nf {
class Node;
}

namespace ninefold {

class Piece;

struct ClearBurstStyle {
  int count;
  float speedMin, speedMax;
  float sizeMin;
  float spawnSide;  // the square area the sparks start from
  float nodeSide;   // the burst node's size
  nf::ParticleShape shape;  // thrown together with stars
};

// A one-off burst under `parent` at `cell`'s place, gone when its sparks are.
void spawnClearBurst(nf::Node& parent, const Piece& cell, const ClearBurstStyle& style);

}  // namespace ninefold
