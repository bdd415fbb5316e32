// Offered block helpers: which children are unit squares, and the paint the session puts on
// their "img_block" images.
#include "game/Scripts/Gameplay/PieceManager.h"

#include "engine/ui/Image.h"
#include "game/Templates/ColorBlindSymbols.h"
#include "game/Templates/Palette.h"

namespace ninefold {
namespace {

// Finds the images that make up an offered block and colours them. unitSquares filters the block's
// direct children by name, blockImages searches each of those at every depth, and both paint and
// setAlpha rewrite whatever it returns. The list is gathered anew on each call, so changes to the
// child nodes are picked up.
bool isUnitSquare(const nf::Node& child) {
  const std::string& n = child.name();
  return n.find("Shadow") == std::string::npos && n.find("MovingContent") == std::string::npos;
}

void collectBlockImages(nf::Node& n, std::vector<nf::Node*>& out) {
  if (n.name().find("img_block") != std::string::npos && n.getComponent<nf::Image>()) out.push_back(&n);
  for (const auto& c : n.children()) collectBlockImages(*c, out);
}

}  // namespace

int PieceManager::colorIndex() const { return colorIndexFromCode(colorCode); }

std::vector<nf::Node*> PieceManager::unitSquares() const {
  std::vector<nf::Node*> out;
  if (const nf::Node* n = node()) {
    for (const auto& c : n->children()) {
      if (isUnitSquare(*c)) out.push_back(c.get());
    }
  }
  return out;
}

std::vector<nf::Node*> PieceManager::blockImages() const {
  std::vector<nf::Node*> out;
  for (nf::Node* square : unitSquares()) collectBlockImages(*square, out);
  return out;
}

bool PieceManager::paintWithCode(int code) {
  const std::optional<Rgba8> c = paletteColorOfCode(code);
  if (!c) return false;
  // Must be set before paint, which reads the code back through colorIndex to choose the symbol;
  // the other way round, tiles would get the previous colour's symbol.
  colorCode = code;
  paint(c->color());
  return true;
}

void PieceManager::paint(nf::Color c) {
  const int index = colorIndex();
  for (nf::Node* n : blockImages()) {
    n->getComponent<nf::Image>()->color = c.withAlpha(1.f);
    setColorBlindSymbol(n, index);
  }
}

void PieceManager::setAlpha(float alpha) {
  for (nf::Node* n : blockImages()) n->getComponent<nf::Image>()->color.a = alpha;
}

nf::Color PieceManager::displayColor() const {
  // The recorded code wins over the drawn colour; the first image is read only for a block without
  // a palette code, and its alpha is forced to 1 in case setAlpha greyed it.
  if (const std::optional<Rgba8> c = paletteColorOfCode(colorCode)) return c->color();
  const std::vector<nf::Node*> images = blockImages();
  return images.empty() ? nf::Color{1, 1, 1, 1} : images.front()->getComponent<nf::Image>()->color.withAlpha(1.f);
}

}  // namespace ninefold
