// A stack of graphics over an opaque background, flattened into one recorded drawing of final
// pixels: laid again it stands for the background and every graphic of the stack at once, with
// copies and fills only, the same bytes as clearing and drawing them one by one. The scene
// renderer keeps the still bottom of its drawing order this way.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/render/RecordedDrawing.h"

namespace nf {

class FlatComposite {
 public:
  // What a composite is made of, as its owner tells it: a hash of the stack (which graphics with
  // which looks, in which order, over which background, on which screen size) and how many
  // graphics it holds.
  struct Stack {
    uint64_t hash = 0;
    size_t count = 0;
    bool operator==(const Stack&) const = default;
  };
  // Rows flattened at a time: the scratch holds one band (a 1080-wide screen: 138 KB).
  static constexpr int kBandRows = 32;

  // Whether the whole composite of `s` is held.
  bool holds(const Stack& s) const { return complete_ && s == stack_; }
  bool complete() const { return complete_; }
  const Stack& stack() const { return stack_; }
  const RecordedDrawing& drawing() const { return drawing_; }
  size_t bytes() const { return drawing_.bytes(); }
  void clear() { *this = FlatComposite{}; }

  // Lays the stack over `band` (its pixel (0, 0) is the screen pixel (area.x0, area.y0)), which
  // holds the background; only the pixels of `area` matter.
  using LayStack = std::function<void(Bitmap& band, const PixelRect& area)>;
  // Goes on flattening the stack `s` over `background` (an opaque premultiplied pixel) on a
  // screen of `width` x `height`, at most `rows` rows this call, so that the flattening of a
  // whole screen is spread over frames; a stack other than the one begun starts afresh. True
  // once the composite is complete. `lay` must lay the same each time for the same stack.
  bool build(const Stack& s, uint32_t background, int width, int height, int rows, const LayStack& lay);

 private:
  Stack stack_;
  bool begun_ = false, complete_ = false, refused_ = false;
  int nextRow_ = 0;
  RecordedDrawing drawing_;
  Bitmap band_;
};

}  // namespace nf
