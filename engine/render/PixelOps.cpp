// Fill and per-pixel source-over, four pixels at a time where SSE2 exists.
#include "engine/render/PixelOps.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nf {

void fillPixels(uint32_t* dst, size_t n, uint32_t value) {
  const uint32_t b = value & 255;
  if (value == b * 0x01010101u) {  // all four bytes alike: the C library's fill is the fastest
    std::memset(dst, int(b), n * sizeof(uint32_t));
    return;
  }
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi32(int(value));
  // Unaligned stores, as dst may begin at any pixel of a row. Blocks of 16, then of 4, leave at
  // most 3 pixels for the last loop.
  for (; i + 16 <= n; i += 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 8), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 12), v);
  }
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
#else
  // Without vectors (the browser's build), a few pixels one by one and then the filled part
  // copied onto the rest in doubling blocks: memcpy is one bulk instruction there.
  constexpr size_t kSeed = 16;
  for (; i < n && i < kSeed; ++i) dst[i] = value;
  // A block is never longer than the part already filled, so source and destination don't overlap,
  // as memcpy requires. For n = 40: 16 seeded, then 16 and 8 copied.
  while (i < n) {
    const size_t block = i < n - i ? i : n - i;
    std::memcpy(dst + i, dst, block * sizeof(uint32_t));
    i += block;
  }
#endif
  for (; i < n; ++i) dst[i] = value;
}

// c must be premultiplied: no channel exceeds its alpha, so c plus the scaled destination stays
// within 255 and the plain addition on the last pixels can't carry into the next channel.
void blendConstantOver(uint32_t* dst, size_t n, uint32_t c) {
  const uint32_t inv = 255 - (c >> 24);
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), k128 = _mm_set1_epi16(128);
  const __m128i c16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(c)), zero);
  const __m128i inv16 = _mm_set1_epi16(short(inv));
  // Rounded v / 255 without a division, the same steps as mulLanes, so both loops give equal
  // bytes. For 100 * 128 = 12800: 12928 + 50 = 12978, shifted to 50. The largest product, 65025,
  // still fits 16 unsigned bits, hence the logical shifts.
  auto div255 = [&](__m128i v) {
    v = _mm_add_epi16(v, k128);
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
  };
  for (; i + 4 <= n; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i dLo = _mm_add_epi16(c16, div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inv16)));
    __m128i dHi = _mm_add_epi16(c16, div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), inv16)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(dLo, dHi));
  }
#endif
  for (; i < n; ++i) dst[i] = c + scalePixel(dst[i], inv);
}

void blendPixelsOver(uint32_t* dst, const uint32_t* src, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), k128 = _mm_set1_epi16(128), k255 = _mm_set1_epi16(255);
  auto div255 = [&](__m128i v) {
    v = _mm_add_epi16(v, k128);
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
  };
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
    // Each half of sLo holds one pixel with its alpha in the top lane; 0xFF copies that lane over
    // the half, so every channel is scaled by its own pixel's inverse alpha.
    __m128i invLo = _mm_sub_epi16(k255, _mm_shufflehi_epi16(_mm_shufflelo_epi16(sLo, 0xFF), 0xFF));
    __m128i invHi = _mm_sub_epi16(k255, _mm_shufflehi_epi16(_mm_shufflelo_epi16(sHi, 0xFF), 0xFF));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i dLo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), invLo));
    __m128i dHi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), invHi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(_mm_add_epi16(sLo, dLo), _mm_add_epi16(sHi, dHi)));
  }
#endif
  // Takes the last 0 to 3 pixels after the vector loop, or the whole array without SSE2.
  for (; i < n; ++i) dst[i] = over(src[i], dst[i]);
}

}  // namespace nf
