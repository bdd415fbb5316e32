// Dirty-rectangle rendering of the node trees: compare each graphic's bounds and content with the
// previous frame, merge what changed into a few rectangles, and redraw only those, clipped.
#include "engine/ui/ScreenRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/FreedMemory.h"
#include "engine/ui/Text.h"

namespace nf {
namespace {
uint64_t keyOf(const Graphic* g) { return (uint64_t(g->trackSlot()) << 32) | g->trackGeneration(); }

PixelRect toPixels(const Rect& r, int w, int h) {
  PixelRect p{int(std::floor(r.x)) - 1, int(std::floor(r.y)) - 1, int(std::ceil(r.right())) + 1, int(std::ceil(r.bottom())) + 1};
  return p.intersect({0, 0, w, h});
}
long areaOf(const PixelRect& p) { return p.empty() ? 0 : long(p.x1 - p.x0) * long(p.y1 - p.y0); }
PixelRect unite(const PixelRect& a, const PixelRect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
bool touches(const PixelRect& a, const PixelRect& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}
}  // namespace

ScreenRenderer::ScreenRenderer(World& world, const FontLibrary* fonts) : world_(world) {
  if (fonts) Text::setFonts(fonts);
  fb_ = std::make_unique<Framebuffer>(1, 1, 0);
  sw_ = std::make_unique<SoftwareRenderer>(*fb_, fonts ? fonts : Text::fonts());
  systemId_ = world_.addSystem(Phase::Render, [this](World&) { render(); });
}

ScreenRenderer::~ScreenRenderer() { world_.removeSystem(systemId_); }

void ScreenRenderer::addDirty(const Rect& r) {
  if (!r.empty()) rawDirty_.push_back(r);
}

void ScreenRenderer::mergeDirty() {
  int w = fb_->width, h = fb_->height;
  dirty_.clear();
  for (const Rect& r : rawDirty_) {
    PixelRect p = toPixels(r, w, h);
    if (!p.empty()) dirty_.push_back(p);
  }
  rawDirty_.clear();
  if (dirty_.size() > 64) {
    PixelRect all = dirty_[0];
    for (auto& p : dirty_) all = unite(all, p);
    dirty_.assign(1, all);
    return;
  }
  // Merge rectangles that touch, or whose union costs little more than the two apart.
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < dirty_.size() && !merged; ++i)
      for (size_t j = i + 1; j < dirty_.size() && !merged; ++j) {
        PixelRect u = unite(dirty_[i], dirty_[j]);
        if (touches(dirty_[i], dirty_[j]) || areaOf(u) <= (areaOf(dirty_[i]) + areaOf(dirty_[j])) * 5 / 4) {
          dirty_[i] = u;
          dirty_.erase(dirty_.begin() + long(j));
          merged = true;
        }
      }
  }
  if (int(dirty_.size()) > maxDirtyRects) {
    PixelRect all = dirty_[0];
    for (auto& p : dirty_) all = unite(all, p);
    dirty_.assign(1, all);
  }
}

void ScreenRenderer::drawItem(size_t i, const PixelRect& dirty) {
  const UiItem& it = items_[i];
  if (keepStillGraphics && cur_[i].keepable) {
    Kept& k = kept_[cur_[i].key];
    if (!k.recorded && k.stillSeen && !k.refused && recordBandsLeft_ > 0 &&
        keptBytes_ < keptBytesLimit)
      record(i, k);
    if (k.recorded) {
      pixelsDrawn_ += long(k.drawing.replay(*fb_, dirty));
      return;
    }
  }
  drawClipped(it, *sw_);
}

void ScreenRenderer::drawClipped(const UiItem& it, DrawApi& api) {
  if (it.clipped) api.pushClip(it.clip);
  if (it.rounded) api.pushRoundRectMask(it.roundRect, it.roundRadius);
  it.graphic->draw(api, it.ctx);
  if (it.rounded) api.popMask();
  if (it.clipped) api.popClip();
}

void ScreenRenderer::record(size_t i, Kept& k) {
  const UiItem& it = items_[i];
  const PixelRect area = toPixels(cur_[i].bounds, fb_->width, fb_->height);
  if (k.recordedTo < 0 || !(area == k.area)) {
    k.area = area;
    k.recordedTo = area.y0;
  }
  recorder_.setFonts(Text::fonts());
  k.recordedTo = recorder_.recordRows(area, k.recordedTo, recordBandsLeft_,
                                      [&](DrawApi& api) { drawClipped(it, api); }, k.drawing);
  if (k.recordedTo < 0) {
    k.refused = true;
    return;
  }
  if (k.recordedTo < area.y1) return;
  k.recorded = true;
  k.recordedTo = -1;
  keptBytes_ += k.drawing.bytes();
}

