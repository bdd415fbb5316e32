// The recording file's text form, the recorder, the replays folder and the playback.
#include "platform/app/SessionRecording.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/store/FileSystem.h"
#include "platform/app/App.h"
#include "platform/services/PlatformServices.h"

namespace nf {
namespace {

// Turns a session into text that can be replayed, and back again. A recorder is given a snapshot
// of the app's launch state, then each input and frame the App reports, and rewrites one growing
// text file of it at intervals. That text is a magic line, one JSON line with the start state and
// one short line per event, and parsing accepts the same grammar. For playback the calls have an
// order: the stored files and options go in before an App is built on them, the service settings
// after, and then the events are fed through the App's public methods.
constexpr std::string_view kMagic = "ninefold-replay 1";
// A data file larger than this is left out of a recording (the game's own files are a few
// kilobytes; a larger one is not the game's).
constexpr size_t kMaxDataFileBytes = 1u << 20;

// File contents can be arbitrary bytes, which a JSON string cannot carry as they are, so each
// becomes two digits: 78 gives 78 >> 4 = 4 and 78 & 15 = 14, written "4e". The loop reads unsigned
// chars because a negative char would index outside the digits.
std::string hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Reverses hex(), also taking capital digits: "4e" gives 4 * 16 + 14 = 78. Odd lengths and other
// characters fail, and out may then hold the bytes decoded so far, so callers decode into a local
// string first.
bool unhex(std::string_view text, std::string& out) {
  if (text.size() % 2) return false;
  auto nibble = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  out.clear();
  out.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = nibble(text[i]), lo = nibble(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

// Splits at runs of spaces, so doubled, leading or trailing spaces add no empty words. The results
// are views into line and are valid only as long as its text is.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The whole word must be a number: for "12x" strtod stops after two characters and end misses the
// end of the string. The copy supplies the terminator strtod needs, and errno is cleared first
// because strtod sets it on a range error but never resets it.
bool readDouble(std::string_view w, double& out) {
  std::string s(w);
  errno = 0;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && errno != ERANGE;
}

// Wants exactly as many words after `from` as there are targets, so a line with a missing or an
// extra number is refused. On a bad number the earlier targets have already been written.
bool readFloats(const std::vector<std::string_view>& w, size_t from, std::initializer_list<float*> out) {
  if (w.size() != from + out.size()) return false;
  size_t i = from;
  for (float* f : out) {
    double v = 0;
    if (!readDouble(w[i++], v)) return false;
    *f = static_cast<float>(v);
  }
  return true;
}

// A member of the wrong type counts as absent, so callers need just one null test.
const JsonValue* member(const JsonValue& v, std::string_view name, JsonValue::Type type) {
  const JsonValue* m = v.find(name);
  return m && m->type == type ? m : nullptr;
}

// Checks and stores the fields in turn and stops at the first bad one, with its name in error. s
// is then partly filled, which is why parseSessionRecording passes a recording of its own rather
// than the caller's.
bool readStart(const JsonValue& v, SessionStart& s, std::string& error) {
  using T = JsonValue::Type;
  auto fail = [&](const char* what) {
    error = std::string("the start line lacks a valid ") + what;
    return false;
  };
  if (v.type != T::Object) return fail("object");
  const JsonValue* seed = member(v, "seed", T::String);
  // The seed travels as a string because a JSON number read as a double cannot hold every 64-bit
  // value (2^53 + 1 is already lost). Admitting digits alone also rules out a minus sign, which
  // strtoull would accept and wrap round.
  if (!seed || seed->text.empty() || seed->text.find_first_not_of("0123456789") != std::string::npos)
    return fail("seed");
  s.seed = std::strtoull(seed->text.c_str(), nullptr, 10);
  const JsonValue* date = member(v, "date", T::String);
  if (!date || !LocalDateTime::parseIso(date->text, s.date)) return fail("date");
  auto numbers = [&](const char* name, std::initializer_list<float*> out) {
    const JsonValue* a = member(v, name, T::Array);
    if (!a || a->items.size() != out.size()) return false;
    size_t i = 0;
    for (float* f : out) {
      if (a->items[i].type != T::Number) return false;
      *f = static_cast<float>(a->items[i++].toDouble());
    }
    return true;
  };
  if (!numbers("screen", {&s.screenSize.x, &s.screenSize.y}) || s.screenSize.x < 1 || s.screenSize.y < 1)
    return fail("screen");
  if (!numbers("safe", {&s.safeArea.x, &s.safeArea.y, &s.safeArea.w, &s.safeArea.h})) return fail("safe area");
  const JsonValue* dpi = member(v, "dpi", T::Number);
  if (!dpi || dpi->toDouble() <= 0) return fail("dpi");
  s.dpi = static_cast<float>(dpi->toDouble());
  // Returns whether the switch was present, not its value: a stored false is valid, a missing
  // switch fails the start line.
  auto flag = [&](const char* name, bool& out) {
    const JsonValue* b = member(v, name, T::Bool);
    if (b) out = b->boolean;
    return b != nullptr;
  };
  if (!flag("groups", s.groups) || !flag("adsFill", s.adsFill) || !flag("consentRequired", s.consentRequired) ||
      !flag("online", s.online))
    return fail("switch");
  // -1 stands for no scripted answer; 0 to 2 are cast to the form's answer by
  // applySessionServices.
  const JsonValue* answer = member(v, "consentAnswer", T::Number);
  if (!answer || !answer->isInteger() || answer->toInt64() < -1 || answer->toInt64() > 2) return fail("consent answer");
  s.consentScriptedAnswer = static_cast<int>(answer->toInt64());
  // The one optional field: a null, as formatSessionStart writes when there is no document, leaves
  // it unset. Text that is present but not hex still fails.
  s.remoteDocument.reset();
  if (const JsonValue* remote = member(v, "remote", T::String)) {
    std::string bytes;
    if (!unhex(remote->text, bytes)) return fail("remote document");
    s.remoteDocument = std::move(bytes);
  }
  s.files.clear();
  const JsonValue* files = member(v, "files", T::Object);
  if (!files) return fail("file list");
  // Names are later joined to the data folder by writeSessionFiles, so a name must be a plain file
  // name: empty names, "." and "..", and names with a slash are refused.
  for (const auto& [name, content] : files->members) {
    std::string bytes;
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == ".." ||
        content.type != T::String || !unhex(content.text, bytes))
      return fail("file");
    s.files.emplace_back(name, std::move(bytes));
  }
  return true;
}

// Reads what formatSessionEvent writes; a new event kind needs its letter in both. Every case also
// checks the word count, so trailing words make a line invalid.
bool readEvent(std::string_view line, SessionEvent& e) {
  const std::vector<std::string_view> w = words(line);
  if (w.empty() || w[0].size() != 1) return false;
  using K = SessionEvent::Kind;
  switch (w[0][0]) {
    case 'd': e.kind = K::Down; return readFloats(w, 1, {&e.point.x, &e.point.y});
    case 'm': e.kind = K::Move; return readFloats(w, 1, {&e.point.x, &e.point.y});
    case 'u': e.kind = K::Up; return readFloats(w, 1, {&e.point.x, &e.point.y});
    case 'c': e.kind = K::Cancel; return w.size() == 1;
    case 'b': e.kind = K::Back; return w.size() == 1;
    case 'k': {
      e.kind = K::Key;
      std::optional<Key> k = w.size() == 2 ? keyNamed(w[1]) : std::nullopt;
      if (k) e.key = *k;
      return k.has_value();
    }
    case 'p': e.kind = K::Pause; return w.size() == 1;
    case 'r': e.kind = K::Resume; return w.size() == 1;
    case 't': e.kind = K::RealTime; return w.size() == 2 && readDouble(w[1], e.seconds) && e.seconds >= 0;
    case 's':
      e.kind = K::Screen;
      return readFloats(w, 1, {&e.size.x, &e.size.y, &e.dpi, &e.safeArea.x, &e.safeArea.y, &e.safeArea.w,
                               &e.safeArea.h}) &&
             e.size.x >= 1 && e.size.y >= 1 && e.dpi > 0;
    case 'f': {
      e.kind = K::Frame;
      double count = 0;
      if (w.size() != 3 || !readDouble(w[1], e.seconds) || !readDouble(w[2], count)) return false;
      // The range test comes before the cast, so the count fits an int when it is converted;
      // comparing it with the cast value then refuses fractions such as 2.5. playSessionEvents
      // runs this many frames of e.seconds each.
      if (e.seconds < 0 || e.seconds > 3600 || count < 1 || count > 1e9 || count != static_cast<int>(count)) return false;
      e.count = static_cast<int>(count);
      return true;
    }
    default: return false;
  }
}

}  // namespace

// The result has to stay on one line, because the parser takes the second line of the file as the
// whole start. The keys and value types must match those readStart looks for.
std::string formatSessionStart(const SessionStart& s) {
  JsonWriter j;
  j.beginObject();
  j.key("seed").string(std::to_string(s.seed));
  j.key("date").string(s.date.toIso());
  j.key("screen").beginArray().real(s.screenSize.x).real(s.screenSize.y).endArray();
  j.key("dpi").real(s.dpi);
  j.key("safe").beginArray().real(s.safeArea.x).real(s.safeArea.y).real(s.safeArea.w).real(s.safeArea.h).endArray();
  j.key("groups").boolean(s.groups);
  j.key("adsFill").boolean(s.adsFill);
  j.key("consentRequired").boolean(s.consentRequired);
  j.key("consentAnswer").integer(s.consentScriptedAnswer);
  j.key("online").boolean(s.online);
  j.key("remote");
  if (s.remoteDocument) j.string(hex(*s.remoteDocument));
  else j.null();
  j.key("files").beginObject();
  for (const auto& [name, bytes] : s.files) j.key(name).string(hex(bytes));
  j.endObject().endObject();
  return j.str();
}

std::string formatSessionEvent(const SessionEvent& e) {
  using K = SessionEvent::Kind;
  auto point = [&](const char* tag) { return std::string(tag) + " " + jsonNumber(e.point.x) + " " + jsonNumber(e.point.y); };
  switch (e.kind) {
    case K::Down: return point("d");
    case K::Move: return point("m");
    case K::Up: return point("u");
    case K::Cancel: return "c";
    case K::Back: return "b";
    case K::Key: return std::string("k ") + keyName(e.key);
    case K::Pause: return "p";
    case K::Resume: return "r";
    case K::RealTime: return "t " + jsonNumber(e.seconds);
    case K::Screen:
      return "s " + jsonNumber(e.size.x) + " " + jsonNumber(e.size.y) + " " + jsonNumber(e.dpi) + " " +
             jsonNumber(e.safeArea.x) + " " + jsonNumber(e.safeArea.y) + " " + jsonNumber(e.safeArea.w) + " " +
             jsonNumber(e.safeArea.h);
    case K::Frame: return "f " + jsonNumber(e.seconds) + " " + std::to_string(e.count);
  }
  return {};
}

// out is assigned only after the entire text has parsed, so a failure leaves it as it was and puts
// the reason in error.
bool parseSessionRecording(std::string_view text, SessionRecording& out, std::string& error) {
  SessionRecording r;
  size_t pos = 0;
  int lineNumber = 0;
  auto nextLine = [&](std::string_view& line) {
    if (pos >= text.size()) return false;
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    ++lineNumber;
    return true;
  };
  std::string_view line;
  if (!nextLine(line) || line != kMagic) {
    error = "not a session recording (it does not start with \"" + std::string(kMagic) + "\")";
    return false;
  }
  JsonValue start;
  std::string why;
  // why is still empty when there was no second line at all, which is how the message below tells
  // a missing start from a bad one.
  if (!nextLine(line) || !parseJson(line, start, why, JsonLimits{64u << 20, 8}) || !readStart(start, r.start, why)) {
    error = "line 2: " + (why.empty() ? std::string("the start is missing") : why);
    return false;
  }
  while (nextLine(line)) {
    if (line.empty()) continue;
    // The recorder's mark that it hit its size limit: the events before it are kept and still
    // playable, and reading stops here.
    if (line == "truncated") {
      r.truncated = true;
      break;
    }
    SessionEvent e;
    if (!readEvent(line, e)) {
      error = "line " + std::to_string(lineNumber) + ": not an event: " + std::string(line.substr(0, 60));
      return false;
    }
    r.events.push_back(e);
  }
  out = std::move(r);
  return true;
}

// ---- Recorder ----

SessionRecorder::SessionRecorder(FileSystem& fs, std::string path, const SessionStart& start, size_t limitBytes)
    : fs_(&fs), path_(std::move(path)), limit_(limitBytes) {
  // The start is written out at once, so a session that ends abruptly before the next flush still
  // leaves a valid recording. A frame count of zero means no run of frames is open.
  text_ = std::string(kMagic) + "\n" + formatSessionStart(start) + "\n";
  frames_.count = 0;
  dirty_ = true;
  flush();
}

// Writes what is still held, including an open run of frames, so the file system must outlive the
// recorder.
SessionRecorder::~SessionRecorder() { flush(); }

void SessionRecorder::append(const SessionEvent& e) {
  if (truncated_) return;
  const std::string line = formatSessionEvent(e) + "\n";
  constexpr std::string_view kEnd = "truncated\n";
  // Room for the end mark is reserved with every line, so it still fits when an event does not.
  // With a limit of 1000 and 980 bytes held, a 10-byte line just fits (980 + 10 + 10), while an
  // 11-byte one is replaced by the mark. Later events are dropped, so the file holds an unbroken
  // beginning of the session.
  if (text_.size() + line.size() + kEnd.size() > limit_) {
    text_ += kEnd;
    truncated_ = true;
    Log::warning("The session recording reached its limit of " + std::to_string(limit_) + " bytes: " + path_);
  } else {
    text_ += line;
  }
  dirty_ = true;
}

void SessionRecorder::closeFrames() {
  if (frames_.count == 0) return;
  append(frames_);
  frames_.count = 0;
}

// Consecutive frames of equal length are merged into one line: three frames of 0.5 s and one of
// 0.25 s become a count of 3 and a count of 1. Any other event closes the open run first, which
// keeps the lines in the order things happened.
void SessionRecorder::add(const SessionEvent& e) {
  using K = SessionEvent::Kind;
  if (e.kind == K::Frame) {
    if (frames_.count > 0 && frames_.seconds != e.seconds) closeFrames();
    frames_.seconds = e.seconds;
    frames_.count += e.count;
    sinceFlush_ += e.seconds * e.count;
  } else {
    closeFrames();
    append(e);
    if (e.kind == K::RealTime) sinceFlush_ += e.seconds;
  }
  // Each flush rewrites the whole text, so the interval grows with it, by one second for each full
  // kFlushSlowdownBytes (the division is between integers). A pause flushes at once, as the app
  // may not come back from the background.
  const double flushAfter = kFlushEverySeconds + static_cast<double>(text_.size() / kFlushSlowdownBytes);
  if (e.kind == K::Pause || sinceFlush_ >= flushAfter) flush();
}

// Closing the run first puts its frames into the text; a run split this way plays back the same.
// After a failed write the text is still in memory, and the next flush that follows a new line
// writes all of it.
void SessionRecorder::flush() {
  closeFrames();
  sinceFlush_ = 0;
  if (!dirty_) return;
  dirty_ = false;
  if (!fs_->writeAtomic(path_, text_)) Log::warning("Could not write the session recording " + path_);
}

// ---- The replays folder ----

namespace {

// Recordings are named by an increasing number, so the names sort by age.
bool isRecordingName(const std::string& name, long& number) {
  constexpr std::string_view kExt = ".replay";
  if (name.size() <= kExt.size() || name.compare(name.size() - kExt.size(), kExt.size(), kExt) != 0) return false;
  const std::string digits = name.substr(0, name.size() - kExt.size());
  // Nine digits at most keeps the number within a 32-bit long.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  number = std::strtol(digits.c_str(), nullptr, 10);
  return true;
}

// Sorted by number, oldest first, so back() is the newest; files with other names are ignored.
std::vector<std::pair<long, std::string>> recordingsIn(FileSystem& fs, const std::string& folder) {
  std::vector<std::pair<long, std::string>> out;
  for (const std::string& name : fs.list(folder)) {
    long n = 0;
    if (isRecordingName(name, n)) out.emplace_back(n, name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

// The seed, date and screen are those the app was launched with, while the files and service
// settings are read as they stand now. The two agree only if this runs before the session has
// changed them.
SessionStart captureSessionStart(App& app) {
  const AppOptions& o = app.options();
  SessionStart s;
  s.seed = o.seed;
  s.date = o.startDate;
  s.screenSize = o.screenSize;
  s.dpi = o.dpi;
  s.safeArea = o.safeArea;
  s.groups = o.groups;
  s.online = app.network().online();
  PlatformServices& ps = app.platformServices();
  s.adsFill = ps.ads().settings.fill;
  s.consentRequired = ps.consent().settings.required;
  s.consentScriptedAnswer = ps.consent().settings.scripted ? static_cast<int>(*ps.consent().settings.scripted) : -1;
  if (const auto& source = ps.remoteConfig().documentSource()) s.remoteDocument = source();
  FileSystem& fs = app.fileSystem();
  const std::string& dir = o.dataDir;
  for (const std::string& name : fs.list(dir)) {
    // Skips every name that begins this way; the analytics log is appended to as frames run.
    if (name.rfind("analytics.jsonl", 0) == 0) continue;
    std::optional<std::string> bytes = fs.read(joinPath(dir, name));
    if (!bytes) continue;
    if (bytes->size() > kMaxDataFileBytes) {
      Log::warning("The session recording leaves out the large file " + name);
      continue;
    }
    s.files.emplace_back(name, std::move(*bytes));
  }
  return s;
}

// Returns the new file's path, or an empty string when the folder cannot be made. Handing the
// recorder to the app replaces, and so flushes and ends, one already running.
std::string startSessionRecording(App& app, size_t limitBytes) {
  FileSystem& fs = app.fileSystem();
  const std::string folder = joinPath(app.options().dataDir, kReplayFolder);
  if (!fs.makeFolders(folder)) {
    Log::warning("No session recording: cannot make " + folder);
    return {};
  }
  // A session killed while its recording was being rewritten leaves the temporary copy of the
  // write beside the whole file it was to replace; nothing reads it, so it goes.
  for (const std::string& name : fs.list(folder)) {
    long n = 0;
    constexpr std::string_view kTemp = ".tmp";
    // The name without ".tmp" must itself be a recording's, as in "00000012.replay.tmp", so other
    // temporary files stay.
    if (name.size() > kTemp.size() && name.compare(name.size() - kTemp.size(), kTemp.size(), kTemp) == 0 &&
        isRecordingName(name.substr(0, name.size() - kTemp.size()), n))
      fs.remove(joinPath(folder, name));
  }
  std::vector<std::pair<long, std::string>> old = recordingsIn(fs, folder);
  // One past the highest number, taken before old files are removed, so gaps are not refilled and
  // numbers keep following age. With recordings 3 to 7 and kKeptReplays at 5, the new one is 8 and
  // number 3 is removed.
  const long next = old.empty() ? 1 : old.back().first + 1;
  // Keep the newest four besides the one that starts now.
  for (size_t i = 0; i + (kKeptReplays - 1) < old.size(); ++i) fs.remove(joinPath(folder, old[i].second));
  char name[32];
  std::snprintf(name, sizeof name, "%08ld.replay", next);
  const std::string path = joinPath(folder, name);
  app.setRecorder(std::make_unique<SessionRecorder>(fs, path, captureSessionStart(app), limitBytes));
  return path;
}

// Gives the file name without its folder, and the text. An unreadable recording is passed over for
// the next older one; nullopt means none could be read.
std::optional<std::pair<std::string, std::string>> newestSessionRecording(FileSystem& fs, const std::string& dataDir) {
  const std::string folder = joinPath(dataDir, kReplayFolder);
  std::vector<std::pair<long, std::string>> all = recordingsIn(fs, folder);
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (std::optional<std::string> text = fs.read(joinPath(folder, it->second)))
      return std::make_pair(it->second, std::move(*text));
  return std::nullopt;
}

// ---- Playback ----

bool writeSessionFiles(FileSystem& fs, const std::string& dataDir, const SessionStart& start, std::string& error) {
  // Call this before an App is built on the folder, since its constructor opens the preferences
  // there. Files already present under other names stay, and a failure leaves those written so
  // far.
  if (!fs.makeFolders(dataDir)) {
    error = "cannot make the data folder " + dataDir;
    return false;
  }
  for (const auto& [name, bytes] : start.files) {
    if (!fs.writeAtomic(joinPath(dataDir, name), bytes)) {
      error = "cannot write " + joinPath(dataDir, name);
      return false;
    }
  }
  return true;
}

// Has to run before the App is constructed: the App copies its options and seeds the random
// numbers from them in its constructor.
void applySessionOptions(const SessionStart& s, AppOptions& o) {
  o.seed = s.seed;
  o.startDate = s.date;
  o.screenSize = s.screenSize;
  o.dpi = s.dpi;
  o.safeArea = s.safeArea;
  o.groups = s.groups;
}

void applySessionServices(App& app, const SessionStart& s) {
  app.network().setOnline(s.online);
  PlatformServices& ps = app.platformServices();
  ps.ads().settings.fill = s.adsFill;
  ps.consent().settings.required = s.consentRequired;
  if (s.consentScriptedAnswer >= 0)
    ps.consent().settings.scripted = static_cast<SimulatedConsent::FormAnswer>(s.consentScriptedAnswer);
  else
    ps.consent().settings.scripted.reset();
  // The source holds its own copy of the document, since it can be called after s is gone.
  std::optional<std::string> doc = s.remoteDocument;
  ps.remoteConfig().setDocumentSource([doc] { return doc; });
}

// Input calls only queue work for the next frame, so the stored order matters: a press, a frame
// line with count 3 and a release hold the press through three frames.
void playSessionEvents(App& app, const std::vector<SessionEvent>& events) {
  using K = SessionEvent::Kind;
  for (const SessionEvent& e : events) {
    switch (e.kind) {
      case K::Down: app.pointerDown(e.point); break;
      case K::Move: app.pointerMove(e.point); break;
      case K::Up: app.pointerUp(e.point); break;
      case K::Cancel: app.pointerCancel(); break;
      case K::Back: app.backKey(); break;
      case K::Key: app.key(e.key); break;
      case K::Pause: app.setPaused(true); break;
      case K::Resume: app.setPaused(false); break;
      case K::RealTime: app.passRealTime(e.seconds); break;
      case K::Screen: app.setScreen(e.size, e.dpi, e.safeArea); break;
      case K::Frame:
        for (int i = 0; i < e.count; ++i) app.frame(e.seconds);
        break;
    }
  }
}

}  // namespace nf
