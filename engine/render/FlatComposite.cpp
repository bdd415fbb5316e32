// Flattening a stack of recorded drawings a band of rows at a time.
#include "engine/render/FlatComposite.h"

#include <algorithm>

namespace nf {

bool FlatComposite::build(const Stack& s, uint32_t background, int width, int height, int rows, const LayStack& lay) {
  if (!begun_ || !(s == stack_)) {
    clear();
    stack_ = s;
    begun_ = true;
  }
  if (complete_) return true;
  if (refused_ || width <= 0 || height <= 0) return false;
  while (rows > 0 && nextRow_ < height) {
    const int n = std::min({kBandRows, rows, height - nextRow_});
    // The band starts as the background; the stack is laid over it as the renderer would.
    band_.resize(width, n, background);
    lay(band_, {0, nextRow_, width, nextRow_ + n});
    if (!drawing_.appendFinalRows(band_, 0, nextRow_)) {
      // A screen past the coordinates a run holds: left to the drawings one by one.
      drawing_ = {};
      band_ = {};
      refused_ = true;
      return false;
    }
    nextRow_ += n;
    rows -= n;
  }
  if (nextRow_ < height) return false;
  drawing_.compact();
  band_ = {};
  complete_ = true;
  return true;
}

}  // namespace nf
