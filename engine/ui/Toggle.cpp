// Toggle clicks and the "on" graphic.
#include "engine/ui/Toggle.h"

#include "engine/ui/CanvasGroup.h"

namespace nf {

// Members are listed by hand, so a new field must be added here. valueChanged is left out: a copy
// starts with no subscribers of its own.
Toggle::Toggle(const Toggle& o)
    : Cloneable<Toggle, Component>(o),
      PointerClickHandler(o),
      interactable(o.interactable),
      graphic(o.graphic),
      handler(o.handler),
      onValueChanged(o.onValueChanged),
      isOn_(o.isOn_) {}

bool Toggle::isInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(*node());
}

void Toggle::refreshGraphic() {
  if (Node* g = graphic.get()) g->setActive(isOn_);
}

void Toggle::setIsOn(bool on, bool notify) {
  bool changed = on != isOn_;
  isOn_ = on;
  refreshGraphic();  // also when unchanged: the graphic may have been set after Awake
  if (!changed) return;
  if (!notify) return;
  // A callback may destroy this toggle, so the handle is checked again before the signal is
  // raised.
  Handle<Toggle> self(this);
  if (onValueChanged) {
    // Calling a copy keeps the function alive even if it replaces onValueChanged or destroys the
    // toggle.
    auto fn = onValueChanged;
    fn(on);
  }
  if (Toggle* t = self.get()) t->valueChanged.raise(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (isInteractable()) toggle();
}

}  // namespace nf
