// Alpha and input flags for a whole subtree: dialogs fade as one, and a group can stop its
// widgets reacting (interactable) or let the pointer pass through it (blocksRaycasts).
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace nf {

class CanvasGroup : public Cloneable<CanvasGroup, Component> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Product of the alphas of the enabled groups on the node and its ancestors.
  static float alphaOf(const Node& n);
  static bool interactableAt(const Node& n);
  static bool blocksRaycastsAt(const Node& n);
};

}  // namespace nf
