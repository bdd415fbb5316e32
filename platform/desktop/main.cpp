// ninefold: the desktop shell. An SDL2 window shows the app's software framebuffer; mouse,
// touch and keys feed its input; SDL audio pulls its mixer; the loop sleeps while nothing moves.
//   ninefold [--data DIR] [--size W H] [--no-ads]
// The outside services are local stand-ins (platform/services): a test ad network with fill on
// (--no-ads: every load fails with no fill), a consent form the player answers, and remote
// values from "remote_config.json" beside the data folder.
// Each session is recorded into "replays/" of the data folder (SessionRecording.h).
// NF_SCREENSHOT=FILE writes the frame shown after NF_SCREENSHOT_FRAMES frames (default 60)
// as a PNG and quits, for checks without a person in front of the window; NF_QUIT_AFTER_FRAMES=N
// quits once N frames were shown, for start-time measurements (bench/start.py); it also prints
// "ninefold: first frame presented" on standard output when the first frame is on screen.
#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "AppIcon.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/Log.h"
#include "platform/app/App.h"
#include "platform/app/SessionRecording.h"
#include "platform/services/PlatformServices.h"

namespace {

// The smallest window, in window points, in which the game still fits: at 96 dpi a 360-point
// width keeps board cells above 36 dp in portrait, and a 480-point height keeps them there in a
// landscape window, where the board is fitted to the height; texts stay above 12 dp in both.
constexpr int kMinWindowWidth = 360;
constexpr int kMinWindowHeight = 480;

// The window carries the same icon as the installed web app.
void setWindowIcon(SDL_Window* window) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(kAppIconRgba), kAppIconSize,
                                                         kAppIconSize, 32, kAppIconSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

struct DesktopOptions {
  std::string dataDir;
  int width = 540, height = 960;
  bool ads = true;
};

bool readInt(const char* s, int min, int max, int& out) {
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (end == s || *end != '\0' || errno == ERANGE || v < min || v > max) return false;
  out = static_cast<int>(v);
  return true;
}

bool parseArgs(int argc, char** argv, DesktopOptions& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--data" && i + 1 < argc) {
      o.dataDir = argv[++i];
    } else if (a == "--size" && i + 2 < argc) {
      if (!readInt(argv[i + 1], 64, 16384, o.width) || !readInt(argv[i + 2], 64, 16384, o.height)) {
        std::fprintf(stderr, "ninefold: --size needs two whole numbers from 64 to 16384\n");
        return false;
      }
      i += 2;
    } else if (a == "--no-ads") {
      o.ads = false;
    } else if (a == "--help" || a == "-h") {
      std::printf("usage: ninefold [--data DIR] [--size W H] [--no-ads]\n");
      std::exit(0);
    } else {
      std::fprintf(stderr, "ninefold: unknown argument %s\nusage: ninefold [--data DIR] [--size W H] [--no-ads]\n", a.c_str());
      return false;
    }
  }
  return true;
}

// The user's data directory: $XDG_DATA_HOME/ninefold, else ~/.local/share/ninefold.
std::string defaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/ninefold";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/ninefold";
  return "ninefold-data";
}

