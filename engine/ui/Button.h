// A pressable widget: a press handler name (and optional argument) that the harness finds it by,
// an onClick action, an interactable flag and a pressed look (darker and slightly smaller).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace nf {

class Button : public Cloneable<Button, Component>,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
 public:
  Button() = default;
  Button(std::string handlerName, std::function<void()> action, std::string argument = {})
      : handler(std::move(handlerName)), arg(std::move(argument)), onClick(std::move(action)) {}
  Button(const Button& o);

  bool interactable = true;
  std::string handler;  // the press handler's name, e.g. "BtnPlayClick"
  std::string arg;      // its argument, e.g. a language name
  std::function<void()> onClick;
  Signal<> clicked;     // raised after onClick

  // Pressed look: the target graphic (the node's own by default) is tinted and the node scaled.
  Color pressedTint{0.82f, 0.82f, 0.86f, 1};
  float pressedScale = 0.95f;
  Handle<Graphic> targetGraphic;

  bool pressed() const { return pressed_; }
  // Interactable itself and not inside a group that refuses interaction.
  bool isInteractable() const;
  // Runs the action as a click would (used by tests and keyboard focus).
  void click();

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnDisable() override;

 private:
  void setPressedLook(bool on);
  Graphic* graphic() const;
  bool pressed_ = false;
  Vec3 restScale_{1, 1, 1};
};

// A button as the harness sees it.
struct ButtonInfo {
  Button* button = nullptr;
  std::string handler, arg;
  Rect screenRect;  // pixels, y down
};

// The buttons under a node that a player could press now: active, interactable, inside an
// enabled pointer receiver, not fully transparent, with a visible (unclipped) rect. Drawing order.
std::vector<ButtonInfo> visibleButtons(Node& under);
// The first of those with that handler (and argument, when one is given), or null.
const ButtonInfo* findVisibleButton(const std::vector<ButtonInfo>& list, const std::string& handler,
                                    const std::string& arg = {});

}  // namespace nf
