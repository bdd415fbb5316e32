// The colour-blind aid: while the preference "ColorBlindPatterns" is 1, every coloured square
// (board, tray, held block) carries a small symbol that differs for each of the nine colours.
// A tile opts in with setColorBlindSymbol(tile, colourIndex); it then follows the switch.
#pragma once
#include <memory>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace ninefold {

struct ColorBlindPatterns {
  static constexpr const char* kKey = "ColorBlindPatterns";
  // Raised with the new value whenever the switch changes.
  static inline nf::Signal<bool> OnColorBlindPatternsChanged;
  static bool enabled();
  static void setEnabled(bool on);
};

// The symbol of colour index 1..9 as a node "ColorSymbol" filling `side` units (null for any
// other index): dot, ring, square, diamond, hexagon, plus, cross, star, heart.
std::unique_ptr<nf::Node> buildColorBlindSymbol(int colorIndex, float side);

// Keeps a tile's symbol child in step with its colour and with the switch.
class ColorBlindSymbol : public nf::Component {
 public:
  int colorIndex = 0;
  void refresh();
  void OnEnable() override;
  void OnDisable() override;

 private:
  nf::ScopedConnection conn_;
};

// Gives `tile` (an image node of a coloured square) the symbol of `colorIndex` (0: none), shown
// while the aid is on. Cheap to call on every repaint.
void setColorBlindSymbol(nf::Node* tile, int colorIndex);

}  // namespace ninefold