// SDL pulls sound on its own thread; the mixer guards its state against the game thread.
void audioCallback(void* user, Uint8* stream, int bytes) {
  auto* app = static_cast<nf::App*>(user);
  app->renderAudio(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

class Desktop {
 public:
  ~Desktop();
  bool open(const DesktopOptions& o);
  int run();

 private:
  void openAudio();
  void updateScreen();
  void handle(const SDL_Event& e);
  void keyDown(const SDL_KeyboardEvent& e);
  nf::Vec2 windowToPixels(float wx, float wy) const;
  void present(bool force);
  void setPaused(bool paused);
  float displayDpi() const;
  void step(double dt);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  int texW_ = 0, texH_ = 0;
  uint64_t shownSerial_ = ~0ull;
  std::unique_ptr<nf::App> app_;
  bool quit_ = false;
  bool paused_ = false;
  bool exposed_ = false;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
  bool mouseDown_ = false;
  std::string screenshotPath_;
  long screenshotFrames_ = 60;
  long quitAfterFrames_ = 0;
  long frames_ = 0;
  bool audioTried_ = false;
};

Desktop::~Desktop() {
  if (audio_) {
    SDL_CloseAudioDevice(audio_);
    if (app_) app_->audioOutputClosed();
  }
  app_.reset();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool Desktop::open(const DesktopOptions& o) {
  // Touch drives the pointer itself; mouse events synthesised from it would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "ninefold: cannot start SDL video: %s\n", SDL_GetError());
    return false;
  }
  window_ = SDL_CreateWindow("Ninefold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    std::fprintf(stderr, "ninefold: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
  setWindowIcon(window_);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    std::fprintf(stderr, "ninefold: cannot create a renderer: %s\n", SDL_GetError());
    return false;
  }

  nf::AppOptions ao;
  ao.dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  int dw = o.width, dh = o.height;
  SDL_GetRendererOutputSize(renderer_, &dw, &dh);
  ao.screenSize = {static_cast<float>(dw), static_cast<float>(dh)};
  ao.dpi = displayDpi();
  ao.seed = SDL_GetPerformanceCounter();
  ao.startDate = nf::systemLocalDateTime();
  ao.standInServices = true;
  app_ = std::make_unique<nf::App>(ao);
  // The stand-ins as a player's device has them: consent asked once, ads unless turned off.
  nf::PlatformServices& services = app_->platformServices();
  services.ads().settings.fill = o.ads;
  services.consent().settings.required = true;
  services.remoteConfig().setDocumentSource(nf::PlatformServices::fileSource(
      app_->fileSystem(), nf::PlatformServices::remoteConfigPathFor(ao.dataDir)));
  app_->device().onMoveToBackground = [this] { SDL_MinimizeWindow(window_); };
  app_->urls().onOpen = [](const std::string& url) {
    // Only web links leave the app; store links have no handler on a desktop.
    if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) SDL_OpenURL(url.c_str());
  };
  // Every session is recorded into replays/ of the data folder (the last five are kept), so a
  // bug seen in the window can be played back with ninefold-headless --replay.
  nf::startSessionRecording(*app_, nf::SessionRecorder::kDesktopLimitBytes);
  nf::installContent(*app_);
  // The audio device opens after the first frame is presented (see run()): the first frame
  // needs no sound, and opening a device can take a sound server tens of milliseconds.

  if (const char* s = std::getenv("NF_SCREENSHOT"); s && *s) screenshotPath_ = s;
  if (const char* n = std::getenv("NF_SCREENSHOT_FRAMES"); n && *n) {
    int v = 0;
    if (readInt(n, 1, 1000000, v)) screenshotFrames_ = v;
  }
  if (const char* n = std::getenv("NF_QUIT_AFTER_FRAMES"); n && *n) {
    int v = 0;
    if (readInt(n, 1, 1000000, v)) quitAfterFrames_ = v;
  }
  return true;
}

void Desktop::openAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    nf::Log::write("No audio: " + std::string(SDL_GetError()));
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = nf::App::kAudioRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = audioCallback;
  want.userdata = app_.get();
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!audio_) {
    // No sound device: the game runs silent.
    nf::Log::write("No audio device: " + std::string(SDL_GetError()));
    return;
  }
  app_->audioOutputOpened(have.freq);
  SDL_PauseAudioDevice(audio_, 0);
}

float Desktop::displayDpi() const {
  float ddpi = 0;
  int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &dw, &dh);
  return 96.f * static_cast<float>(dw) / static_cast<float>(std::max(1, ww));
}

void Desktop::updateScreen() {
  int dw = 0, dh = 0;
  SDL_GetRendererOutputSize(renderer_, &dw, &dh);
  if (dw <= 0 || dh <= 0) return;
  nf::Vec2 size{static_cast<float>(dw), static_cast<float>(dh)};
  if (size == app_->screenSize()) return;
  app_->setScreen(size, displayDpi());
}

nf::Vec2 Desktop::windowToPixels(float wx, float wy) const {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &dw, &dh);
  return {wx * static_cast<float>(dw) / static_cast<float>(std::max(1, ww)),
          wy * static_cast<float>(dh) / static_cast<float>(std::max(1, wh))};
}

void Desktop::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  app_->setPaused(paused);
  if (paused) {
    // A press that was under way when the focus went does not stay held.
    if (mouseDown_ || fingerDown_) app_->pointerCancel();
    mouseDown_ = fingerDown_ = false;
  }
}

