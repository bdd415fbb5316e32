// The nine symbols and the component that shows them on a tile.
#include "game/Templates/ColorBlindSymbols.h"

#include <algorithm>

#include "engine/scene/Layout.h"
#include "engine/ui/Image.h"
#include "game/Hooks/AppServices.h"

namespace ninefold {

// Keeps each tile's symbol in line with two inputs: the tile's colour index and the stored
// preference. Setting a colour or flipping the switch both end in refresh(), which compares the
// wanted symbol with the child already there and builds, replaces or removes it.
bool ColorBlindPatterns::enabled() { return prefInt(kKey, 0) == 1; }

void ColorBlindPatterns::setEnabled(bool on) {
  // Stored before the signal is raised, because listeners ignore the signal's argument and read
  // the preference again through enabled().
  setPrefInt(kKey, on ? 1 : 0);
  OnColorBlindPatternsChanged.raise(on);
}

namespace {
constexpr const char* kSymbolName = "ColorSymbol";
// Dark and translucent: readable on all nine colours without fighting them.
const nf::Color kInk{0.05f, 0.06f, 0.12f, 0.55f};
}  // namespace

std::unique_ptr<nf::Node> buildColorBlindSymbol(int colorIndex, float side) {
  if (colorIndex < 1 || colorIndex > 9) return nullptr;
  auto n = std::make_unique<nf::Node>(kSymbolName);
  const float s = side * 0.46f;
  n->sizeDelta = {s, s};
  nf::Sprite sprite;
  float borderWidth = 0;
  switch (colorIndex) {
    case 1: sprite = nf::Sprite::circle(); n->sizeDelta = {s * 0.6f, s * 0.6f}; break;
    case 2: sprite = nf::Sprite::circle(); borderWidth = s * 0.16f; break;
    case 3: sprite = nf::Sprite::rounded(s * 0.08f); n->sizeDelta = {s * 0.8f, s * 0.8f}; break;
    // For a side of 92, s is 42.32 and this square about 29.6, which turned by 45 degrees spans
    // about 41.9 corner to corner, still within s.
    case 4: sprite = nf::Sprite::rect(); n->sizeDelta = {s * 0.7f, s * 0.7f}; n->rotationZ = 45; break;
    case 5: sprite = nf::Sprite::hexagon(); break;
    case 6: sprite = nf::Sprite::iconNamed("plus"); break;
    case 7: sprite = nf::Sprite::iconNamed("close"); break;
    case 8: sprite = nf::Sprite::iconNamed("star"); break;
    default: sprite = nf::Sprite::iconNamed("heart"); break;
  }
  auto* img = n->addComponent<nf::Image>(kInk, sprite);
  img->borderWidth = borderWidth;
  img->preserveAspect = true;
  img->raycastTarget = false;
  return n;
}

void ColorBlindSymbol::OnEnable() {
  conn_ = ColorBlindPatterns::OnColorBlindPatternsChanged.connect([this](bool) { refresh(); });
  // The switch may have flipped while the tile was disabled and disconnected, so catch up now.
  refresh();
}

void ColorBlindSymbol::OnDisable() { conn_.disconnect(); }

void ColorBlindSymbol::refresh() {
  nf::Node* tile = node();
  nf::Node* old = tile->findChild(kSymbolName);
  const bool want = colorIndex >= 1 && colorIndex <= 9 && ColorBlindPatterns::enabled();
  // The tag records the index the symbol was built for, so a change from 3 to 5 replaces it and an
  // unchanged index keeps it.
  if (old && (!want || old->tag() != std::to_string(colorIndex))) {
    old->destroy();
    // Renamed so that a lookup by kSymbolName cannot pick up the node being destroyed.
    old->setName("ColorSymbol (old)");
    old = nullptr;
  }
  if (!want || old) return;
  const nf::Vec2 size = nf::layout::rectSize(*tile);
  auto sym = buildColorBlindSymbol(colorIndex, std::min(size.x, size.y));
  sym->setTag(std::to_string(colorIndex));
  tile->addChild(std::move(sym));
}

void setColorBlindSymbol(nf::Node* tile, int colorIndex) {
  if (!tile) return;
  auto* c = tile->getComponent<ColorBlindSymbol>();
  if (!c) {
    // A tile that never had a colour has no symbol to remove, so it gets no component.
    if (colorIndex == 0) return;
    c = tile->addComponent<ColorBlindSymbol>();
  }
  if (c->colorIndex == colorIndex) return;
  c->colorIndex = colorIndex;
  c->refresh();
}

}  // namespace ninefold
