// An overlay with a window in it: an image drawn everywhere in its rect except inside the rect
// of its `hole` node (rounded like the hole's own image), so what lies under the hole shows
// through. Used for highlight overlays that point at one part of a screen.
#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace ninefold {

class CutoutMaskUI : public nf::Cloneable<CutoutMaskUI, nf::Image> {
 public:
  using nf::Cloneable<CutoutMaskUI, nf::Image>::Cloneable;
  nf::Handle<nf::Node> hole;  // the window; none draws the plain image
  float holeRadius = -1;      // corner radius in the hole's units; below 0 takes its image's

  // The hole on screen (pixels) and its radius there; false with no live, active hole.
  bool holeOnScreen(nf::Rect& rect, float& radius) const;

  uint64_t contentHash() const override;
  void draw(nf::DrawApi& api, const nf::GraphicContext& ctx) const override;
};

}  // namespace ninefold