void Desktop::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: setPaused(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: setPaused(false); break;
        case SDL_WINDOWEVENT_EXPOSED: exposed_ = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: updateScreen(); break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: setPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: setPaused(false); break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
      mouseDown_ = true;
      app_->pointerDown(windowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      app_->pointerMove(windowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      app_->pointerUp(windowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The first finger drives; the others are ignored until it lifts.
      if (mouseDown_) break;
      nf::Vec2 p{e.tfinger.x * app_->screenSize().x, e.tfinger.y * app_->screenSize().y};
      if (e.type == SDL_FINGERDOWN && !fingerDown_) {
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        app_->pointerDown(p);
      } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
        if (e.type == SDL_FINGERMOTION) {
          app_->pointerMove(p);
        } else if (e.type == SDL_FINGERUP) {
          fingerDown_ = false;
          app_->pointerUp(p);
        }
      }
      break;
    }
    case SDL_KEYDOWN: keyDown(e.key); break;
    default: break;
  }
}

// The keys of keyboard play; held arrows repeat (a block walks across the board), the others
// act once per press. Backspace and the system's back key are the back key itself.
void Desktop::keyDown(const SDL_KeyboardEvent& e) {
  std::optional<nf::Key> k;
  switch (e.keysym.sym) {
    case SDLK_LEFT: k = nf::Key::Left; break;
    case SDLK_RIGHT: k = nf::Key::Right; break;
    case SDLK_UP: k = nf::Key::Up; break;
    case SDLK_DOWN: k = nf::Key::Down; break;
    case SDLK_TAB: k = nf::Key::Tab; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: k = nf::Key::Enter; break;
    case SDLK_SPACE: k = nf::Key::Space; break;
    case SDLK_ESCAPE: k = nf::Key::Escape; break;
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      if (!e.repeat) app_->backKey();
      return;
    default: return;
  }
  const bool arrow = *k == nf::Key::Left || *k == nf::Key::Right || *k == nf::Key::Up || *k == nf::Key::Down;
  if (!e.repeat || arrow) app_->key(*k);
}

void Desktop::present(bool force) {
  int w = app_->frameWidth(), h = app_->frameHeight();
  if (w <= 0 || h <= 0) return;
  bool changed = app_->frameSerial() != shownSerial_;
  if (!changed && !force) return;
  if (!texture_ || w != texW_ || h != texH_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    // The frame is opaque: copy it, do not blend it over the clear colour.
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    texW_ = w, texH_ = h;
    changed = true;
  }
  if (!texture_) return;
  if (changed) {
    SDL_UpdateTexture(texture_, nullptr, app_->framePixels(), w * 4);
    shownSerial_ = app_->frameSerial();
  }
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void Desktop::step(double dt) {
  app_->frame(dt);
  ++frames_;
}

int Desktop::run() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  updateScreen();
  while (!quit_) {
    // Sleep while nothing moves: until an event, or until the app has work again.
    bool busy = !paused_ && app_->needsFrames();
    if (!busy && screenshotPath_.empty()) {
      // The app says how long it may sleep (at most half a second); in the background too.
      double wait = paused_ ? 0.5 : app_->secondsUntilWork();
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(wait * 1000)))) handle(e);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (quit_) break;

    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / frequency;
    last = now;
    if (paused_) {
      // In the background real time passes with no frame.
      app_->passRealTime(dt);
      if (exposed_) present(true);
      exposed_ = false;
      continue;
    }
    step(dt);
    present(exposed_);
    exposed_ = false;
    if (!audioTried_) {
      audioTried_ = true;
      if (quitAfterFrames_ > 0) std::printf("ninefold: first frame presented\n"), std::fflush(stdout);
      openAudio();
    }

    if (quitAfterFrames_ > 0 && frames_ >= quitAfterFrames_) return 0;
    if (!screenshotPath_.empty() && frames_ >= screenshotFrames_) {
      bool ok = app_->writeScreenshot(screenshotPath_);
      return ok ? 0 : 1;
    }
    // Without vsync (software renderers) keep to about 60 frames a second while frames come;
    // an app with nothing to do sleeps in the wait above instead.
    if (!app_->needsFrames()) continue;
    int fps = app_->device().requestedFrameRate() > 0 ? app_->device().requestedFrameRate() : 60;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    double budget = 1.0 / fps;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  nf::mapLargeBlocksApart();
  nf::Log::setEcho(true);
  nf::Log::setCapture(false);
  DesktopOptions o;
  if (!parseArgs(argc, argv, o)) return 2;
  Desktop desktop;
  if (!desktop.open(o)) return 1;
  return desktop.run();
}
