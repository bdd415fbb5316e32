// The pixel arithmetic every drawing path shares: 8-bit scaling, source-over of premultiplied
// pixels, and the array loops built on them (fill, per-pixel source-over). The array loops use
// SSE2 where it exists and give exactly the bytes of the portable loops, so a picture is the
// same on every target.
#pragma once
#include <cstddef>
#include <cstdint>

namespace nf {

// x * a / 255 for the two 8-bit channels held in the 0x00FF00FF lanes of `v`, rounded.
inline uint32_t mulLanes(uint32_t v, uint32_t a) {
  uint32_t t = v * a + 0x00800080u;
  return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}
// A premultiplied pixel scaled by a / 255.
inline uint32_t scalePixel(uint32_t p, uint32_t a) {
  return mulLanes(p & 0x00FF00FFu, a) | (mulLanes((p >> 8) & 0x00FF00FFu, a) << 8);
}
// Source-over of premultiplied pixels.
inline uint32_t over(uint32_t src, uint32_t dst) {
  uint32_t inv = 255 - (src >> 24);
  return src + scalePixel(dst, inv);
}

// Every pixel of [dst, dst + n) becomes `value`.
void fillPixels(uint32_t* dst, size_t n, uint32_t value);
// dst[i] = over(c, dst[i]) for every i < n.
void blendConstantOver(uint32_t* dst, size_t n, uint32_t c);
// dst[i] = over(src[i], dst[i]) for every i < n.
void blendPixelsOver(uint32_t* dst, const uint32_t* src, size_t n);

}  // namespace nf
