// The app bootstrap: builds the world with its systems, the stores and the services, and runs
// one frame per call.
#include "platform/app/App.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/overlap/OverlapWorld.h"
#include "engine/tween/Tween.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace nf {

struct App::Impl {
  enum class PointerKind { Down, Move, Up };
  struct PointerEvent {
    PointerKind kind;
    Vec2 p;
  };
  Handle<Tweens> tweens;
  std::deque<PointerEvent> pointer;
  bool backPending = false;

  // The frame shown on screen.
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  uint64_t serial = 0;
  uint64_t drawnStamp = ~0ull;

  void resize(int w, int h) {
    w = std::max(1, w), h = std::max(1, h);
    if (w == width && h == height) return;
    width = w, height = h;
    pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    drawnStamp = ~0ull;
  }

  // Draws the frame when the world changed since the last one.
  void render(World& world) {
    if (drawnStamp == world.changeStamp()) return;
    drawnStamp = world.changeStamp();
    for (size_t i = 0; i < pixels.size(); i += 4) {
      pixels[i] = 0x20, pixels[i + 1] = 0x24, pixels[i + 2] = 0x3a, pixels[i + 3] = 0xff;
    }
    ++serial;
  }

  void feedInput(World&) {
    // The pointer router takes these; until then they are consumed so they do not pile up.
    pointer.clear();
    backPending = false;
  }
};

App::App(const AppOptions& options) : options_(options), impl_(std::make_unique<Impl>()) {
  Random::shared().reseed(options_.seed);
  if (options_.fileSystem) {
    fs_ = options_.fileSystem;
  } else {
    ownedFs_ = std::make_unique<PosixFileSystem>();
    fs_ = ownedFs_.get();
  }
  dataFolder_ = std::make_unique<DataFolder>(*fs_, options_.dataDir);
  prefs_ = std::make_unique<PreferenceStore>(*fs_, dataFolder_->path("preferences"));
  device_.setLocalDateTime(options_.startDate);
  installServices();
  setScreen(options_.screenSize, options_.dpi, options_.safeArea);

  // The services that step in their own phases exist from the start, so the first frame
  // already runs them in the fixed order.
  impl_->tweens = Handle<Tweens>(&Tweens::of(world_));
  OverlapWorld::of(world_);
  world_.addSystem(Phase::Input, [this](World& w) { impl_->feedInput(w); });
  world_.addSystem(Phase::Render, [this](World& w) { impl_->render(w); });
}

App::~App() {
  // Components may reach services while they are torn down: drop the tree first.
  world_.destroyImmediate(&world_.root());
  world_.destroyImmediate(&world_.persistentRoot());
  Services::current() = savedServices_;
}

void App::installServices() {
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

void App::setScreen(Vec2 sizePx, float dpi, Rect safeArea) {
  sizePx.x = std::max(1.f, std::round(sizePx.x));
  sizePx.y = std::max(1.f, std::round(sizePx.y));
  if (safeArea.empty()) safeArea = {0, 0, sizePx.x, sizePx.y};
  World::Screen s = world_.screen();
  s.size = sizePx;
  s.dpi = dpi > 0 ? dpi : 160;
  s.safeArea = safeArea;
  // Until the canvas scaler is in: match the reference resolution's width.
  s.canvasScale = sizePx.x / 1080.f;
  world_.setScreen(s);
  device_.setScreen(sizePx, s.dpi, safeArea);
  impl_->resize(static_cast<int>(sizePx.x), static_cast<int>(sizePx.y));
}

void App::pointerDown(Vec2 p) { impl_->pointer.push_back({Impl::PointerKind::Down, p}); }
void App::pointerMove(Vec2 p) { impl_->pointer.push_back({Impl::PointerKind::Move, p}); }
void App::pointerUp(Vec2 p) { impl_->pointer.push_back({Impl::PointerKind::Up, p}); }
void App::backKey() { impl_->backPending = true; }

void App::frame(double dt) {
  answers_.drain();
  world_.step(dt);
}

void App::setPaused(bool paused) { world_.setAppPaused(paused); }

void App::passRealTime(double seconds) { world_.clock().advanceRealOnly(seconds); }

bool App::needsFrames() const {
  auto& w = const_cast<World&>(world_);
  if (!impl_->pointer.empty() || impl_->backPending) return true;
  if (impl_->drawnStamp != world_.changeStamp()) return true;
  if (answers_.pending() > 0) return true;
  if (w.routines().runningCount() > 0) return true;
  if (Tweens* t = impl_->tweens.get(); t && t->activeCount() > 0) return true;
  if (w.scheduler().pendingCount() > 0) return true;
  return false;
}

double App::secondsUntilWork() const { return needsFrames() ? 0.0 : 0.1; }

int App::frameWidth() const { return impl_->width; }
int App::frameHeight() const { return impl_->height; }
const uint8_t* App::framePixels() const { return impl_->pixels.data(); }
uint64_t App::frameSerial() const { return impl_->serial; }

bool App::writeScreenshot(const std::string& path) const {
  int ok = stbi_write_png(path.c_str(), impl_->width, impl_->height, 4, impl_->pixels.data(),
                          impl_->width * 4);
  if (!ok) Log::error("Could not write the screenshot " + path);
  return ok != 0;
}

void App::renderAudio(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(std::max(0, frames)) * 2, 0.f);
}

}  // namespace nf
