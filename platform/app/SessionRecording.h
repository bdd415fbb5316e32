// Recording a session as it is played, and playing a recording back. A recording holds what the
// app cannot decide by itself: what it started from (seed, date, screen, the stand-in services'
// settings, the remote document they serve, the data folder's files) and everything the shell
// fed it afterwards (pointer, keys, focus, screen changes, real time away, each frame's
// time step). The app is deterministic given these, so playing them back frame for frame
// reaches the same state and the same picture.
//
// The desktop program and the browser build record every session into the data folder's
// "replays/" folder and keep the last five; `ninefold-headless --replay FILE` plays one back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyRouter.h"
#include "engine/services/Device.h"

namespace nf {

class App;
struct AppOptions;
class FileSystem;

// What a session started from.
struct SessionStart {
  uint64_t seed = 1;
  LocalDateTime date;
  Vec2 screenSize{1080, 1920};
  float dpi = 420;
  Rect safeArea{};
  bool groups = false;
  // The stand-in services as the shell set them up (the desktop asks for consent and fills
  // ads; the harness answers consent forms by itself).
  bool adsFill = true;
  bool consentRequired = false;
  int consentScriptedAnswer = -1;  // SimulatedConsent::FormAnswer, or -1: the player answers
  bool online = true;
  // The remote configuration document the backend served when the session started (none: the
  // backend had none). A file changed during the session is not followed.
  std::optional<std::string> remoteDocument;
  // The files of the data folder (name, bytes) before the app read them.
  std::vector<std::pair<std::string, std::string>> files;
};

struct SessionEvent {
  enum class Kind : uint8_t { Down, Move, Up, Cancel, Back, Key, Pause, Resume, RealTime, Screen, Frame };
  Kind kind = Kind::Frame;
  Vec2 point{};      // Down, Move, Up
  double seconds = 0;  // Frame: the step (run `count` times); RealTime: the time away
  int count = 1;
  Vec2 size{};       // Screen
  float dpi = 0;
  Rect safeArea{};
  Key key = Key::Enter;  // Key
};

struct SessionRecording {
  SessionStart start;
  std::vector<SessionEvent> events;
  // The recorder reached its size limit here; nothing after it was kept.
  bool truncated = false;
};

// The text form: a first line "ninefold-replay 1", a JSON line with the start, one line per
// event (frames with the same step run together: "f STEP COUNT"), and "truncated" when the
// limit was reached.
std::string formatSessionStart(const SessionStart& start);
std::string formatSessionEvent(const SessionEvent& e);
// False with a reason (line and cause) when the text is not a recording.
bool parseSessionRecording(std::string_view text, SessionRecording& out, std::string& error);

// Feeds what a shell hands the app into a recording file. Attached to an App (App::setRecorder),
// which reports every input, screen change, pause and frame. The file is rewritten whole when
// the app is paused (a closing tab or a killed phone app pauses first), when the recorder goes,
// and otherwise after kFlushEverySeconds of session time plus one second per kFlushSlowdownBytes
// already recorded: a longer recording costs more to write, so it is written less often and
// the cost per second of play stays about the same (a desktop frame adds some 17 bytes, so a
// quarter of an hour of play is written once a minute). A session that ends badly still leaves
// nearly all of it.
class SessionRecorder {
 public:
  // Limit chosen for a desktop disk: about an hour of continuous play at 60 frames a second.
  static constexpr size_t kDesktopLimitBytes = 4u << 20;
  // Browser storage holds a few megabytes for the whole site: five recordings must fit.
  static constexpr size_t kBrowserLimitBytes = 256u << 10;
  static constexpr double kFlushEverySeconds = 5;
  static constexpr size_t kFlushSlowdownBytes = 16u << 10;

  SessionRecorder(FileSystem& fs, std::string path, const SessionStart& start, size_t limitBytes);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  void add(const SessionEvent& e);
  // Writes what was recorded so far.
  void flush();
  const std::string& path() const { return path_; }
  bool truncated() const { return truncated_; }
  size_t bytes() const { return text_.size(); }

 private:
  void append(const SessionEvent& e);
  void closeFrames();
  FileSystem* fs_;
  std::string path_;
  std::string text_;
  size_t limit_;
  bool truncated_ = false;
  bool dirty_ = false;
  SessionEvent frames_{};  // the run of equal frame steps not yet written
  double sinceFlush_ = 0;
};

// The folder of the recordings inside a data folder, and how many a device keeps.
inline constexpr const char* kReplayFolder = "replays";
inline constexpr int kKeptReplays = 5;

// What the app starts from now: its options, the stand-ins' settings, the remote document and
// the data folder's files (all but the recordings and the analytics log, which the game never
// reads back).
SessionStart captureSessionStart(App& app);
// Starts recording this app's session into a new file of the data folder's "replays/" folder
// and removes the oldest recordings beyond the last five. Call it after the shell set up the
// stand-in services and before the content is installed. Returns the recording's path ("" when
// the folder cannot be made).
std::string startSessionRecording(App& app, size_t limitBytes);
// The newest recording of a data folder, if any (the browser's `?replay` downloads it).
std::optional<std::pair<std::string, std::string>> newestSessionRecording(FileSystem& fs, const std::string& dataDir);

// Playing back: the files written into the data folder and the options of the app to build,
// then (on the built app, before its content is installed) the services set as they were, and
// after installation every event in order.
bool writeSessionFiles(FileSystem& fs, const std::string& dataDir, const SessionStart& start, std::string& error);
void applySessionOptions(const SessionStart& start, AppOptions& options);
void applySessionServices(App& app, const SessionStart& start);
void playSessionEvents(App& app, const std::vector<SessionEvent>& events);

}  // namespace nf
