// A harness around an app on an in-memory file system, fed a script as a string.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/render/Font.h"
#include "engine/store/FileSystem.h"
#include "platform/app/App.h"
#include "platform/headless/Harness.h"

namespace nf::test {

struct RunResult {
  int status;
  std::string out, err;
};

// Loaded once: every test makes an app of its own.
inline FontLibrary* sharedFonts() {
  static FontLibrary* fonts = [] {
    auto* f = new FontLibrary;
    loadFonts(*f, NF_FONT_DIR);
    return f;
  }();
  return fonts;
}

inline AppOptions memoryOptions(FileSystem& fs) {
  AppOptions o;
  o.fonts = sharedFonts();
  o.fileSystem = &fs;
  o.dataDir = "/data";
  o.startDate = {2024, 3, 5, 9, 30, 0};
  return o;
}

class HarnessTest : public ::testing::Test {
 protected:
  HarnessTest() : app(memoryOptions(fs)), harness(app, out, err) {}

  RunResult run(const std::string& script) {
    out.str(""), err.str("");
    std::istringstream in(script);
    int status = harness.run(in);
    return {status, out.str(), err.str()};
  }
  long frameCount() { return app.world().clock().frameCount(); }

  MemoryFileSystem fs;
  std::ostringstream out, err;
  App app;
  Harness harness;
};

}  // namespace nf::test
