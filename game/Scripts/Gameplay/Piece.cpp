// Cell state changes and layer access. The tag and the overlap box live on the cell's own node,
// so every path that changes occupancy goes through here and the two never drift apart.
#include "game/Scripts/Gameplay/Piece.h"

#include <algorithm>

#include "engine/overlap/OverlapBox.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Rules/SquareBoard.h"
#include "game/Templates/ColorBlindSymbols.h"
#include "game/Templates/Palette.h"

namespace ninefold {

// Switches one board cell between free and occupied, keeping its tag, overlap box and visible
// layers in step. bindLayers comes first: the painting, landing and counter code reaches the
// placed layer through the handle it stores, so without it nothing is drawn there. A square
// arrives through Fill or Drop and leaves in two steps, Release and then Clear. Between those
// steps the cell already carries the free tag while placedBlockId is still 1.
void Piece::bindLayers(const char* highlighterName) {
  nf::Node* n = node();
  if (!n) return;
  pieceObject = n;
  PlacedObject = n->findChild(kPlacedLayer);
  DefaultObject = n->findChild(kDefaultLayer);
  highlighterImage = n->findChild(highlighterName);
}

nf::Node* Piece::layer(const char* childName) const {
  // Falls back to the component's own node, so lookups work even before bindLayers has set
  // pieceObject.
  nf::Node* root = pieceObject.get() ? pieceObject.get() : node();
  return root ? root->findChild(childName) : nullptr;
}

nf::Image* Piece::placedImage() const {
  nf::Node* placed = PlacedObject.get();
  return placed ? placed->getComponent<nf::Image>() : nullptr;
}

void Piece::showLayer(const char* childName, bool show) {
  if (nf::Node* l = layer(childName)) l->setActive(show);
}

void Piece::showHighlighter(bool show) {
  if (nf::Node* h = highlighterImage.get()) h->setActive(show);
}

bool Piece::paintPlaced(int colorIndex) {
  const std::optional<Rgba8> c = paletteColor(colorIndex);
  if (!c) return false;
  if (nf::Image* img = placedImage()) img->color = c->color().withAlpha(1.f);
  grassCounts = colorIndex;
  setColorBlindSymbol(PlacedObject.get(), colorIndex);
  return true;
}

bool Piece::isPlacedTag() const {
  const nf::Node* root = pieceObject.get() ? pieceObject.get() : node();
  return root && root->compareTag(kPlacedTag);
}

void Piece::setTag(const char* tag) {
  if (nf::Node* root = pieceObject.get() ? pieceObject.get() : node()) root->setTag(tag);
}

nf::OverlapBox* Piece::overlapBox() const {
  const nf::Node* root = pieceObject.get() ? pieceObject.get() : node();
  return root ? root->getComponent<nf::OverlapBox>() : nullptr;
}

bool Piece::overlapOn() const {
  const nf::OverlapBox* box = overlapBox();
  return box && box->boxEnabled();
}

void Piece::setOverlapOn(bool on) {
  if (nf::OverlapBox* box = overlapBox()) box->setBoxEnabled(on);
}

namespace {

// An empty-out animation still running on the placed layer would hide a square that has just
// landed; stop it and put the layer back at rest.
void restorePlacedLayer(Piece& p) {
  nf::Node* placed = p.PlacedObject.get();
  if (!placed) return;
  nf::Tween::killTweensOf(placed);
  if (nf::Image* img = p.placedImage()) {
    // The image is a tween target of its own, apart from its node. Both are stopped before the
    // resting values are written, since a tween still running could overwrite them.
    nf::Tween::killTweensOf(nf::Handle<nf::Tracked>(img));
    img->borderWidth = kPlacedRestingBorder;
    // Only alpha is reset: the red, green and blue that paintPlaced may have set before the drop
    // stay.
    img->color.a = 1.f;
  }
  placed->localScale = {1, 1, 1};
  placed->setActive(true);
}

}  // namespace

// Unlike Drop, leaves the highlighter and a shown counter as they are.
void Piece::Fill() {
  restorePlacedLayer(*this);
  setOverlapOn(false);
  setTag(kPlacedTag);
  placedBlockId = 1;
}

void Piece::Drop() {
  restorePlacedLayer(*this);
  // A square landing on a counter cell still clearing replaces it.
  hideCounter();
  setOverlapOn(false);
  setTag(kPlacedTag);
  showHighlighter(false);
  placedBlockId = 1;
}

void Piece::Release() {
  setTag(kFreeTag);
  setOverlapOn(true);
}

// Leaves the tag and overlap box to Release, which must run first. It does not check for a newer
// square: after another Drop on the same cell it would still set placedBlockId to -1, so the
// caller has to rule that out.
void Piece::Clear(bool hidePlacedNow) {
  if (nf::Node* o = ObstacleObject.get()) o->setActive(false);
  showLayer(kHoveredLayer, false);
  obstacleId = -1;
  placedBlockId = -1;
  if (hidePlacedNow) {
    if (nf::Node* placed = PlacedObject.get()) placed->setActive(false);
  }
}

namespace {
nf::Node* counterNode(const Piece& p) {
  nf::Node* placed = p.PlacedObject.get();
  return placed ? placed->findChild(kCounterText) : nullptr;
}
}  // namespace

bool Piece::counterShown() const {
  const nf::Node* c = counterNode(*this);
  return c && c->activeSelf();
}

int Piece::counterValue() const {
  const nf::Node* c = counterNode(*this);
  if (!c || !c->activeSelf()) return 0;
  const nf::Text* t = c->getComponent<nf::Text>();
  // Text "7" gives 7 and text that does not parse gives 0, so telling a real 0 from no counter
  // takes counterShown.
  return t ? rules::parseInt32(t->text).value_or(0) : 0;
}

void Piece::showCounter(int value) {
  nf::Node* c = counterNode(*this);
  if (!c) return;
  if (nf::Text* t = c->getComponent<nf::Text>()) t->setText(std::to_string(value));
  c->setActive(true);
}

void Piece::hideCounter() {
  if (nf::Node* c = counterNode(*this)) c->setActive(false);
}

void dropDeadCells(PieceList& list) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const nf::Handle<Piece>& h) {
                              const Piece* p = h.get();
                              // A handle can still resolve while its node waits for destruction,
                              // so a null test alone would keep such cells. Survivors keep their
                              // order.
                              return !p || !p->node() || p->node()->destroyPending();
                            }),
             list.end());
}

}  // namespace ninefold
