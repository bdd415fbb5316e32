// An on/off switch: a click flips isOn, shows the "on" graphic node while on and reports the new
// value. Setting the value from code can skip the report (restoring saved settings).
#pragma once
#include <functional>

#include "engine/core/Signal.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace nf {

class Toggle : public Cloneable<Toggle, Component>, public PointerClickHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle& o);

  bool interactable = true;
  Handle<Node> graphic;  // shown while on
  std::string handler;   // press handler name, as on Button, for the harness
  std::function<void(bool)> onValueChanged;
  Signal<bool> valueChanged;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on, bool notify = true);
  void toggle() { setIsOn(!isOn_); }
  bool isInteractable() const;

  void Awake() override { refreshGraphic(); }
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void refreshGraphic();
  bool isOn_ = false;
};

}  // namespace nf
