// The scene renderer: each frame (Phase::Render) it walks the active node trees in drawing order,
// finds what changed since the previous frame (rects, content, order, clips, alpha) and redraws
// only the dirty rectangles into its framebuffer. An idle frame draws nothing and reports so, and
// the shells skip presenting it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/World.h"

namespace nf {

struct Bitmap;  // engine/render: the framebuffer is an RGBA8 bitmap
class SoftwareRenderer;

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  long area() const { return static_cast<long>(w) * h; }
  bool operator==(const PixelRect&) const = default;
};

class ScreenRenderer {
 public:
  // Registers itself as a render system of the world; the framebuffer follows the screen size.
  explicit ScreenRenderer(World& world);
  ~ScreenRenderer();
  ScreenRenderer(const ScreenRenderer&) = delete;
  ScreenRenderer& operator=(const ScreenRenderer&) = delete;

  const Bitmap& framebuffer() const;
  // Whether the last rendered frame changed any pixel.
  bool frameChanged() const { return frameChanged_; }
  // The rectangles redrawn in the last frame and the pixels they cover.
  const std::vector<PixelRect>& dirtyRects() const { return dirty_; }
  long pixelsDrawn() const { return pixelsDrawn_; }
  long frameCount() const { return frames_; }

  // Everything is drawn again next frame.
  void invalidate() { fullRedraw_ = true; }
  // Renders now, outside the frame loop (screenshots, tools).
  void render();

  Color clearColor{0.05f, 0.06f, 0.09f, 1};
  // Above this many separate dirty rects they are merged into one.
  int maxDirtyRects = 12;

 private:
  struct Item;
  World& world_;
  int systemId_ = 0;
  std::unique_ptr<Bitmap> fb_;
  std::unique_ptr<SoftwareRenderer> sw_;
  std::vector<Item> prev_;
  std::vector<PixelRect> dirty_;
  bool fullRedraw_ = true;
  bool frameChanged_ = false;
  long pixelsDrawn_ = 0;
  long frames_ = 0;
  Vec2 lastSize_{0, 0};
};

}  // namespace nf
