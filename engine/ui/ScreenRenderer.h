// The scene renderer: each frame (Phase::Render) it walks the active node trees in drawing order,
// finds what changed since the previous frame (rects, content, order, clips, alpha) and redraws
// only the dirty rectangles into its framebuffer. An idle frame draws nothing and reports so, and
// the shells skip presenting it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/UiTree.h"

namespace nf {

class ScreenRenderer {
 public:
  // Registers itself as a render system of the world; the framebuffer follows the screen size.
  // `fonts` (optional) becomes the fonts of every Text; it must outlive the renderer.
  explicit ScreenRenderer(World& world, const FontLibrary* fonts = nullptr);
  ~ScreenRenderer();
  ScreenRenderer(const ScreenRenderer&) = delete;
  ScreenRenderer& operator=(const ScreenRenderer&) = delete;

  const Framebuffer& framebuffer() const { return *fb_; }
  // Whether the last rendered frame changed any pixel.
  bool frameChanged() const { return frameChanged_; }
  // The rectangles redrawn in the last frame and the pixels written into them.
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
  struct Item {
    uint64_t key = 0, hash = 0;
    Rect bounds;
  };
  void addDirty(const Rect& r);
  void mergeDirty();
  World& world_;
  int systemId_ = 0;
  std::unique_ptr<Framebuffer> fb_;
  // Dirty rectangles are drawn here and copied to fb_, so a primitive that strays past its clip
  // can never touch pixels outside the rectangle being redrawn.
  std::unique_ptr<SoftwareRenderer> sw_;
  std::vector<Item> prev_, cur_;
  std::vector<UiItem> items_;
  std::vector<Rect> rawDirty_;
  std::vector<PixelRect> dirty_;
  bool fullRedraw_ = true;
  bool frameChanged_ = false;
  long pixelsDrawn_ = 0;
  long frames_ = 0;
  Vec2 lastSize_{0, 0};
};

}  // namespace nf
