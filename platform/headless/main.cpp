// ninefold-headless: the whole app without a window, driven by a script of commands.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/core/FreedMemory.h"
#include "platform/app/App.h"
#include "platform/app/SessionRecording.h"
#include "platform/headless/Harness.h"
#include "platform/headless/Help.h"
#include "platform/headless/LaunchConditions.h"
#include "platform/headless/Options.h"

namespace {

// A fresh folder that is removed again when the run ends.
struct TemporaryFolder {
  // Stays empty when no folder could be made; main checks for that before going on.
  std::string path;
  TemporaryFolder() {
    std::error_code ec;
    std::string base = std::filesystem::temp_directory_path(ec).string();
    if (ec || base.empty()) base = "/tmp";
    // mkdtemp rewrites the six X's in place and creates the folder, so the pattern must be a
    // writable string.
    std::string pattern = base + "/ninefold-headless-XXXXXX";
    if (char* p = mkdtemp(pattern.data())) path = p;
  }
  ~TemporaryFolder() {
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

int main(int argc, char** argv) {
  nf::mapLargeBlocksApart();
  std::vector<std::string> args(argv + 1, argv + argc);
  nf::HeadlessOptions opt;
  std::string error;
  if (!nf::parseHeadlessOptions(args, opt, error)) {
    std::cerr << "ninefold-headless: " << error << " (--help lists the options)" << std::endl;
    return 2;
  }
  if (opt.help) {
    std::cout << nf::headlessHelp();
    return 0;
  }

  // Opened before the folder and the app exist, so a wrong script path ends the run with nothing
  // created.
  std::ifstream file;
  bool fromStdin = opt.script.empty() || opt.script == "-";
  if (!fromStdin) {
    file.open(opt.script);
    if (!file) {
      std::cerr << "ninefold-headless: cannot open the script " << opt.script << std::endl;
      return 2;
    }
  }

  // Declared outside the app's block so that it outlives the app, whose analytics sink still
  // flushes waiting lines into the data folder while it is destroyed.
  TemporaryFolder temp;
  nf::AppOptions ao;
  ao.dataDir = opt.dataDir.empty() ? temp.path : opt.dataDir;
  if (ao.dataDir.empty()) {
    std::cerr << "ninefold-headless: cannot create a temporary data folder" << std::endl;
    return 2;
  }
  ao.screenSize = {static_cast<float>(opt.width), static_cast<float>(opt.height)};
  ao.dpi = opt.dpi;
  ao.seed = opt.seed;
  ao.groups = opt.groups;
  ao.standInServices = true;

  // A recorded session brings its own start: screen, seed, date, the data folder's files.
  nf::SessionRecording replay;
  if (!opt.replay.empty()) {
    std::ifstream in(opt.replay, std::ios::binary);
    nf::PosixFileSystem fs;
    if (!in) {
      error = "cannot open the recording " + opt.replay;
    } else {
      // The extra parentheses keep this from being read as a function declaration.
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (!nf::parseSessionRecording(text, replay, error)) error = opt.replay + ": " + error;
      else nf::writeSessionFiles(fs, ao.dataDir, replay.start, error);
    }
    // Opening, parsing and writing the files all report through `error`; text in it ends the run.
    if (!error.empty()) {
      std::cerr << "ninefold-headless: " << error << std::endl;
      return 2;
    }
    // Applied after the command line's values are in ao, so what the recording brings replaces
    // them.
    nf::applySessionOptions(replay.start, ao);
  }

  int status = 0;
  {
    nf::App app(ao);
    if (!opt.replay.empty()) nf::applySessionServices(app, replay.start);
    // Conditions named on the command line come last, over what a recording brought.
    if (!nf::applyLaunchConditions(app, opt.launch, error)) {
      std::cerr << "ninefold-headless: " << error << std::endl;
      return 2;
    }
    // The recorded events play after the content is installed and before the harness reads its
    // first command, so the script carries on from where the recording ends.
    nf::installContent(app);
    nf::playSessionEvents(app, replay.events);
    nf::Harness harness(app, std::cout, std::cerr);
    status = harness.run(fromStdin ? std::cin : file);
  }
  return status;
}
