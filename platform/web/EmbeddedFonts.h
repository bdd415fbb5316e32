// The font files built into the web build (written by tools/embed_fonts.py at build time).
#pragma once
#include <cstddef>
#include <vector>

namespace nf {

struct EmbeddedFont {
  const char* name;  // the file's name, as FontLibrary's standard set names it
  const unsigned char* data;
  size_t size;
};

const std::vector<EmbeddedFont>& embeddedFonts();

}  // namespace nf
