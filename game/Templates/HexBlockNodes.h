// Block nodes of the hex board, built from the hex block set (HexBlockTemplates.h): one node per
// block with its `PieceManager`, one unit hex child per shape offset, each with an "img_block"
// hexagon drawn like a placed cell. These are `HexaGridManager.hexBlocks` (templates
// "HexBlock_0" .. "HexBlock_14").
#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace ninefold {

// A unit hex spans one board cell, so a held block at the board's scale lies on the cells.
inline constexpr float kUnitHexPitch = 88.f;

// "HexBlock_<i>".
std::string hexBlockTemplateName(int templateIndex);
int hexBlockTemplateCount();
// The node of template `templateIndex` (anything out of range gives null): named with the
// template's name (it contains "Group"), 500 x 500, a PieceManager with pieceId and
// piceseDetails (row, column offsets), unit hexes "Hex_<k>" laid out on the board's lattice
// around the node's pivot so the shape is centred, each holding "img_block". Painted with
// `color` (default: palette c3).
std::unique_ptr<nf::Node> buildHexBlockNode(int templateIndex);
std::unique_ptr<nf::Node> buildHexBlockNode(int templateIndex, nf::Color color);

}  // namespace ninefold