void ScreenRenderer::forgetKept() {
  // Graphics gone for a while are forgotten; over the memory limit, the longest unseen first.
  constexpr long kForgetAfterFrames = 600;
  const long now = frames_ + 1;
  const size_t keptBefore = keptBytes_;
  for (auto it = kept_.begin(); it != kept_.end();) {
    if (it->second.lastSeen + kForgetAfterFrames < now) {
      dropDrawing(it->second);
      it = kept_.erase(it);
    } else {
      ++it;
    }
  }
  while (keptBytes_ > keptBytesLimit) {
    auto oldest = kept_.end();
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
      if (it->second.recorded && (oldest == kept_.end() || it->second.lastSeen < oldest->second.lastSeen)) oldest = it;
    if (oldest == kept_.end()) break;
    dropDrawing(oldest->second);
  }
  // A screen's drawings are forgotten together (a dialog closed ten seconds ago): the allocator
  // would keep their megabytes, scattered between what stays. (A changed look frees a drawing
  // whose room the next recording takes again; that is left to the allocator.)
  constexpr size_t kReturnAfterBytes = 1u << 20;
  if (keptBefore - keptBytes_ >= kReturnAfterBytes) returnFreedMemory();
}

void ScreenRenderer::dropDrawing(Kept& k) {
  if (!k.recorded) return;
  keptBytes_ -= k.drawing.bytes();
  k.recorded = false;
  k.drawing = {};
}

size_t ScreenRenderer::stillStack() {
  stackHashes_.assign(1, HashBuilder{}.i(premultipliedPixel(clearColor)).i(fb_->width).i(fb_->height).h);
  if (!keepStillGraphics || !flattenStillGraphics) return 0;
  // A graphic that does not animate draws the same for the same look; it joins once its look has
  // stood for a frame (one that changes every frame would change the stack with it). Its
  // bounds follow from its look and the screen size, both in the hash; one that draws nothing
  // changes nothing.
  for (size_t i = 0; i < cur_.size(); ++i) {
    uint64_t h = stackHashes_.back();
    if (!cur_[i].bounds.empty()) {
      auto k = kept_.find(cur_[i].key);
      if (!cur_[i].keepable || k == kept_.end() || !k->second.stillSeen) break;
      h = HashBuilder{}.i(int64_t(h)).i(int64_t(cur_[i].key)).i(int64_t(cur_[i].look)).h;
    }
    stackHashes_.push_back(h);
  }
  return stackHashes_.size() - 1;
}

void ScreenRenderer::layStill(size_t count, Bitmap& band, const PixelRect& area) {
  // Each graphic as a frame would lay it: from its kept drawing, or drawn when it has none yet
  // (a cell placed a moment ago is recorded only when it is next drawn; recording it here
  // would keep its runs as well as the composite's pixels).
  const Rect areaRect{float(area.x0), float(area.y0), float(area.x1 - area.x0), float(area.y1 - area.y0)};
  sw_->setTarget(band, area.x0, area.y0);
  sw_->beginFrame(areaRect);
  for (size_t i = 0; i < count; ++i) {
    const Rect& b = cur_[i].bounds;
    if (b.empty() || b.intersect(areaRect).empty()) continue;
    auto k = kept_.find(cur_[i].key);
    if (k != kept_.end() && k->second.recorded)
      k->second.drawing.replay(band, area, area.x0, area.y0);
    else
      drawClipped(items_[i], *sw_);
  }
  sw_->setTarget(*fb_);
}

void ScreenRenderer::buildComposite(size_t still) {
  const FlatComposite::Stack target{stackHashes_[still], still};
  // A stack that has just changed may change again next frame (a drag turning the line preview
  // on and off): it is flattened once it has stood for a frame.
  const bool steady = target == lastStill_;
  lastStill_ = target;
  const size_t inUse = compositeInUse_ ? composite_.stack().count : 0;
  if (still == 0 || still <= inUse || !steady) {
    pending_.clear();
    return;
  }
  if (pending_.build(target, premultipliedPixel(clearColor), fb_->width, fb_->height, compositeRowsPerFrame,
                     [&](Bitmap& band, const PixelRect& area) { layStill(still, band, area); })) {
    composite_ = std::move(pending_);
    pending_.clear();
  }
}

