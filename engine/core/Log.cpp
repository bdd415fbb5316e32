// Log sinks: standard error and a bounded in-memory capture.
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>

namespace nf {
namespace {
struct LogState {
  std::deque<std::string> lines;
  bool echo = false;
  bool capture = true;
};
// Built on first use, so a write made during another file's static initialisation still finds a
// constructed buffer.
LogState& state() {
  static LogState s;
  return s;
}
constexpr size_t kMaxCaptured = 20000;
}  // namespace

void Log::write(const std::string& line) {
  LogState& s = state();
  if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
  if (!s.capture) return;
  s.lines.push_back(line);
  // Drops the oldest line once the cap is passed: the 20001st captured line pushes out the first,
  // so a late drain returns just the newest 20000.
  if (s.lines.size() > kMaxCaptured) s.lines.pop_front();
}

std::vector<std::string> Log::drain() {
  LogState& s = state();
  std::vector<std::string> out(s.lines.begin(), s.lines.end());
  s.lines.clear();
  return out;
}

void Log::setEcho(bool toStderr) { state().echo = toStderr; }
void Log::setCapture(bool on) { state().capture = on; }

}  // namespace nf
