// Pixel storage shared by the renderer, images and screenshots: RGBA8 with premultiplied alpha.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace nf {

// One pixel packed as R | G << 8 | B << 16 | A << 24, so that the bytes in memory read R, G, B, A
// on every little-endian target (SDL_PIXELFORMAT_RGBA32, canvas ImageData, PNG rows).
// Colour components are PREMULTIPLIED by alpha: r, g, b <= a always holds.
constexpr uint32_t packPixel(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return r | (g << 8) | (b << 16) | (a << 24);
}
constexpr uint32_t pixelR(uint32_t p) { return p & 255; }
constexpr uint32_t pixelG(uint32_t p) { return (p >> 8) & 255; }
constexpr uint32_t pixelB(uint32_t p) { return (p >> 16) & 255; }
constexpr uint32_t pixelA(uint32_t p) { return p >> 24; }

// A straight-alpha colour (components 0..1) as a premultiplied pixel.
uint32_t premultipliedPixel(Color c);
// A premultiplied pixel back as a straight-alpha colour.
Color pixelColor(uint32_t p);

// An RGBA8 premultiplied image: sprites, glyph atlases and the framebuffer itself.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // row-major, width * height, top row first

  Bitmap() = default;
  Bitmap(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
  void resize(int w, int h, uint32_t fill = 0);
  bool empty() const { return width <= 0 || height <= 0; }
  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  uint32_t& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  uint32_t* row(int y) { return pixels.data() + size_t(y) * size_t(width); }
  const uint32_t* row(int y) const { return pixels.data() + size_t(y) * size_t(width); }
};

// The render target is an ordinary bitmap (it can be drawn as an image into another one).
using Framebuffer = Bitmap;

// PNG files are straight alpha; these convert on the way in and out.
bool writePng(const Bitmap& image, const std::string& path);
std::vector<uint8_t> encodePng(const Bitmap& image);
// Any format stb_image reads (PNG, JPEG, ...). Returns false and leaves `out` empty on failure.
bool readPng(const std::string& path, Bitmap& out);
bool decodeImage(const uint8_t* data, size_t size, Bitmap& out);

// Largest per-channel difference between two bitmaps of equal size, and how many pixels differ by
// more than `tolerance`; a size mismatch counts every pixel of the larger one.
struct ImageDiff {
  int maxChannelDelta = 0;
  long pixelsOver = 0;
};
ImageDiff compareImages(const Bitmap& a, const Bitmap& b, int tolerance);

}  // namespace nf
