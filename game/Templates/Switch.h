// The on/off switch of the settings and pause dialogs: a track, its lit copy "EnableBG" faded in
// when on, and the knob "On" (with its round image "On") sliding between the two ends.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace ninefold::ui {

// Knob offsets in the switch's own units (the switch is built small and scaled).
inline constexpr float kSwitchKnobOn = 20, kSwitchKnobOff = -20;

// A switch under `parent` at `pos`, pressed through the handler name `handler`, drawn `scale`
// times its 104 x 60 units.
nf::Node* makeSwitch(nf::Node* parent, const std::string& name, const std::string& handler, nf::Vec2 pos,
                     float scale);
// Moves the switch to on or off over `seconds`, colouring the knob `onKnob` or `offKnob`.
void animateSwitch(nf::Node* sw, bool on, float seconds, nf::Color onKnob, nf::Color offKnob);

}  // namespace ninefold::ui
