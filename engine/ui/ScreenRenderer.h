// The scene renderer: each frame (Phase::Render) it walks the active node trees in drawing order,
// finds what changed since the previous frame (rects, content, order, clips, alpha) and redraws
// only the dirty rectangles into its framebuffer. An idle frame draws nothing and reports so, and
// the shells skip presenting it. Graphics that stand still are laid from recorded drawings, and
// the still bottom of the drawing order from one flattened composite.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FlatComposite.h"
#include "engine/render/RecordedDrawing.h"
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
  // Graphics that stand still are kept as recorded drawings and replayed (the same bytes as
  // drawing them again); off draws everything every time, for comparisons.
  bool keepStillGraphics = true;
  // At most this much memory of recorded drawings; at most this many bands of rows
  // (DrawingRecorder::kBandPixels each) recorded in one frame. Recording a band costs a draw of
  // the graphic whatever its size, so the bands count rather than the pixels: a small tile with
  // a shadow costs about what a screen-wide band of background does. The rest is drawn as it is
  // and recorded in later frames, a large graphic a few bands per frame, so no frame carries the
  // recording of a whole new screen.
  size_t keptBytesLimit = 24u << 20;
  int recordBandsPerFrame = 10;
  size_t keptBytes() const { return keptBytes_; }
  // The still bottom of the drawing order (the clear, then each graphic from the first on until
  // one animates) is flattened into one composite of final pixels once it has stood for a
  // frame, at most this many rows of it a frame, and laid in place of the clear and those
  // graphics until one of them changes: a row of the board costs a few copies and fills instead
  // of a replay of every tile, slot and panel under it. Its memory adds to that of the kept
  // drawings (they are what a changed stack is laid from, and flattened from again).
  // 256 rows: a 1920-row screen in eight frames, each adding 0.2 to 1.5 ms here (the most on
  // the board's rows while its tiles are drawn rather than replayed).
  int compositeRowsPerFrame = 256;
  // Off lays each still graphic from its own kept drawing, for comparisons.
  bool flattenStillGraphics = true;
  // How many graphics the last frame laid from the composite (0: none), and its memory.
  size_t compositeMembers() const { return compositeInUse_ ? composite_.stack().count : 0; }
  size_t compositeBytes() const { return composite_.bytes() + pending_.bytes(); }

 private:
  struct Item {
    uint64_t key = 0, hash = 0;
    uint64_t look = 0;  // what decides the graphic's pixels (not its place in the drawing order)
    Rect bounds;
    bool keepable = false;
  };
  // A graphic's recorded drawing, for as long as its look stays the same.
  struct Kept {
    uint64_t look = 0;
    long lastSeen = 0;   // frame count
    bool stillSeen = false;  // the same look was seen in an earlier frame
    bool refused = false;  // this look cannot be recorded exactly
    bool recorded = false;
    // While `drawing` is partly recorded: the row of `area` to go on from (-1 otherwise). Its
    // bytes count once it is complete.
    int recordedTo = -1;
    PixelRect area;
    RecordedDrawing drawing;
  };
  void drawItem(size_t i, const PixelRect& dirty);
  void record(size_t i, Kept& k);
  // The graphic within its item's clip and rounded mask.
  static void drawClipped(const UiItem& it, DrawApi& api);
  void forgetKept();
  // Frees a kept graphic's drawing (it is recorded again once it stands still).
  void dropDrawing(Kept& k);
  // The graphics from the bottom of the drawing order while none animates and each look has
  // stood for a frame: fills stackHashes_[n] with the hash of the first n over the clear;
  // returns how many.
  size_t stillStack();
  // The first `count` graphics laid over `band`, whose pixel (0, 0) is the screen pixel
  // (area.x0, area.y0), within `area`.
  void layStill(size_t count, Bitmap& band, const PixelRect& area);
  // Goes on flattening the still stack (`still` graphics, as stillStack() found them this frame)
  // when it is longer than the composite in use.
  void buildComposite(size_t still);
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
  std::unordered_map<uint64_t, Kept> kept_;
  size_t keptBytes_ = 0;
  int recordBandsLeft_ = 0;
  long lastRecorded_ = -1;  // the last frame that recorded, while the recorder holds its scratch
  DrawingRecorder recorder_;
  FlatComposite composite_, pending_;  // in use; being flattened
  bool compositeInUse_ = false;
  FlatComposite::Stack lastStill_;
  std::vector<uint64_t> stackHashes_;
  std::vector<Rect> rawDirty_;
  std::vector<PixelRect> dirty_;
  bool fullRedraw_ = true;
  bool frameChanged_ = false;
  long pixelsDrawn_ = 0;
  long frames_ = 0;
  Vec2 lastSize_{0, 0};
};

}  // namespace nf
