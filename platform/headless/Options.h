// The command line of ninefold-headless (its --help text, Help.cpp, lists every option).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace nf {

struct HeadlessOptions {
  std::string dataDir;  // "" : a new empty temporary folder
  int width = 1080, height = 1920;
  float dpi = 420;
  uint64_t seed = 1;
  bool groups = false;
  std::string script;  // "" or "-": standard input
  std::string replay;  // a recorded session to play before the script ("" : none)
  bool help = false;   // --help: print the usage and run nothing
};

// Reads the arguments (without the program name); false with a message in `error` when they
// are not understood.
bool parseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& out, std::string& error);

}  // namespace nf
