// The text `ninefold-headless --help` prints: how to start the harness and every command it
// understands, one line each (HEADLESS.md beside the README describes them in full).
#pragma once
#include <string_view>

namespace nf {

std::string_view headlessHelp();

}  // namespace nf
