// Picks the canvas scale (screen pixels per canvas unit) for a screen size from the reference
// resolution and the width/height match factor, and fits nodes to the device's safe area.
#pragma once
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace nf {

struct CanvasScaler {
  Vec2 referenceResolution{1080, 1920};
  // 0 follows the width, 1 the height; in between the two scales are mixed logarithmically, so
  // 0.5 on a screen twice as wide as the reference is the geometric mean of both.
  float matchWidthOrHeight = 0;

  float scaleFor(Vec2 screenSize) const;
  // Sets the world's screen, with the canvas scale this scaler picks for it.
  void apply(World& world, Vec2 sizePx, Rect safeAreaPx, float dpi) const;
  // Recomputes the scale of the world's current screen (after the match factor changed).
  void reapply(World& world) const;
};

// Keeps its node covering the safe area of the screen (its parent must span the whole screen).
class SafeAreaFitter : public Cloneable<SafeAreaFitter, Component> {
 public:
  SafeAreaFitter() = default;
  SafeAreaFitter(const SafeAreaFitter& o) : Cloneable<SafeAreaFitter, Component>(o) {}
  void OnEnable() override;
  void OnDisable() override { conn_.disconnect(); }
  void fit();

 private:
  ScopedConnection conn_;
};

}  // namespace nf
