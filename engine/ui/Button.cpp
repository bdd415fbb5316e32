// Button presses, the pressed look, and the list of buttons a player could press now.
#include "engine/ui/Button.h"

#include <unordered_map>

#include "engine/scene/Layout.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTree.h"

namespace nf {

Button::Button(const Button& o)
    : Cloneable<Button, Component>(o),
      PointerDownHandler(o),
      PointerUpHandler(o),
      PointerClickHandler(o),
      interactable(o.interactable),
      handler(o.handler),
      arg(o.arg),
      onClick(o.onClick),
      pressedTint(o.pressedTint),
      pressedScale(o.pressedScale) {}

Graphic* Button::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return node() ? node()->getComponent<Graphic>() : nullptr;
}

bool Button::isInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(*node());
}

void Button::click() {
  if (!isInteractable()) return;
  Handle<Button> self(this);
  if (onClick) {
    auto fn = onClick;  // the action may replace onClick or destroy the button
    fn();
  }
  if (Button* b = self.get()) b->clicked.raise();
}

void Button::setPressedLook(bool on) {
  if (on == pressed_) return;
  pressed_ = on;
  if (Graphic* g = graphic()) g->stateTint = on ? pressedTint : Color{1, 1, 1, 1};
  Node* n = node();
  if (!n) return;
  if (on) {
    restScale_ = n->localScale;
    n->localScale = restScale_ * pressedScale;
  } else if (n->localScale == restScale_ * pressedScale) {
    // Only undo our own change; a tween that took the scale over keeps it.
    n->localScale = restScale_;
  }
}

void Button::OnPointerDown(const PointerEventData&) {
  if (isInteractable()) setPressedLook(true);
}
void Button::OnPointerUp(const PointerEventData&) { setPressedLook(false); }
void Button::OnPointerClick(const PointerEventData&) { click(); }
void Button::OnDisable() { setPressedLook(false); }

std::vector<ButtonInfo> visibleButtons(Node& under) {
  std::vector<ButtonInfo> out;
  std::vector<UiItem> items;
  collectUi(under, items);
  Rect screen{0, 0, 1e9f, 1e9f};
  if (World* w = under.world()) screen = {0, 0, w->screen().size.x, w->screen().size.y};
  std::unordered_map<const Node*, const UiItem*> first;
  for (auto& it : items) first.emplace(it.node, &it);
  std::vector<Button*> buttons;
  under.getComponentsInChildren<Button>(buttons);
  for (const UiItem& it : items) {
    // In drawing order: a button is listed at its own graphic (or its first descendant's).
    for (Button*& b : buttons) {
      if (!b) continue;
      auto own = first.find(b->node());
      bool mine = own != first.end() ? own->second == &it : it.node->isDescendantOf(b->node());
      if (!mine) continue;
      // A transparent graphic (a touch area) says nothing of whether the button shows: the
      // next graphic of the button decides.
      if (it.graphic->effectiveColor().a <= 0.01f && it.ctx.alpha > 0.01f) continue;
      Button* found = b;
      b = nullptr;
      if (!found->isInteractable() || !it.raycastable) continue;
      if (it.graphic->effectiveColor().a * it.ctx.alpha <= 0.01f) continue;
      Rect r = layout::screenRect(*found->node());
      if (it.clipped) r = r.intersect(it.clip);
      r = r.intersect(screen);
      if (r.empty()) continue;
      out.push_back({found, found->handler, found->arg, r});
    }
  }
  return out;
}

const ButtonInfo* findVisibleButton(const std::vector<ButtonInfo>& list, const std::string& handler,
                                    const std::string& arg) {
  for (auto& b : list)
    if (b.handler == handler && (arg.empty() || b.arg == arg)) return &b;
  return nullptr;
}

}  // namespace nf
