// Group flags as seen from a node: walk up until a group ignores its parents.
#include "engine/ui/CanvasGroup.h"

namespace nf {
namespace {
template <class F>
void forGroups(const Node& n, F f) {
  for (const Node* p = &n; p; p = p->parent())
    for (auto& c : p->components())
      if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) {
        if (!f(*g) || g->ignoreParentGroups) return;
      }
}
}  // namespace

float CanvasGroup::alphaOf(const Node& n) {
  float a = 1;
  forGroups(n, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::interactableAt(const Node& n) {
  bool ok = true;
  forGroups(n, [&](const CanvasGroup& g) {
    ok = ok && g.interactable;
    return ok;
  });
  return ok;
}

bool CanvasGroup::blocksRaycastsAt(const Node& n) {
  bool ok = true;
  forGroups(n, [&](const CanvasGroup& g) {
    ok = ok && g.blocksRaycasts;
    return ok;
  });
  return ok;
}

}  // namespace nf
