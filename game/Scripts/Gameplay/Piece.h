// The record of one board cell, carried by the cell's node on both boards: identity, array
// place, markers, and handles to its layers ("img_Placed", "img_Default", the highlighter and the
// line preview), with the four state changes every gameplay path uses (Fill, Drop, Release,
// Clear). The tag on the cell's node and its overlap box are part of the state.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"

namespace nf {
class Image;
class OverlapBox;
class Text;
}  // namespace nf

namespace ninefold {

inline constexpr const char* kPlacedTag = "placed";
inline constexpr const char* kFreeTag = "Untagged";
// Layer names of a cell.
inline constexpr const char* kPlacedLayer = "img_Placed";
inline constexpr const char* kDefaultLayer = "img_Default";
inline constexpr const char* kHoveredLayer = "img_Hovered";          // line preview (hex: also the fit)
inline constexpr const char* kSquareHighlighter = "img_Hovered2";     // square board fit highlight
inline constexpr const char* kHoveringEffectLayer = "img_HoveringEffect";  // hex bomb aim
inline constexpr const char* kCounterText = "bomb";                  // under "img_Placed"
// The placed layer's border width at rest; the empty-out animation runs it down to 1.
inline constexpr float kPlacedRestingBorder = 50.f;

class Piece : public nf::Cloneable<Piece> {
 public:
  int32_t pieceId = 0;
  int32_t rowId = -1;
  int32_t colId = -1;
  int32_t obstacleId = -1;
  int32_t layerObjectId = -1;
  int32_t obstacleCount = 0;
  int32_t grassCounts = 0;       // colour index 1..9 of the square it holds, 0 when none is known
  int32_t adjunctsGroupId = -1;  // 3 x 3 group with isSudoku, else -1
  int32_t placedBlockId = -1;    // 1 while a square is placed (also while clearing), -1 when free
  bool isVisible = true;
  bool isCollected = false;
  int32_t obstacleType = -1;
  std::string border;
  nf::Handle<nf::Node> pieceObject;
  nf::Handle<nf::Node> highlighterImage;
  nf::Handle<nf::Node> PlacedObject;
  nf::Handle<nf::Node> DefaultObject;
  nf::Handle<nf::Node> ObstacleObject;
  nf::Handle<nf::Node> ObstacleCountObj;
  nf::Vec2 originalPosition{0, 0};
  nf::Sprite colliderSprite;

  // Binds the layer handles to the children of this node: "img_Placed", "img_Default" and the
  // highlighter child of that name ("img_Hovered2" on the square board, "img_Hovered" on hex).
  void bindLayers(const char* highlighterName);

  // ---- State changes ----
  // Fill: placed layer shown, overlap box off, tag "placed", placedBlockId 1.
  void Fill();
  // Drop: as Fill, and the highlighter hidden. A square dropped on a cell whose previous square
  // is still animating out stops that animation first, so the new square stays visible.
  void Drop();
  // Release (first step of a clear): tag "Untagged", overlap box on.
  void Release();
  // Clear (second step): obstacle and line preview hidden, obstacleId and placedBlockId -1, and
  // the placed layer hidden when `hidePlacedNow` (the square board animates it out instead).
  void Clear(bool hidePlacedNow);

  // ---- What the state is made of ----
  bool isPlacedTag() const;  // the cell's node is tagged "placed"
  void setTag(const char* tag);
  bool overlapOn() const;
  void setOverlapOn(bool on);  // the cell's own nf::OverlapBox
  nf::OverlapBox* overlapBox() const;

  // ---- Layers ----
  nf::Node* layer(const char* childName) const;  // a direct child of the cell's node
  nf::Image* placedImage() const;
  void showLayer(const char* childName, bool show);
  void showHighlighter(bool show);
  // Paints the placed layer in palette colour 1..9 (always opaque: a square on the board is
  // never greyed), records it in `grassCounts` and gives the tile its colour-blind symbol.
  // False, and nothing changes, for any other index.
  bool paintPlaced(int colorIndex);

  // ---- Daily counter: the "bomb" text under the placed layer ----
  bool counterShown() const;
  int counterValue() const;  // its decimal text, 0 when hidden or unreadable
  void showCounter(int value);
  void hideCounter();
};

// Cells held by a board or a session: handles resolve to null once a cell node is destroyed.
using PieceList = std::vector<nf::Handle<Piece>>;
// Removes handles whose cell is gone (or going: its node is pending destruction).
void dropDeadCells(PieceList& list);

}  // namespace ninefold
