// The automation harness: reads commands line by line, drives the app on a fixed 1/60 s step
// through the same pointer and key feed a player uses, and answers inspection commands with one
// line of JSON each. Commands live in a table that other code extends (the game's commands,
// the simulated services' controls).
#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "platform/headless/FrameStats.h"

namespace nf {

class App;
class Harness;

// Thrown by a command that cannot be carried out; the harness stops with exit status 2 and
// reports the line and the message.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One command line, split into words, with strict readers for its arguments. Argument 0 is the
// first word after the command name. Every reader throws CommandError with a message that
// names the argument when it is missing or malformed.
class Command {
 public:
  Command(Harness& harness, std::string_view line, int lineNumber);

  Harness& harness() const { return *harness_; }
  App& app() const;
  const std::string& name() const { return name_; }
  int lineNumber() const { return lineNumber_; }
  size_t argCount() const { return args_.size(); }

  const std::string& word(size_t i, std::string_view what) const;
  double number(size_t i, std::string_view what) const;
  long long integer(size_t i, std::string_view what) const;
  // "on" / "off".
  bool onOff(size_t i, std::string_view what) const;
  // One of the given words; returns its index in the list.
  size_t choice(size_t i, std::string_view what, std::initializer_list<std::string_view> words) const;
  // The rest of the line from argument i on, as written (inner spaces kept); "" when absent.
  std::string rest(size_t i) const;
  // Fails unless the command has between min and max arguments.
  void expectArgs(size_t min, size_t max) const;
  [[noreturn]] void fail(const std::string& why) const;

 private:
  Harness* harness_;
  std::string line_;
  int lineNumber_;
  std::string name_;
  std::vector<std::string> args_;
  std::vector<size_t> offsets_;  // where each argument starts in line_
};

class Harness {
 public:
  static constexpr double kStep = 1.0 / 60.0;

  // The harness prints answers to `out` and the one failure line to `err`.
  Harness(App& app, std::ostream& out, std::ostream& err);
  ~Harness();

  // A command handler: reads its arguments from the Command, drives the app through the
  // harness, prints its answer with print(). It throws CommandError (or calls
  // Command::fail) when it cannot be carried out.
  using Handler = std::function<void(Command&)>;
  // Adds a command, replacing one of the same name.
  void addCommand(const std::string& name, Handler handler);
  bool hasCommand(const std::string& name) const;
  std::vector<std::string> commandNames() const;

  // Runs a script to its end, to `quit`, or to the first failing line. Returns the exit
  // status: 0, or 2 after writing one line to `err`.
  int run(std::istream& in);
  enum class LineResult { Ok, Quit, Failed };
  LineResult runLine(std::string_view line, int lineNumber);

  App& app() { return *app_; }

  // What handlers use.
  void frames(int n);
  void frame() { frames(1); }
  // Frames until `seconds` of game time have passed (at least one frame). While the game
  // clock stands still (time scale 0) the real time of those frames counts instead, so a
  // wait always ends.
  void waitSeconds(double seconds);
  void pointerDown(Vec2 p);
  void pointerMove(Vec2 p);
  void pointerUp(Vec2 p);
  void tap(Vec2 p);
  void drag(Vec2 from, Vec2 to, double seconds);
  // Prints one answer line and flushes it, so a driver reading the output sees it at once.
  void print(const std::string& line);
  void quit() { quit_ = true; }
  // The frames run since the last `stats` answer (or the launch).
  FrameStats& frameStats() { return stats_; }

 private:
  // One frame of the app, timed and counted.
  void runFrame();
  App* app_;
  std::ostream* out_;
  std::ostream* err_;
  std::map<std::string, Handler> commands_;
  bool quit_ = false;
  FrameStats stats_;
};

// The harness's own commands: time, player input, environment and inspection.
void addBuiltinCommands(Harness& h);
// The commands other layers contribute (ExtraCommands.cpp); every harness gets them after the
// built-in ones, so they may replace one.
void addExtraCommands(Harness& h);

}  // namespace nf
