// The contact reporter on each unit square of a held block: tells the session when the
// square's overlap box starts or stops touching another box, so that the session can keep its
// list of the cells under the block and look for a fit at the end of the frame.
#pragma once
#include "engine/overlap/OverlapBox.h"
#include "engine/scene/Component.h"

namespace ninefold {

class ColliderHandler : public nf::Cloneable<ColliderHandler>, public nf::OverlapHandler {
 public:
  void OnOverlapEnter(nf::Node* other) override;
  void OnOverlapExit(nf::Node* other) override;
};

}  // namespace ninefold
