// The record of one block offered in the tray: its template, slot, shape (`piceseDetails`) and
// colour code, with the look changes the session makes on it (paint, grey out when it fits
// nowhere). Its unit squares are its child nodes other than "Shadow" / "MovingContent"; each
// holds an "img_block" image and may hold an "img_Border".
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/Scripts/Gameplay/PieceAlignment.h"
#include "game/Scripts/Gameplay/PieceType.h"

namespace ninefold {

class PieceManager : public nf::Cloneable<PieceManager> {
 public:
  PieceType thisPieceType = PieceType::Easy;
  std::vector<PieceAlignment> piceseDetails;
  int32_t pieceId = 0;  // index into the session's block templates
  float scaleFactor = 0.5f;
  float yPos = 0;
  float additionalOffset = 0;  // extra lift while held
  int32_t blockSpriteId = -1;
  int32_t placePos = -1;  // tray slot 0..2
  // The colour code 101..109 the block was painted with, 0 when it keeps its template colour
  // (the uncoloured variant, or a restored entry without a code). The colour index of the cells
  // it fills comes from here, never from the drawn colour: a greyed-out block (alpha 0.3) still
  // knows its colour.
  int32_t colorCode = 0;

  // 1..9 from `colorCode`, 0 when it has none.
  int colorIndex() const;

  // The unit square nodes, in child order.
  std::vector<nf::Node*> unitSquares() const;
  // Every image node below the unit squares whose name contains "img_block".
  std::vector<nf::Node*> blockImages() const;

  // Paints every "img_block" with palette colour `code` (101..109) at alpha 1 and records the
  // code; any other code changes nothing. Returns whether it painted.
  bool paintWithCode(int code);
  // Paints every "img_block" with one colour (the uncoloured variant's fitting blue).
  void paint(nf::Color c);
  // Sets the alpha of every "img_block", keeping its red, green and blue (0.3 greys it out).
  void setAlpha(float alpha);
  // The colour of its first square image (for tints such as the line preview).
  nf::Color displayColor() const;
};

}  // namespace ninefold
