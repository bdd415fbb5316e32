// Base of everything the scene renderer draws: a colour with alpha and whether the pointer router
// may hit it. Each graphic draws itself at its node's rect through DrawApi and reports a hash of
// its content, which the renderer compares frame to frame to redraw only what changed.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace nf {

class DrawApi;

// Where and how a graphic is drawn this frame.
struct GraphicContext {
  Affine toScreen;   // node-local units -> screen pixels
  Rect localRect;    // the node's rect in its own units (origin at its pivot, y up)
  float alpha = 1;   // product of the enclosing group alphas
  float pixelScale = 1;  // screen pixels per local unit (uniform part of toScreen)
  double time = 0;   // game time, for graphics that animate by themselves
};

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  // Multiplies the colour while a widget shows a state (a pressed button); not part of the
  // authored colour, so colour tweens and state tints do not fight.
  Color stateTint{1, 1, 1, 1};

  Color effectiveColor() const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
  }

  // Everything besides the node's rect that changes the pixels this graphic produces.
  virtual uint64_t contentHash() const;
  // Screen bounds of what draw() may touch (the rect grown by shadows, outlines, overflow).
  virtual Rect drawBounds(const GraphicContext& ctx) const;
  virtual void draw(DrawApi& api, const GraphicContext& ctx) const = 0;
  // True while the graphic changes by itself from frame to frame (particles).
  virtual bool animating() const { return false; }

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
};

// Small helpers for content hashes (FNV-1a over the raw values).
struct HashBuilder {
  uint64_t h = 1469598103934665603ull;
  HashBuilder& bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return *this;
  }
  HashBuilder& f(float v) { return bytes(&v, sizeof v); }
  HashBuilder& i(int64_t v) { return bytes(&v, sizeof v); }
  HashBuilder& c(const Color& k) { return f(k.r).f(k.g).f(k.b).f(k.a); }
  HashBuilder& v(Vec2 p) { return f(p.x).f(p.y); }
  template <class S>
  HashBuilder& s(const S& str) { return bytes(str.data(), str.size()).i(static_cast<int64_t>(str.size())); }
};

}  // namespace nf