void ScreenRenderer::render() {
  const auto& screen = world_.screen();
  int w = std::max(1, int(std::lround(screen.size.x))), h = std::max(1, int(std::lround(screen.size.y)));
  if (fb_->width != w || fb_->height != h) {
    fb_->resize(w, h, 0);
    sw_->setTarget(*fb_);
    fullRedraw_ = true;
  }
  sw_->setFonts(Text::fonts());

  collectUi(world_, items_);
  cur_.clear();
  cur_.reserve(items_.size());
  uint64_t prevKey = 0;
  Rect screenRect{0, 0, float(w), float(h)};
  for (const UiItem& it : items_) {
    Item c;
    c.key = keyOf(it.graphic);
    HashBuilder hb;
    hb.i(int64_t(it.graphic->contentHash()));
    const Affine& t = it.ctx.toScreen;
    hb.f(t.a).f(t.b).f(t.c).f(t.d).f(t.tx).f(t.ty);
    hb.f(it.ctx.localRect.x).f(it.ctx.localRect.y).f(it.ctx.localRect.w).f(it.ctx.localRect.h).f(it.ctx.alpha);
    hb.i(it.clipped).f(it.clip.x).f(it.clip.y).f(it.clip.w).f(it.clip.h);
    hb.i(it.rounded).f(it.roundRect.x).f(it.roundRect.y).f(it.roundRect.w).f(it.roundRect.h).f(it.roundRadius);
    c.look = hb.h;
    c.hash = HashBuilder{}.i(int64_t(c.look)).i(int64_t(prevKey)).i(it.layer).h;
    c.keepable = !it.graphic->animating();
    Rect b = it.graphic->drawBounds(it.ctx);
    if (it.clipped) b = b.intersect(it.clip);
    b = b.intersect(screenRect);
    c.bounds = b;
    cur_.push_back(c);
    prevKey = c.key;
  }

  rawDirty_.clear();
  if (fullRedraw_) {
    rawDirty_.push_back(screenRect);
  } else {
    std::unordered_map<uint64_t, size_t> before;
    before.reserve(prev_.size() * 2);
    for (size_t i = 0; i < prev_.size(); ++i) before.emplace(prev_[i].key, i);
    std::vector<char> matched(prev_.size(), 0);
    for (const Item& c : cur_) {
      auto f = before.find(c.key);
      if (f == before.end()) {
        addDirty(c.bounds);
        continue;
      }
      matched[f->second] = 1;
      const Item& p = prev_[f->second];
      if (p.hash != c.hash || !(p.bounds == c.bounds)) {
        addDirty(p.bounds);
        addDirty(c.bounds);
      }
    }
    for (size_t i = 0; i < prev_.size(); ++i)
      if (!matched[i]) addDirty(prev_[i].bounds);
  }
  fullRedraw_ = false;
  mergeDirty();

  // What stands still since an earlier frame may be recorded; a changed look is forgotten.
  for (const Item& c : cur_) {
    if (!c.keepable) continue;
    Kept& k = kept_[c.key];
    if (k.look != c.look || k.lastSeen == 0) {
      dropDrawing(k);
      k = Kept{};
      k.look = c.look;
    } else if (k.lastSeen < frames_ + 1) {
      k.stillSeen = true;
    }
    k.lastSeen = frames_ + 1;
  }

  // The composite stands for the clear and its graphics while they are the bottom of the
  // drawing order as they were when it was flattened.
  const size_t still = stillStack();
  const size_t flat = composite_.stack().count;
  compositeInUse_ = flat <= still && composite_.holds({stackHashes_[flat], flat});
  if (!compositeInUse_) composite_.clear();

  pixelsDrawn_ = 0;
  recordBandsLeft_ = recordBandsPerFrame;
  for (const PixelRect& d : dirty_) {
    Rect dr{float(d.x0), float(d.y0), float(d.x1 - d.x0), float(d.y1 - d.y0)};
    sw_->beginFrame(dr);
    size_t first = 0;
    if (compositeInUse_) {
      pixelsDrawn_ += long(composite_.drawing().replay(*fb_, d));
      first = flat;
    } else {
      sw_->clear(clearColor);
    }
    for (size_t i = first; i < items_.size(); ++i) {
      const Rect& b = cur_[i].bounds;
      if (b.empty() || b.intersect(dr).empty()) continue;
      drawItem(i, d);
    }
    pixelsDrawn_ += long(sw_->pixelsWritten());
  }
  // Drawing changes none of what the still stack is worked out from.
  buildComposite(still);
  // The recorder's scratch (about 2 MB) is given back once the screen has stood still a while
  // (half a second), not between the frames of a drag, which record now and then.
  constexpr long kReleaseScratchAfterFrames = 30;
  if (recordBandsLeft_ < recordBandsPerFrame) lastRecorded_ = frames_;
  if (lastRecorded_ >= 0 && frames_ - lastRecorded_ >= kReleaseScratchAfterFrames) {
    recorder_.releaseScratch();
    lastRecorded_ = -1;
  }
  forgetKept();
  frameChanged_ = !dirty_.empty();
  ++frames_;
  std::swap(prev_, cur_);
}

}  // namespace nf
