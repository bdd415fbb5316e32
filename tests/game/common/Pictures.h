// What the game's picture tests share: the fonts, loaded once per test program, and where a
// rendered picture goes (the folder named by an environment variable, else the test temp folder).
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Font.h"

namespace ninefold::testing {

inline const nf::FontLibrary& testFonts() {
  static const nf::FontLibrary* fonts = [] {
    auto* lib = new nf::FontLibrary();
    lib->loadDirectory(NF_FONT_DIR);
    return lib;
  }();
  return *fonts;
}

inline std::string picturePath(const char* folderVariable, const std::string& name) {
  const char* dir = std::getenv(folderVariable);
  return (dir ? std::string(dir) : ::testing::TempDir()) + "/" + name;
}

}  // namespace ninefold::testing
