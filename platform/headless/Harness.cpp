// The harness loop, the command table and the argument readers.
#include "platform/headless/Harness.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>

#include "engine/ui/ScreenRenderer.h"
#include "platform/app/App.h"

namespace nf {
namespace {

// Turns script lines into calls on the app. run() numbers the lines and passes each to runLine(),
// which splits it into a Command, finds the handler by name and calls it; an argument reader that
// rejects its input throws, and runLine() turns that into one error line and a Failed result.
// Handlers drive the app through the pointer, drag and wait methods, which all end in runFrame(),
// where the app advances one fixed step and the frame's cost is recorded.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

// Keeps its own copy of the line, since rest() cuts from it later. Words split at white space
// only, with no quoting: "tap  10 20" gives the name tap, the arguments 10 and 20, and the offsets
// 5 and 8.
Command::Command(Harness& harness, std::string_view line, int lineNumber)
    : harness_(&harness), line_(line), lineNumber_(lineNumber) {
  size_t i = 0;
  bool first = true;
  while (i < line_.size()) {
    while (i < line_.size() && isSpace(line_[i])) ++i;
    // Trailing blanks end here; without the break they would add an empty last argument.
    if (i >= line_.size()) break;
    size_t start = i;
    while (i < line_.size() && !isSpace(line_[i])) ++i;
    std::string w = line_.substr(start, i - start);
    if (first) {
      name_ = std::move(w);
      first = false;
    } else {
      args_.push_back(std::move(w));
      offsets_.push_back(start);
    }
  }
}

App& Command::app() const { return harness_->app(); }

void Command::fail(const std::string& why) const { throw CommandError(name_ + ": " + why); }

const std::string& Command::word(size_t i, std::string_view what) const {
  if (i >= args_.size()) fail("missing " + std::string(what));
  return args_[i];
}

double Command::number(size_t i, std::string_view what) const {
  const std::string& w = word(i, what);
  // strtod sets errno on an error but does not clear it on success, so an old ERANGE would reject
  // a good number.
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(w.c_str(), &end);
  // Leftover text as in 5px, values out of range, and the nan and inf that strtod accepts all fail
  // here.
  if (end == w.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v))
    fail(std::string(what) + " is not a number: " + quoted(w));
  return v;
}

long long Command::integer(size_t i, std::string_view what) const {
  const std::string& w = word(i, what);
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(w.c_str(), &end, 10);
  if (end == w.c_str() || *end != '\0' || errno == ERANGE)
    fail(std::string(what) + " is not an integer: " + quoted(w));
  return v;
}

// Lists off first, so that index 1 means on.
bool Command::onOff(size_t i, std::string_view what) const { return choice(i, what, {"off", "on"}) == 1; }

size_t Command::choice(size_t i, std::string_view what, std::initializer_list<std::string_view> words) const {
  const std::string& w = word(i, what);
  size_t k = 0;
  std::string list;
  for (std::string_view c : words) {
    if (w == c) return k;
    list += (k ? "|" : "") + std::string(c);
    ++k;
  }
  fail(std::string(what) + " must be " + list + ", not " + quoted(w));
}

std::string Command::rest(size_t i) const {
  if (i >= args_.size()) return "";
  // Drops trailing white space, such as the carriage return that getline leaves from a CRLF
  // script.
  size_t end = line_.size();
  while (end > offsets_[i] && isSpace(line_[end - 1])) --end;
  return line_.substr(offsets_[i], end - offsets_[i]);
}

void Command::expectArgs(size_t min, size_t max) const {
  if (args_.size() < min || args_.size() > max) {
    std::string want = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
    fail(std::string(args_.size() < min ? "missing arguments: " : "") + "takes " + want + " argument" +
         (max == 1 ? "" : "s") + ", got " + std::to_string(args_.size()));
  }
}

Harness::Harness(App& app, std::ostream& out, std::ostream& err) : app_(&app), out_(&out), err_(&err) {
  addBuiltinCommands(*this);
  addExtraCommands(*this);
}

Harness::~Harness() = default;

void Harness::addCommand(const std::string& name, Handler handler) { commands_[name] = std::move(handler); }

bool Harness::hasCommand(const std::string& name) const { return commands_.count(name) != 0; }

Harness::LineResult Harness::runLine(std::string_view line, int lineNumber) {
  Command cmd(*this, line, lineNumber);
  // Splitting has already dropped leading blanks, so an indented # line is skipped too.
  if (cmd.name().empty() || cmd.name()[0] == '#') return LineResult::Ok;
  try {
    auto it = commands_.find(cmd.name());
    if (it == commands_.end()) throw CommandError("unknown command " + quoted(cmd.name()));
    // The copy keeps the function alive when a handler replaces its own command while it runs.
    Handler handler = it->second;  // a handler may add commands
    handler(cmd);
  } catch (const std::exception& e) {
    *err_ << "line " << lineNumber << ": " << e.what() << std::endl;
    return LineResult::Failed;
  }
  // quit() just sets a flag, so the handler finishes first, and one that throws after calling it
  // still yields Failed.
  if (quit_) return LineResult::Quit;
  return LineResult::Ok;
}

std::vector<std::string> Harness::commandNames() const {
  std::vector<std::string> names;
  for (const auto& [name, handler] : commands_) names.push_back(name);
  return names;
}

int Harness::run(std::istream& in) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    switch (runLine(line, number)) {
      case LineResult::Ok: break;
      case LineResult::Quit: return 0;
      case LineResult::Failed: return 2;
    }
  }
  return 0;
}

void Harness::runFrame() {
  const ScreenRenderer& r = app_->renderer();
  const long drawnBefore = r.frameCount();
  auto t0 = std::chrono::steady_clock::now();
  app_->frame(kStep);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  // A frame that did not reach the render phase wrote nothing.
  stats_.record(ms, r.frameCount() != drawnBefore ? static_cast<uint64_t>(r.pixelsDrawn()) : 0);
}

void Harness::frames(int n) {
  for (int i = 0; i < n; ++i) runFrame();
}

// If each frame moves the clock by 1/60 s, a wait of 0.1 s takes six frames; the 1e-9 margin keeps
// rounding in the sum from adding a seventh.
void Harness::waitSeconds(double seconds) {
  double elapsed = 0;
  do {
    double before = app_->world().clock().time();
    runFrame();
    double passed = app_->world().clock().time() - before;
    elapsed += passed > 0 ? passed : kStep;
  } while (elapsed + 1e-9 < seconds);
}

void Harness::pointerDown(Vec2 p) {
  app_->pointerDown(p);
  frame();
}

void Harness::pointerMove(Vec2 p) {
  app_->pointerMove(p);
  frame();
}

void Harness::pointerUp(Vec2 p) {
  app_->pointerUp(p);
  frame();
}

void Harness::tap(Vec2 p) {
  pointerDown(p);
  pointerUp(p);
}

// Spaces the moves evenly: 0.25 s gives 15 moves, and 0 s still gives one. With the frames of the
// press and the release, 15 moves take 17 frames.
void Harness::drag(Vec2 from, Vec2 to, double seconds) {
  pointerDown(from);
  int steps = std::max(1, static_cast<int>(std::lround(seconds / kStep)));
  for (int i = 1; i <= steps; ++i) pointerMove(lerp(from, to, static_cast<float>(i) / steps));
  pointerUp(to);
}

void Harness::print(const std::string& line) {
  *out_ << line << '\n';
  out_->flush();
}

}  // namespace nf
