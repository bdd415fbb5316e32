// The app bootstrap: builds the world with its systems, the stores and the services, and runs
// one frame per call.
#include "platform/app/App.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/ClipMaker.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/BackKey.h"
#include "engine/input/KeyRouter.h"
#include "engine/input/PointerRouter.h"
#include "engine/overlap/OverlapWorld.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Font.h"
#include "engine/store/Storage.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScreenRenderer.h"
#include "engine/ui/Text.h"
#include "platform/app/SessionRecording.h"
#include "platform/services/JsonlAnalytics.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ServiceOverlay.h"

namespace nf {

void loadFonts(FontLibrary& fonts, const std::string& wanted) {
  std::vector<std::string> dirs;
  if (!wanted.empty()) dirs.push_back(wanted);
  if (const char* env = std::getenv("NF_FONT_DIR"); env && *env) dirs.push_back(env);
#if defined(NF_BUILD_FONT_DIR)
  dirs.push_back(NF_BUILD_FONT_DIR);
#endif
  for (const std::string& d : dirs)
    if (fonts.loadDirectory(d) > 0) return;
  const char* bold[] = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"};
  const char* regular[] = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"};
  int loaded = 0;
  for (int k = 0; k < 3; ++k) {
    // The CJK fallback (4 MB) is read when a text first needs it.
    int b = k == 2 ? fonts.addFontFileOnDemand(bold[k]) : fonts.addFontFile(bold[k]);
    int r = k == 2 ? b : fonts.addFontFile(regular[k]);
    if (b >= 0) fonts.addToChain(FontFace::Bold, b), ++loaded;
    if (r >= 0) fonts.addToChain(FontFace::Regular, r), ++loaded;
  }
  if (loaded == 0) Log::error("No fonts found: texts are not drawn (set NF_FONT_DIR)");
}

struct App::Impl {
  Impl(World& w, const AppOptions& o, KeyRouter::Setup keySetup)
      : fonts(o), keys(w, std::move(keySetup)), router(w), renderer(w) {}
  // The texts measure and draw with these; set up before the renderer is made.
  struct Fonts {
    std::unique_ptr<FontLibrary> owned;
    FontLibrary* lib;
    explicit Fonts(const AppOptions& o) : lib(o.fonts) {
      if (!lib) {
        owned = std::make_unique<FontLibrary>();
        lib = owned.get();
        loadFonts(*lib, o.fontDir);
      }
      Text::setFonts(lib);
    }
    ~Fonts() {
      if (Text::fonts() == lib) Text::setFonts(nullptr);
    }
  } fonts;
  Handle<Tweens> tweens;
  CanvasScaler scaler;
  // Before the pointer router: an Escape that becomes the back key is latched the same frame.
  KeyRouter keys;
  PointerRouter router;
  ScreenRenderer renderer;
  // No clip is started until the first frame is drawn: the sounds are not needed sooner.
  std::unique_ptr<ClipMaker::Hold> soundHold = std::make_unique<ClipMaker::Hold>();
  uint64_t serial = 0;
  uint64_t stampAfterFrame = ~0ull;  // the world's change stamp when the last frame ended
  uint64_t prefsAfterFrame = ~0ull;  // the preference store's change count then
  bool pendingInput = false;
};

App::App(const AppOptions& options) : options_(options) {
  Random::shared().reseed(options_.seed);
  FileSystem* base = options_.fileSystem;
  if (!base) {
    ownedFs_ = std::make_unique<PosixFileSystem>();
    base = ownedFs_.get();
  }
  journal_ = std::make_unique<JournaledFileSystem>(*base, options_.dataDir);
  // The analytics file is a log appended to by every frame, not part of any move.
  journal_->writeThrough(JsonlAnalytics::kFileName);
  fs_ = journal_.get();
  dataFolder_ = std::make_unique<DataFolder>(*fs_, options_.dataDir);
  // Before anything reads the folder: the move a kill interrupted is completed.
  recovery_ = journal_->recover();
  launchCommit_ = std::make_unique<CommitScope>(journal_.get());
  prefs_ = std::make_unique<PreferenceStore>(*fs_, dataFolder_->path("preferences"), dataFolder_->path("preferences.bak"));
  prefs_->keepGoodCopy();
  device_.setLocalDateTime(options_.startDate);
  installServices();
  BackKey::reset();

  // Systems run in their phase in the order they were added: the router's input phase and the
  // renderer's render phase are added here, the tween and overlap services exist from the
  // start, so the first frame already runs them all in the fixed order.
  KeyRouter::Setup keySetup;
  keySetup.topScreen = [this] { return &topScreenRoot(); };
  keySetup.blocked = [this] {
    ServiceOverlay* o = platformServices_ ? platformServices_->overlay() : nullptr;
    return o && o->modal();
  };
  impl_ = std::make_unique<Impl>(world_, options_, std::move(keySetup));
  impl_->tweens = Handle<Tweens>(&Tweens::of(world_));
  OverlapWorld::of(world_);
  setScreen(options_.screenSize, options_.dpi, options_.safeArea);

  // The stand-ins of the outside services; their answers come through answers_.
  PlatformServices::Setup ps;
  ps.world = &world_;
  ps.answers = &answers_;
  ps.data = dataFolder_.get();
  ps.network = &network_;
  ps.nowMs = [this] { return device_.localDateTime().toSeconds() * 1000; };
  platformServices_ = std::make_unique<PlatformServices>(ps);
  if (options_.standInServices) platformServices_->install(Services::current());
}

App::~App() {
  CommitScope commit(journal_.get());
  launchCommit_.reset();
  // Components may reach services while they are torn down: drop the tree first.
  world_.destroyImmediate(&world_.root());
  world_.destroyImmediate(&world_.persistentRoot());
  impl_.reset();
  Services::current() = savedServices_;
  Storage::current() = savedStorage_;
}

void App::installServices() {
  savedStorage_ = Storage::current();
  Storage::current().prefs = prefs_.get();
  Storage::current().data = dataFolder_.get();
  savedServices_ = Services::current();
  Services s = savedServices_;
  s.device = &device_;
  s.network = &network_;
  s.urls = &urls_;
  Services::current() = s;
}

Node& App::topScreenRoot() {
  if (hooks.topScreen)
    if (Node* n = hooks.topScreen()) return *n;
  return uiRoot();
}

CanvasScaler& App::canvasScaler() { return impl_->scaler; }
FontLibrary& App::fonts() { return *impl_->fonts.lib; }
ScreenRenderer& App::renderer() { return impl_->renderer; }
PointerRouter& App::pointerRouter() { return impl_->router; }
Mixer& App::mixer() { return Mixer::shared(); }

void App::setScreen(Vec2 sizePx, float dpi, Rect safeArea) {
  if (recorder_) {
    SessionEvent e{SessionEvent::Kind::Screen};
    e.size = sizePx, e.dpi = dpi, e.safeArea = safeArea;
    recorder_->add(e);
  }
  sizePx.x = std::max(1.f, std::round(sizePx.x));
  sizePx.y = std::max(1.f, std::round(sizePx.y));
  if (safeArea.empty()) safeArea = {0, 0, sizePx.x, sizePx.y};
  impl_->scaler.apply(world_, sizePx, safeArea, dpi);
  device_.setScreen(sizePx, world_.screen().dpi, safeArea);
  // No text is shrunk below 12 dp on this screen.
  Text::setMinimumPixelSize(kMinimumTextDp * world_.screen().dpi / 160.f);
}

void App::reapplyScreen() { impl_->scaler.reapply(world_); }

void App::pointerDown(Vec2 p) {
  if (recorder_) recorder_->add({SessionEvent::Kind::Down, p});
  impl_->router.down(p);
  impl_->pendingInput = true;
}
void App::pointerMove(Vec2 p) {
  if (recorder_) recorder_->add({SessionEvent::Kind::Move, p});
  impl_->router.move(p);
  impl_->pendingInput = true;
}
void App::pointerUp(Vec2 p) {
  if (recorder_) recorder_->add({SessionEvent::Kind::Up, p});
  impl_->router.up(p);
  impl_->pendingInput = true;
}
void App::pointerCancel() {
  if (recorder_) recorder_->add({SessionEvent::Kind::Cancel});
  impl_->router.cancel();
  impl_->pendingInput = true;
}
void App::backKey() {
  if (recorder_) recorder_->add({SessionEvent::Kind::Back});
  BackKey::press();
  impl_->pendingInput = true;
}

void App::key(Key k) {
  if (recorder_) {
    SessionEvent e{SessionEvent::Kind::Key};
    e.key = k;
    recorder_->add(e);
  }
  impl_->keys.press(k);
  impl_->pendingInput = true;
}

KeyRouter& App::keyRouter() { return impl_->keys; }

namespace {
// Where clips are made between frames (the browser build, which has no threads), each frame
// gives them this much of its time, so a frame stays well inside a 60 Hz display period.
constexpr double kSoundSlice = 0.004;
}  // namespace

void App::frame(double dt) {
  if (recorder_) recorder_->add({SessionEvent::Kind::Frame, {}, dt});
  CommitScope commit(journal_.get());
  answers_.drain();
  impl_->pendingInput = false;
  world_.step(dt);
  const Clock& c = world_.clock();
  Mixer::shared().update(c.deltaTime(), c.unscaledDeltaTime());
  ClipMaker::runFrameMakersFor(kSoundSlice);
  if (impl_->soundHold && impl_->renderer.frameCount() > 0) impl_->soundHold.reset();
  launchCommit_.reset();  // the launch's writes are committed with this frame's
  if (impl_->renderer.frameChanged()) ++impl_->serial;
  impl_->stampAfterFrame = world_.changeStamp();
  impl_->prefsAfterFrame = prefs_->changeCount();
}

void App::setPaused(bool paused) {
  CommitScope commit(journal_.get());
  world_.setAppPaused(paused);
  if (paused) prefs_->keepGoodCopy();
  // Recorded after the pause has taken effect: the recorder writes its file on a pause, as
  // the game saves on it.
  if (recorder_) recorder_->add({paused ? SessionEvent::Kind::Pause : SessionEvent::Kind::Resume});
}

void App::passRealTime(double seconds) {
  if (recorder_) recorder_->add({SessionEvent::Kind::RealTime, {}, seconds});
  world_.clock().advanceRealOnly(seconds);
}

void App::setRecorder(std::unique_ptr<SessionRecorder> recorder) { recorder_ = std::move(recorder); }

namespace {
// One frame at 60 Hz: calls due sooner than this are run by frames, not by a sleep.
constexpr double kIdleFrame = 1.0 / 60;
// The longest a sleeping shell waits without a reason to wake: the real-time clock still
// moves (dates, the ad age), so it looks twice a second.
constexpr double kLongestSleep = 0.5;
}  // namespace

bool App::needsFrames() const {
  auto& w = const_cast<World&>(world_);
  if (impl_->pendingInput || answers_.pending() > 0 || ClipMaker::frameMakersBusy()) return true;
  // Something changed since the last frame, or the last frame changed pixels (a component
  // animating in its Update, particles): keep going until a frame is idle.
  if (impl_->stampAfterFrame != world_.changeStamp() || impl_->renderer.frameChanged()) return true;
  // A stored value written outside a frame (a shell, a tool) may be what a routine waits for.
  if (impl_->prefsAfterFrame != prefs_->changeCount()) return true;
  // Routines waiting on a frame or a condition need frames; on seconds, only once they are due;
  // on a stored value, only the frames that something else brings.
  if (w.routines().secondsUntilDue() <= kIdleFrame) return true;
  if (Tweens* t = impl_->tweens.get(); t && t->activeCount() > 0) return true;
  // A delayed call due within the next frame needs frames; a later one lets the shell sleep.
  return w.scheduler().nextDueTime() <= w.clock().time() + kIdleFrame;
}

double App::secondsUntilWork() const {
  if (needsFrames()) return 0.0;
  auto& w = const_cast<World&>(world_);
  double untilCall = w.scheduler().nextDueTime() - w.clock().time();
  double untilRoutine = w.routines().secondsUntilDue();
  return std::clamp(std::min(untilCall, untilRoutine) - kIdleFrame, 0.0, kLongestSleep);
}

int App::frameWidth() const { return impl_->renderer.framebuffer().width; }
int App::frameHeight() const { return impl_->renderer.framebuffer().height; }
const uint8_t* App::framePixels() const {
  return reinterpret_cast<const uint8_t*>(impl_->renderer.framebuffer().pixels.data());
}
uint64_t App::frameSerial() const { return impl_->serial; }

bool App::writeScreenshot(const std::string& path) const {
  // Before the first frame there is nothing drawn yet: draw the tree as it stands.
  if (impl_->renderer.frameCount() == 0) impl_->renderer.render();
  bool ok = writePng(impl_->renderer.framebuffer(), path);
  if (!ok) Log::error("Could not write the screenshot " + path);
  return ok;
}

void App::renderAudio(float* out, int frames) { Mixer::shared().render(out, frames); }

void App::audioOutputOpened(int rate) {
  Mixer::shared().setOutputRate(rate);
  Mixer::shared().setOutputActive(true);
}

void App::audioOutputClosed() { Mixer::shared().setOutputActive(false); }

}  // namespace nf
