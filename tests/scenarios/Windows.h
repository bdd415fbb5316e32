// The window sizes the game supports, for the tests that check a screen in each of them.
#pragma once

namespace ninefold::scenario {

struct Window {
  const char* name;
  float w, h, dpi;
};

// Phones at 411 dp wide (the 420 dpi reference phone) or 3x, tablets at 264 dpi, landscape
// windows of a laptop (160 dpi, touch) and a phone held sideways.
inline const Window kWindows[] = {
    {"phone720x1280", 720, 1280, 280},   {"phone1080x1920", 1080, 1920, 420}, {"phone1080x2400", 1080, 2400, 420},
    {"phone390x844at3x", 1170, 2532, 480}, {"tablet1536x2048", 1536, 2048, 264}, {"tablet2048x1536", 2048, 1536, 264},
    {"landscape1280x800", 1280, 800, 160}, {"landscape1920x1080", 1920, 1080, 160},
    {"landscape844x390at3x", 2532, 1170, 480},
};

}  // namespace ninefold::scenario
