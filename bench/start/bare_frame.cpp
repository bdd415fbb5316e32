// The yardstick of the start benchmark: a bare process that does the least a first frame
// needs, reading the Latin fonts the game starts with and drawing one frame of the same size
// (a clear and a line of text) with the same renderer, says "drawn" on standard output (where the
// benchmark stops its clock, as it does at the game's first answer) and exits.
//   bare_frame FONT_DIR [W H]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/Font.h"
#include "engine/render/SoftwareRenderer.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bare_frame FONT_DIR [W H]\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  const int w = argc > 3 ? std::atoi(argv[2]) : 1080, h = argc > 3 ? std::atoi(argv[3]) : 1920;
  nf::FontLibrary fonts;
  for (const char* f : {"Comfortaa-Bold.ttf", "Comfortaa-Regular.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans.ttf"}) {
    const int id = fonts.addFontFile(dir + f);
    if (id < 0) return std::fprintf(stderr, "bare_frame: cannot read %s%s\n", dir.c_str(), f), 1;
    fonts.addToChain(nf::FontFace::Bold, id);
  }
  nf::Framebuffer fb(w, h);
  nf::SoftwareRenderer r(fb, &fonts);
  r.beginFrame();
  r.clear(nf::Color{0.2f, 0.2f, 0.3f, 1});
  r.drawText("Loading", {float(w) / 3, float(h) / 2}, {nf::FontFace::Bold, 64, nf::Color{1, 1, 1, 1}});
  if (r.pixelsWritten() == 0) return 1;
  std::puts("drawn");
  std::fflush(stdout);
  return 0;
}
