// The command line of ninefold-headless (its --help text, Help.cpp, lists every option).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Device.h"

namespace nf {

// What the device and the outside services are like when the app starts, in force before it
// is built: each is what the harness command of the same name sets, given before the first
// frame. Unset: the command's default.
struct LaunchConditions {
  std::optional<bool> net;             // --net on|off: network reachability
  std::optional<bool> adsFill;         // --ads-fill on|off: whether ad loads succeed
  std::optional<double> adsLatency;    // --ads-latency S: seconds before a load answers
  std::string remoteFile;              // --remote FILE: the remote backend's document ("": none)
  std::optional<LocalDateTime> date;   // --date: the device's local date and time
};

struct HeadlessOptions {
  std::string dataDir;  // "" : a new empty temporary folder
  int width = 1080, height = 1920;
  float dpi = 420;
  uint64_t seed = 1;
  bool groups = false;
  std::string script;  // "" or "-": standard input
  std::string replay;  // a recorded session to play before the script ("" : none)
  LaunchConditions launch;
  bool help = false;   // --help: print the usage and run nothing
};

// Reads the arguments (without the program name); false with a message in `error` when they
// are not understood.
bool parseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& out, std::string& error);

}  // namespace nf
