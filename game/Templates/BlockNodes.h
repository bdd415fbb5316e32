// Block nodes of the square board, built from the block templates (BlockTemplates.h): one node
// per block with its `PieceManager`, one unit square child per shape offset, each with an
// "img_block" tile drawn like a placed square. These are the session's `currentBlocks` on the
// square board (templates "SquareBlock_0" .. "SquareBlock_43").
#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace ninefold {

// A unit square spans one board cell, so a held block at the board's scale lies on the cells.
inline constexpr float kUnitSquarePitch = 100.f;
// The tile inside a unit square (the rest is the gap between neighbours).
inline constexpr float kUnitSquareTile = 90.f;
// The offered block's node size (the session also sets it).
inline constexpr float kBlockNodeSize = 500.f;

// "SquareBlock_<i>".
std::string squareBlockTemplateName(int templateIndex);
// The node of template `templateIndex` (0..43; anything else gives null): named with the
// template's name (it contains "SquareGroup"), 500 x 500, a PieceManager with pieceId and
// piceseDetails, unit squares "Square_<k>" (100 x 100, laid out around the node's pivot so
// the shape is centred) each holding "img_block". Painted with `color` (default: palette c3).
std::unique_ptr<nf::Node> buildSquareBlockNode(int templateIndex);
std::unique_ptr<nf::Node> buildSquareBlockNode(int templateIndex, nf::Color color);

// The scale at which the largest shape (5 squares) spans `slotPitch` tray units less
// `margin`: the tray's blocks all share it, so equal squares look equal (0.35 for the
// tray's 200-unit slots with a 25-unit margin).
constexpr float trayBlockScale(float slotPitch = 200.f, float margin = 25.f) {
  return (slotPitch - margin) / (5.f * kUnitSquarePitch);
}

}  // namespace ninefold
