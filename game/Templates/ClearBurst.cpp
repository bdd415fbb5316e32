// One burst of sparks for a cleared cell, seeded by the cell so it repeats.
#include "game/Templates/ClearBurst.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Gameplay/Piece.h"

namespace ninefold {

// Turns the caller's style and the cell's placed colour into a particle template and hangs it on a
// new child of `parent`. A cell without a node gets no burst. The cell's anchored position is
// copied unconverted, so `parent` must share the frame the cell is placed in.
void spawnClearBurst(nf::Node& parent, const Piece& cell, const ClearBurstStyle& style) {
  nf::Node* cellNode = cell.node();
  if (!cellNode) return;
  nf::ParticleTemplate t;
  t.count = style.count;
  t.lifetime = 0.45f;
  t.speedMin = style.speedMin;
  t.speedMax = style.speedMax;
  t.gravity = {0, -900};
  t.sizeMin = style.sizeMin;
  t.sizeMax = 20;
  t.spawnArea = {style.spawnSide, style.spawnSide};
  t.shapes = {style.shape, nf::ParticleShape::Star};
  const nf::Image* img = cell.placedImage();
  const nf::Color c = img ? img->color.withAlpha(1.f) : nf::Color{1, 1, 1, 1};
  t.colors = {c, nf::lerp(c, nf::Color{1, 1, 1, 1}, 0.6f)};
  t.destroyWhenDone = true;
  // Unsigned wrap-around spreads neighbouring ids far apart: id 1 gives 2654435761, id 2 gives
  // 1013904226.
  t.seed = static_cast<uint32_t>(cell.pieceId * 2654435761u);
  nf::Node* fx = parent.createChild("LineBurst");
  fx->sizeDelta = {style.nodeSide, style.nodeSide};
  fx->anchoredPosition = cellNode->anchoredPosition;
  fx->addComponent<nf::ParticleBurst>(t);
}

}  // namespace ninefold
