// Lifts a node and its subtree onto its own layer, drawn (and hit) above the normal tree order.
// Layers are ordered by their integer order, equal orders by tree order.
#pragma once
#include "engine/scene/Component.h"

namespace nf {

class SortOrder : public Cloneable<SortOrder, Component> {
 public:
  SortOrder() = default;
  explicit SortOrder(int o) : order(o) {}
  bool overrideSorting = true;
  int order = 0;
};

}  // namespace nf
