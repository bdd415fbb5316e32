// One running app, shared by every shell: the world and its systems, the screen, the frame that
// is shown, the input feed, the sound, the stores and the services. A shell owns one App, feeds
// it what the OS reports (pixel size, pointer, back key, focus, elapsed time) and calls frame()
// once per displayed frame. Nothing here blocks or starts a thread, so the browser shell can
// call it from its animation callback.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyRouter.h"
#include "engine/scene/World.h"
#include "engine/services/CallbackQueue.h"
#include "engine/services/Services.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileSystem.h"
#include "engine/store/JournaledFileSystem.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"
#include "platform/app/ShellServices.h"

namespace nf {

struct CanvasScaler;
class FontLibrary;
class Mixer;
class PlatformServices;
class PointerRouter;
class ScreenRenderer;
class SessionRecorder;

// The smallest text on any screen, in density-independent pixels (160 dp to the inch).
inline constexpr float kMinimumTextDp = 12;

struct AppOptions {
  // The private data folder; the preference store is the file "preferences" inside it, with
  // its last good copy "preferences.bak" beside it.
  std::string dataDir;
  // Where the files live; null: the operating system's files (owned by the app).
  FileSystem* fileSystem = nullptr;
  Vec2 screenSize{1080, 1920};
  float dpi = 420;
  // Pixels not covered by notches or system bars; empty: the whole screen.
  Rect safeArea{};
  uint64_t seed = 1;
  // The configuration in which 3 x 3 groups count as lines and blocks are uncoloured.
  bool groups = false;
  // The device's local date and time at start; it then runs on with real time.
  LocalDateTime startDate{2024, 1, 1, 12, 0, 0};
  // The folder of the game's fonts; "": $NF_FONT_DIR, else the build's copy, else Debian's
  // font folders. The browser shell leaves it empty and adds fonts from memory (fonts()).
  std::string fontDir;
  // Fonts loaded elsewhere and shared (tests making many apps); null: the app loads its own.
  FontLibrary* fonts = nullptr;
  // Installs the local stand-ins of the outside services (platformServices()) as the current
  // ads, consent, analytics, remote configuration, review and update. The shells turn it on;
  // tests that bring their own fakes leave it off.
  bool standInServices = false;
};

// What only the game knows, handed to the shells through the App. Every hook may stay empty.
struct GameHooks {
  // The root node of the screen on top of the stack (the one that takes pointer input).
  std::function<Node*()> topScreen;
  // The names of the open screens, bottom first.
  std::function<std::vector<std::string>()> screenStack;
};

class App {
 public:
  explicit App(const AppOptions& options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  const AppOptions& options() const { return options_; }
  World& world() { return world_; }
  PreferenceStore& prefs() { return *prefs_; }
  DataFolder& dataFolder() { return *dataFolder_; }
  // The data folder's files, written one commit per frame (see JournaledFileSystem).
  FileSystem& fileSystem() { return *fs_; }
  JournaledFileSystem& journal() { return *journal_; }
  // What the launch found: a journal applied again, temporary files removed.
  const JournaledFileSystem::Recovery& recovery() const { return recovery_; }
  ShellDevice& device() { return device_; }
  ShellNetwork& network() { return network_; }
  ShellUrlOpener& urls() { return urls_; }
  // The services installed for this app (device, network, links; the game and the shells add
  // the others). The same set is Services::current() while the app lives, and the stores
  // are Storage::current().
  Services& services() { return Services::current(); }
  // Answers of outside services; run between frames, never inside one.
  CallbackQueue& answers() { return answers_; }
  // The local stand-ins of the ads, consent, analytics, remote configuration, review and update
  // services (platform/services), installed in services(); shells and the harness steer them.
  PlatformServices& platformServices() { return *platformServices_; }
  GameHooks hooks;

  // The root of the UI: the scene root of the world.
  Node& uiRoot() { return world_.root(); }
  // The game's top screen when the game says which, else the UI root.
  Node& topScreenRoot();

  // Screen: pixel size, dots per inch and safe area (empty: the whole screen). The canvas
  // scaler, the framebuffer and the device facts follow.
  void setScreen(Vec2 sizePx, float dpi, Rect safeArea = {});
  Vec2 screenSize() const { return world_.screen().size; }
  // The scaler that turns the screen into World::Screen (reference 1080 x 1920). The game sets
  // its match factor and calls reapplyScreen().
  CanvasScaler& canvasScaler();
  void reapplyScreen();

  // The engine pieces the app is built from, for the game and for tests.
  FontLibrary& fonts();
  ScreenRenderer& renderer();
  PointerRouter& pointerRouter();
  Mixer& mixer();

  // Raw pointer events in screen pixels (origin top left), handed to the pointer router in
  // the input phase of the next frame, in order.
  void pointerDown(Vec2 p);
  void pointerMove(Vec2 p);
  void pointerUp(Vec2 p);
  // The press under way ends without a click (focus lost, the pointer left the window).
  void pointerCancel();
  // The back key went down (the system's back gesture, Backspace).
  void backKey();
  // A key of a keyboard was pressed (keyboard play, focus navigation; Escape is the back key
  // unless the screen takes it), handed out in the input phase of the next frame.
  void key(Key k);
  KeyRouter& keyRouter();

  // One frame: waiting service answers, then the world's step of dt seconds (overlap, input,
  // update, timers, tweens, render, end of frame, destroy), then the sound's update. What the
  // frame changes in the data folder reaches it as one commit when the frame ends.
  void frame(double dt);
  // Focus lost / regained. Real time keeps passing while paused (see passRealTime). Going to
  // the background refreshes the preferences' last good copy.
  void setPaused(bool paused);
  bool paused() const { return world_.appIsPaused(); }
  // Real time passing with no frame (the app in the background).
  void passRealTime(double seconds);

  // Whether the next frames may change anything: input or service answers waiting, tweens
  // running, routines due (a routine waiting on seconds only once they pass, one waiting on a
  // stored value never by itself), delayed calls due, a stored value written, or the last frame
  // changed the tree or the pixels. A shell may sleep while this is false, until input arrives
  // or secondsUntilWork() passes.
  bool needsFrames() const;
  // How long a sleeping shell may wait before it should run a frame again (at most 0.5 s).
  double secondsUntilWork() const;

  // The frame shown on screen: RGBA8 rows, top row first, width * 4 bytes per row.
  int frameWidth() const;
  int frameHeight() const;
  const uint8_t* framePixels() const;
  // Bumped every time the pixels change, so a shell uploads them only then.
  uint64_t frameSerial() const;
  // Writes the current frame as a PNG; false (and logged) when it cannot be written.
  bool writeScreenshot(const std::string& path) const;

  // Sound: fills `frames` interleaved stereo float samples. The shell's audio output calls it
  // (SDL from its callback thread, which the mixer allows; the browser from its audio pull).
  void renderAudio(float* out, int frames);
  // An output opened at `rate` Hz (it now drives playback), or closed (playback follows the
  // frames, so sounds still end on time in a silent run).
  void audioOutputOpened(int rate);
  void audioOutputClosed();
  static constexpr int kAudioRate = 48000;

  // Records every input, screen change, pause and frame from now on (SessionRecording.h);
  // null stops recording (the recorder writes its file as it goes).
  void setRecorder(std::unique_ptr<SessionRecorder> recorder);
  SessionRecorder* recorder() { return recorder_.get(); }


 private:
  // The engine pieces (fonts, renderer, pointer router, tweens, scaler) live behind this, so
  // that the shells see one small interface.
  struct Impl;
  void installServices();

  AppOptions options_;
  World world_;
  std::unique_ptr<FileSystem> ownedFs_;
  std::unique_ptr<JournaledFileSystem> journal_;
  JournaledFileSystem::Recovery recovery_;
  // Open from the app's construction to the end of its first frame: what the game writes while
  // it starts and in that frame is one commit, one sync of the disk before the first frame is
  // shown instead of one for the start and one for the frame.
  std::unique_ptr<CommitScope> launchCommit_;
  FileSystem* fs_ = nullptr;
  std::unique_ptr<DataFolder> dataFolder_;
  std::unique_ptr<PreferenceStore> prefs_;
  ShellDevice device_{world_.clock()};
  ShellNetwork network_;
  ShellUrlOpener urls_;
  CallbackQueue answers_;
  Services savedServices_;
  Storage savedStorage_;
  std::unique_ptr<Impl> impl_;
  // Made after the pointer router, so its overlay takes the back key after the router latched it.
  std::unique_ptr<PlatformServices> platformServices_;
  // Declared last, so it goes first: it writes its file while the files are still there.
  std::unique_ptr<SessionRecorder> recorder_;
};

// Loads the game's faces with their fallbacks from `dir`, else $NF_FONT_DIR, else the build's
// copy of the fonts, else Debian's font folders.
void loadFonts(FontLibrary& fonts, const std::string& dir);

// Fills the app with its content: the game when this build has one (ninefold::installGame),
// otherwise (or when the environment sets NF_SHOW_DEMO=1) the UI widget demo screen.
void installContent(App& app);
// Whether installContent installs the game.
bool hasGame();

}  // namespace nf
