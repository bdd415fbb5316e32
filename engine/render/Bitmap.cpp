// Pixel conversions, PNG files in and out (stb_image / stb_image_write) and image comparison.
#include "engine/render/Bitmap.h"

#include <cstdlib>
#include <cstring>

#include "engine/render/PixelOps.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace nf {

// Converts between float colours, packed premultiplied pixels and the straight-alpha bytes that
// image files use, and compares bitmaps. Writing goes through straightBytes, which divides alpha
// out, then to stb; reading takes RGBA bytes from stb and multiplies alpha in through
// fromStraight. Pixels in a Bitmap are therefore treated as premultiplied throughout, and both
// directions round to the nearest step.
uint32_t premultipliedPixel(Color c) {
  float a = std::clamp(c.a, 0.f, 1.f);
  auto q = [a](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * a * 255.f + 0.5f); };
  return packPixel(q(c.r), q(c.g), q(c.b), static_cast<uint32_t>(a * 255.f + 0.5f));
}

// Zeroed as one block (a memset) and filled by the shared fill loop: a vector's fill with a
// value known only at run time is a loop over the pixels, several milliseconds for a phone's
// framebuffer in the browser's first frame.
void Bitmap::resize(int w, int h, uint32_t fill) {
  width = w;
  height = h;
  // Clearing first makes the resize zero every pixel; without it, old pixels would survive and a
  // fill of 0 would leave them showing.
  pixels.clear();
  pixels.resize(size_t(w) * size_t(h));
  if (fill != 0) fillPixels(pixels.data(), pixels.size(), fill);
}

Color pixelColor(uint32_t p) {
  uint32_t a = pixelA(p);
  // Zero alpha holds no recoverable colour and would divide by zero below.
  if (a == 0) return {0, 0, 0, 0};
  // The 255 scale cancels out: red 64 at alpha 128 gives 64 / 128 = 0.5.
  float inv = 1.f / float(a);
  return {pixelR(p) * inv, pixelG(p) * inv, pixelB(p) * inv, a / 255.f};
}

namespace {

// Straight-alpha RGBA bytes for file formats.
std::vector<uint8_t> straightBytes(const Bitmap& image) {
  std::vector<uint8_t> out(image.pixels.size() * 4);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    uint32_t p = image.pixels[i], a = pixelA(p);
    uint8_t* o = &out[i * 4];
    // Opaque pixels need no division and clear ones cannot have it, so both are copied as they
    // are.
    if (a == 255 || a == 0) {
      o[0] = uint8_t(pixelR(p));
      o[1] = uint8_t(pixelG(p));
      o[2] = uint8_t(pixelB(p));
    } else {
      // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap
      // catches a channel larger than its alpha, which would not fit a byte.
      o[0] = uint8_t(std::min<uint32_t>(255, (pixelR(p) * 255 + a / 2) / a));
      o[1] = uint8_t(std::min<uint32_t>(255, (pixelG(p) * 255 + a / 2) / a));
      o[2] = uint8_t(std::min<uint32_t>(255, (pixelB(p) * 255 + a / 2) / a));
    }
    o[3] = uint8_t(a);
  }
  return out;
}

bool fromStraight(const unsigned char* data, int w, int h, Bitmap& out) {
  // A failed decode arrives here as null data, so both readers report failure through this one
  // check.
  if (!data || w <= 0 || h <= 0) return false;
  out.resize(w, h);
  for (size_t i = 0; i < out.pixels.size(); ++i) {
    const unsigned char* s = data + i * 4;
    uint32_t a = s[3];
    // Rounded integer multiply: 128 at alpha 128 gives (16384 + 127) / 255 = 64.
    auto pm = [a](uint32_t v) { return (v * a + 127) / 255; };
    out.pixels[i] = packPixel(pm(s[0]), pm(s[1]), pm(s[2]), a);
  }
  return true;
}

// Callback for stb, which may deliver the file in several pieces; ctx is the vector being filled.
void appendBytes(void* ctx, void* data, int size) {
  auto* v = static_cast<std::vector<uint8_t>*>(ctx);
  auto* d = static_cast<uint8_t*>(data);
  v->insert(v->end(), d, d + size);
}

}  // namespace

bool writePng(const Bitmap& image, const std::string& path) {
  if (image.empty()) return false;
  std::vector<uint8_t> bytes = straightBytes(image);
  return stbi_write_png(path.c_str(), image.width, image.height, 4, bytes.data(), image.width * 4) != 0;
}

std::vector<uint8_t> encodePng(const Bitmap& image) {
  std::vector<uint8_t> png;
  if (image.empty()) return png;
  std::vector<uint8_t> bytes = straightBytes(image);
  stbi_write_png_to_func(appendBytes, &png, image.width, image.height, 4, bytes.data(), image.width * 4);
  return png;
}

bool readPng(const std::string& path, Bitmap& out) {
  // Reset first, so a failed read leaves an empty bitmap rather than the previous image.
  out = Bitmap{};
  int w = 0, h = 0, n = 0;
  // The final 4 asks for RGBA whatever the file holds, as fromStraight steps four bytes per pixel;
  // n receives the file's own channel count and is not used.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  bool ok = fromStraight(data, w, h, out);
  stbi_image_free(data);
  return ok;
}

bool decodeImage(const uint8_t* bytes, size_t size, Bitmap& out) {
  out = Bitmap{};
  // The limit of 2^30 bytes keeps the cast of size to int in range.
  if (!bytes || size == 0 || size > size_t(1) << 30) return false;
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load_from_memory(bytes, int(size), &w, &h, &n, 4);
  bool ok = fromStraight(data, w, h, out);
  stbi_image_free(data);
  return ok;
}

ImageDiff compareImages(const Bitmap& a, const Bitmap& b, int tolerance) {
  ImageDiff d;
  // Different dimensions count as a complete mismatch, with every pixel of the larger image over.
  if (a.width != b.width || a.height != b.height) {
    d.maxChannelDelta = 255;
    d.pixelsOver = std::max(long(a.pixels.size()), long(b.pixels.size()));
    return d;
  }
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    uint32_t p = a.pixels[i], q = b.pixels[i];
    if (p == q) continue;
    int m = 0;
    // Takes the largest difference among the four channels, alpha included. With tolerance 3, a
    // difference of 3 raises maxChannelDelta but is not counted in pixelsOver.
    for (int s = 0; s < 32; s += 8) m = std::max(m, std::abs(int((p >> s) & 255) - int((q >> s) & 255)));
    d.maxChannelDelta = std::max(d.maxChannelDelta, m);
    if (m > tolerance) ++d.pixelsOver;
  }
  return d;
}

}  // namespace nf
