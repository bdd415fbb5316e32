// ninefold-web: the browser shell. The canvas shows the app's software framebuffer, touch and
// mouse drive its pointer, the browser's back button is its back key, a hidden tab pauses it,
// Web Audio pulls its mixer and localStorage keeps its files. One app frame runs per animation
// frame, and none while nothing moves.
// URL parameters for tests and tools: seed=N (random source), date=YYYY-MM-DDTHH:MM:SS (the
// device's clock at start), dpi=N (instead of the one guessed from the pointer kind), replay
// (downloads the recording of the previous session, see SessionRecording.h).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/store/FileSystem.h"
#include "engine/ui/ScreenRenderer.h"
#include "engine/ui/Text.h"
#include "platform/app/App.h"
#include "platform/app/SessionRecording.h"
#include "platform/services/PlatformServices.h"
#include "platform/headless/Harness.h"
#include "platform/headless/Inspect.h"
#include "platform/web/EmbeddedFonts.h"
#include "platform/web/GameProbe.h"
#include "platform/web/LocalStorageFileSystem.h"

namespace {

constexpr const char* kCanvas = "#screen";

// The Latin set, from the fonts built into the wasm (the CJK ones are fetched when needed).
int loadBuiltInFonts(nf::FontLibrary& lib) {
  return lib.loadSet(
      [&lib](const char* name) {
        for (const nf::EmbeddedFont& f : nf::embeddedFonts())
          if (std::strcmp(f.name, name) == 0) return lib.addFont(std::vector<uint8_t>(f.data, f.data + f.size));
        return -1;
      },
      nullptr);
}

// clang-format off
// Shows the framebuffer rows inside the given rectangle (framebuffer pixels).
EM_JS(void, nf_present, (const uint8_t* pixels, int w, int h, int x, int y, int rw, int rh), {
  const canvas = Module["canvas"];
  let g = Module.nfContext;
  if (!g) g = Module.nfContext = canvas.getContext("2d", {"alpha": false});
  let img = Module.nfImage;
  if (!img || img.width !== w || img.height !== h || Module.nfImagePtr !== pixels ||
      img.data.buffer !== HEAPU8.buffer) {
    img = Module.nfImage = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h);
    Module.nfImagePtr = pixels;
  }
  g.putImageData(img, 0, 0, x, y, rw, rh);
  if (!Module["nfFirstFrameAt"]) {
    Module["nfFirstFrameAt"] = performance.now();
    if (Module["onFirstFrame"]) Module["onFirstFrame"]();
  }
});

// The canvas's size in CSS pixels and the device pixel ratio, read together.
EM_JS(void, nf_canvas_metrics, (double* cssW, double* cssH, double* ratio), {
  const r = Module["canvas"].getBoundingClientRect();
  HEAPF64[cssW >> 3] = r.width;
  HEAPF64[cssH >> 3] = r.height;
  HEAPF64[ratio >> 3] = window.devicePixelRatio || 1;
});

// The safe-area insets (notches, home indicator) in CSS pixels: top, right, bottom, left.
EM_JS(void, nf_safe_insets, (double* out), {
  const s = getComputedStyle(document.documentElement);
  const names = ["--nf-safe-top", "--nf-safe-right", "--nf-safe-bottom", "--nf-safe-left"];
  for (let i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = parseFloat(s.getPropertyValue(names[i])) || 0;
});

// Phones and tablets (a coarse pointer) count about 160 CSS pixels per inch, desktops 96.
EM_JS(int, nf_coarse_pointer, (), {
  return window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 1 : 0;
});

// A URL query parameter as a malloc'ed string, or 0 when absent.
EM_JS(char*, nf_url_param, (const char* name), {
  const v = new URLSearchParams(window.location.search).get(UTF8ToString(name));
  if (v === null) return 0;
  const n = lengthBytesUTF8(v) + 1;
  const p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});

EM_JS(int, nf_url_has, (const char* name), {
  return new URLSearchParams(window.location.search).has(UTF8ToString(name)) ? 1 : 0;
});

// Hands bytes to the browser as a downloaded file.
EM_JS(void, nf_download, (const char* name, const uint8_t* bytes, int size), {
  const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: "application/octet-stream"});
  const a = document.createElement("a");
  a.href = URL.createObjectURL(blob);
  a.download = UTF8ToString(name);
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
});

EM_JS(double, nf_random_seed, (), {
  return Math.floor(Math.random() * 4294967296);
});

EM_JS(void, nf_fetch_font, (int which, const char* url), {
  Module["nfFetchFont"](which, UTF8ToString(url));
});

EM_JS(void, nf_open_url, (const char* url), {
  const u = UTF8ToString(url);
  if (u.startsWith("http:") || u.startsWith("https:")) window.open(u, "_blank", "noopener");
});

// A point of the start-up on the page's timeline (performance.mark "ninefold:<step>"), which
// bench/web/bench.mjs reads back; a few microseconds each.
EM_JS(void, nf_mark_step, (const char* step), {
  if (window.performance && performance.mark) performance.mark("ninefold:" + UTF8ToString(step));
});

EM_JS(void, nf_glue_started, (), {
  Module["nfStarted"]();
});
// clang-format on

std::string urlParam(const char* name) {
  char* p = nf_url_param(name);
  if (!p) return {};
  std::string s = p;
  std::free(p);
  return s;
}

// The fonts for Chinese, Japanese and Korean are large, so they come over the network only
// when the player picks such a language (the service worker keeps them afterwards).
struct OnDemandFont {
  const char* bold;     // file under fonts/ for the bold face
  const char* regular;  // the regular face ("" when the bold file serves both)
  enum State { Missing, Loading, Loaded } state = Missing;
  int pending = 0;
  std::vector<uint8_t> boldBytes, regularBytes;
  double retryAt = 0;
};

class WebShell {
 public:
  void start();
  void tick();

  // Events (html5.h callbacks and the glue).
  void touch(int type, const EmscriptenTouchEvent& e);
  void mouse(int type, const EmscriptenMouseEvent& e);
  bool key(const EmscriptenKeyboardEvent& e);
  void visibility(bool hidden);
  void focus(bool focused);
  void resized() { resizePending_ = true; }
  void backKey() { app_->backKey(); }
  void audioState(bool running, int rate);
  void renderAudio(float* out, int frames);
  void fontLoaded(int which, uint8_t* data, int size);
  std::string query(const std::string& line);
  std::string button(const std::string& handler, const std::string& arg, bool withArg);
  std::string stats() const;

 private:
  nf::Vec2 toPixels(double cssX, double cssY) const;
  void updateScreen();
  void updatePaused();
  void present();
  void watchLanguage();
  void requestFont(int which);
  void switchFonts();

  // The fonts the app started with (it keeps a pointer to them), and the set in use since the
  // last on-demand font arrived, if any.
  nf::FontLibrary fonts_;
  std::unique_ptr<nf::FontLibrary> grownFonts_;
  struct ArrivedFont {
    std::vector<uint8_t> bold, regular;
  };
  std::vector<ArrivedFont> arrived_;
  std::unique_ptr<nf::FileSystem> fs_;
  std::unique_ptr<nf::App> app_;
  std::unique_ptr<nf::Harness> harness_;
  std::ostringstream harnessOut_, harnessErr_;

  double cssW_ = 1, cssH_ = 1, ratio_ = 1;
  bool resizePending_ = false;
  float dpiOverride_ = 0;

  double lastTick_ = 0, idleFor_ = 0;
  bool hidden_ = false, blurred_ = false, paused_ = false;
  double pausedAt_ = 0;

  long touchId_ = -1;
  bool mouseDown_ = false;
  nf::Vec2 lastPointer_{-1, -1};

  uint64_t shownSerial_ = ~0ull;
  int shownW_ = 0, shownH_ = 0;

  std::string language_;
  OnDemandFont cjk_{"DroidSansFallback-subset.ttf", ""};
  OnDemandFont hangul_{"NanumSquareRoundB-subset.ttf", "NanumSquareRoundR-subset.ttf"};

  // Frame figures for the benchmark: work time of the recent ticks that ran a frame.
  static constexpr int kTimes = 600;
  float frameMs_[kTimes] = {};
  long framesRun_ = 0;
  long framesShown_ = 0;
};

WebShell shell;

void WebShell::start() {
  nf_mark_step("main");
  // Comfortaa and DejaVu come inside the wasm; the CJK fonts join the chains later.
  if (loadBuiltInFonts(fonts_) == 0) nf::Log::error("No built-in fonts: texts are not drawn");

  if (nf::LocalStorageFileSystem::available()) {
    fs_ = std::make_unique<nf::LocalStorageFileSystem>();
  } else {
    nf::Log::warning("Browser storage is off: progress lasts only for this visit");
    fs_ = std::make_unique<nf::MemoryFileSystem>();
  }

  nf_canvas_metrics(&cssW_, &cssH_, &ratio_);
  if (std::string d = urlParam("dpi"); !d.empty()) dpiOverride_ = static_cast<float>(std::atof(d.c_str()));

  nf::AppOptions ao;
  ao.dataDir = "/data";
  ao.fileSystem = fs_.get();
  ao.fonts = &fonts_;
  ao.screenSize = toPixels(cssW_, cssH_);
  ao.dpi = dpiOverride_ > 0 ? dpiOverride_ : static_cast<float>((nf_coarse_pointer() ? 160.0 : 96.0) * ratio_);
  std::string seed = urlParam("seed");
  ao.seed = seed.empty() ? static_cast<uint64_t>(nf_random_seed()) : std::strtoull(seed.c_str(), nullptr, 10);
  ao.startDate = nf::systemLocalDateTime();
  // The simulated ad network, consent, remote configuration, analytics and store services,
  // as on the desktop; ads=off in the address turns ad fill off.
  ao.standInServices = true;
  if (std::string d = urlParam("date"); !d.empty() && !nf::LocalDateTime::parseIso(d, ao.startDate))
    nf::Log::warning("date= is not YYYY-MM-DDTHH:MM:SS: " + d);

  app_ = std::make_unique<nf::App>(ao);
  nf_mark_step("app");
  if (urlParam("ads") == "off") app_->platformServices().ads().settings.fill = false;
  app_->urls().onOpen = [](const std::string& url) { nf_open_url(url.c_str()); };
  // A page cannot send itself to the background: the request is only logged.
  app_->device().onMoveToBackground = [] { nf::Log::write("The page stays open (no background on the web)"); };
  // ?replay downloads the previous session's recording (to attach to a bug report) before
  // this session starts its own; every session is recorded, the last five kept.
  if (nf_url_has("replay")) {
    if (auto last = nf::newestSessionRecording(*fs_, ao.dataDir))
      nf_download(("ninefold-" + last->first).c_str(), reinterpret_cast<const uint8_t*>(last->second.data()),
                  static_cast<int>(last->second.size()));
    else
      nf::Log::warning("?replay: no session recording is stored in this browser");
  }
  nf::startSessionRecording(*app_, nf::SessionRecorder::kBrowserLimitBytes);
  nf::installContent(*app_);
  nf_mark_step("content");
  updateScreen();

  auto onTouch = [](int type, const EmscriptenTouchEvent* e, void*) -> EM_BOOL {
    shell.touch(type, *e);
    return EM_TRUE;  // no scrolling, zooming, synthesised mouse events or click delay
  };
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, onTouch);
  auto onMouse = [](int type, const EmscriptenMouseEvent* e, void*) -> EM_BOOL {
    shell.mouse(type, *e);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  };
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, onMouse);
  // Moves and the release are followed outside the canvas too, so a drag always ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                  [](int, const EmscriptenKeyboardEvent* e, void*) -> EM_BOOL { return shell.key(*e); });
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                 [](int, const EmscriptenUiEvent*, void*) -> EM_BOOL {
                                   shell.resized();
                                   return EM_FALSE;
                                 });
  emscripten_set_orientationchange_callback(nullptr, EM_FALSE,
                                            [](int, const EmscriptenOrientationChangeEvent*, void*) -> EM_BOOL {
                                              shell.resized();
                                              return EM_FALSE;
                                            });
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE,
                                           [](int, const EmscriptenVisibilityChangeEvent* e, void*) -> EM_BOOL {
                                             shell.visibility(e->hidden);
                                             return EM_FALSE;
                                           });
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                               [](int, const EmscriptenFocusEvent*, void*) -> EM_BOOL {
                                 shell.focus(false);
                                 return EM_FALSE;
                               });
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                [](int, const EmscriptenFocusEvent*, void*) -> EM_BOOL {
                                  shell.focus(true);
                                  return EM_FALSE;
                                });
  EmscriptenVisibilityChangeEvent vis{};
  if (emscripten_get_visibility_status(&vis) == EMSCRIPTEN_RESULT_SUCCESS && vis.hidden) visibility(true);

  lastTick_ = emscripten_get_now();
  // The first frame is drawn now rather than at the next animation frame; the loop goes on
  // from there. The page's own handlers are set up after it, in the same task, so no event
  // can come between.
  tick();
  nf_glue_started();
  emscripten_set_main_loop([] { shell.tick(); }, 0, 0);
}

nf::Vec2 WebShell::toPixels(double cssX, double cssY) const {
  return {static_cast<float>(std::round(cssX * ratio_)), static_cast<float>(std::round(cssY * ratio_))};
}

void WebShell::updateScreen() {
  resizePending_ = false;
  nf_canvas_metrics(&cssW_, &cssH_, &ratio_);
  if (cssW_ < 1 || cssH_ < 1) return;
  nf::Vec2 size = toPixels(cssW_, cssH_);
  double inset[4] = {};
  nf_safe_insets(inset);
  nf::Rect safe{static_cast<float>(inset[3] * ratio_), static_cast<float>(inset[0] * ratio_),
                size.x - static_cast<float>((inset[1] + inset[3]) * ratio_),
                size.y - static_cast<float>((inset[0] + inset[2]) * ratio_)};
  if (safe.w <= 0 || safe.h <= 0) safe = {};
  float dpi = dpiOverride_ > 0 ? dpiOverride_ : static_cast<float>((nf_coarse_pointer() ? 160.0 : 96.0) * ratio_);
  emscripten_set_canvas_element_size(kCanvas, static_cast<int>(size.x), static_cast<int>(size.y));
  shownSerial_ = ~0ull;  // a resized canvas is blank
  if (size != app_->screenSize() || dpi != app_->world().screen().dpi) app_->setScreen(size, dpi, safe);
}

void WebShell::touch(int type, const EmscriptenTouchEvent& e) {
  // The first finger drives; the others are ignored until it lifts.
  for (int i = 0; i < e.numTouches; ++i) {
    const EmscriptenTouchPoint& t = e.touches[i];
    if (!t.isChanged) continue;
    nf::Vec2 p = toPixels(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (touchId_ >= 0 || mouseDown_ || paused_) continue;
      touchId_ = t.identifier;
      lastPointer_ = p;
      app_->pointerDown(p);
    } else if (t.identifier == touchId_) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        lastPointer_ = p;
        app_->pointerMove(p);
      } else {
        touchId_ = -1;
        // A cancelled touch (a system gesture took it) lets go off the screen: it hits nothing.
        app_->pointerUp(type == EMSCRIPTEN_EVENT_TOUCHEND ? p : nf::Vec2{-1, -1});
      }
    }
  }
}

void WebShell::mouse(int type, const EmscriptenMouseEvent& e) {
  if (e.button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return;
  if (touchId_ >= 0) return;
  // The canvas fills the window from its top-left corner, so client and canvas coordinates
  // are the same.
  nf::Vec2 p = toPixels(static_cast<double>(e.clientX), static_cast<double>(e.clientY));
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    if (mouseDown_ || paused_) return;
    mouseDown_ = true;
    app_->pointerDown(p);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    if (mouseDown_ && p != lastPointer_) app_->pointerMove(p);
  } else if (mouseDown_) {
    mouseDown_ = false;
    app_->pointerUp(p);
  }
  lastPointer_ = p;
}

// The keys of keyboard play, as the browser names them; held arrows repeat, the others act once
// per press. Every key the game takes is kept from the page (Tab would move the page's focus,
// Space and the arrows scroll it, Backspace would leave it).
bool WebShell::key(const EmscriptenKeyboardEvent& e) {
  static const struct {
    const char* name;
    nf::Key key;
  } kKeys[] = {{"ArrowLeft", nf::Key::Left}, {"ArrowRight", nf::Key::Right}, {"ArrowUp", nf::Key::Up},
               {"ArrowDown", nf::Key::Down}, {"Tab", nf::Key::Tab},          {"Enter", nf::Key::Enter},
               {" ", nf::Key::Space},        {"Escape", nf::Key::Escape}};
  if (e.ctrlKey || e.altKey || e.metaKey) return false;
  if (std::strcmp(e.key, "Backspace") == 0 || std::strcmp(e.key, "BrowserBack") == 0) {
    if (!e.repeat) app_->backKey();
    return true;
  }
  for (const auto& k : kKeys) {
    if (std::strcmp(e.key, k.name) != 0) continue;
    const bool arrow = k.key == nf::Key::Left || k.key == nf::Key::Right || k.key == nf::Key::Up || k.key == nf::Key::Down;
    if (!e.repeat || arrow) app_->key(k.key);
    return true;
  }
  return false;
}

void WebShell::visibility(bool hidden) {
  hidden_ = hidden;
  updatePaused();
}

void WebShell::focus(bool focused) {
  blurred_ = !focused;
  updatePaused();
}

void WebShell::updatePaused() {
  bool paused = hidden_ || blurred_;
  if (paused == paused_) return;
  double now = emscripten_get_now();
  if (paused) {
    paused_ = true;
    pausedAt_ = now;
    // A press that was under way when the page lost focus does not stay held.
    if (mouseDown_ || touchId_ >= 0) app_->pointerUp({-1, -1});
    mouseDown_ = false;
    touchId_ = -1;
    // The game saves on pause: it happens here, at once, in case the page is going away.
    app_->setPaused(true);
  } else {
    // No animation frames run while hidden: the time away passes in one step.
    app_->passRealTime((now - pausedAt_) / 1000.0);
    paused_ = false;
    lastTick_ = now;
    app_->setPaused(false);
    shownSerial_ = ~0ull;
  }
}

void WebShell::tick() {
  double now = emscripten_get_now();
  double dt = (now - lastTick_) / 1000.0;
  lastTick_ = now;
  if (resizePending_) updateScreen();
  if (paused_) {
    app_->passRealTime(dt);
    return;
  }
  watchLanguage();
  // Sleep while nothing moves, as the desktop does: an idle app gets a frame when it has work,
  // at least twice a second.
  idleFor_ += dt;
  if (!app_->needsFrames() && idleFor_ < app_->secondsUntilWork()) {
    if (shownSerial_ != app_->frameSerial()) present();
    return;
  }
  double elapsed = idleFor_;
  idleFor_ = 0;
  app_->frame(elapsed);
  if (framesRun_ == 0) nf_mark_step("drawn");
  present();
  frameMs_[framesRun_ % kTimes] = static_cast<float>(emscripten_get_now() - now);
  ++framesRun_;
}

void WebShell::present() {
  int w = app_->frameWidth(), h = app_->frameHeight();
  if (w <= 0 || h <= 0) return;
  uint64_t serial = app_->frameSerial();
  if (serial == shownSerial_ && w == shownW_ && h == shownH_) return;
  int x0 = 0, y0 = 0, x1 = w, y1 = h;
  // One new frame on top of the one shown: only its dirty rectangles need to travel.
  if (serial == shownSerial_ + 1 && w == shownW_ && h == shownH_) {
    const auto& rects = app_->renderer().dirtyRects();
    if (!rects.empty()) {
      x0 = w, y0 = h, x1 = 0, y1 = 0;
      for (const auto& r : rects) {
        x0 = std::min(x0, r.x0), y0 = std::min(y0, r.y0);
        x1 = std::max(x1, r.x1), y1 = std::max(y1, r.y1);
      }
      x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(w, x1), y1 = std::min(h, y1);
    }
  }
  if (x1 > x0 && y1 > y0) nf_present(app_->framePixels(), w, h, x0, y0, x1 - x0, y1 - y0);
  shownSerial_ = serial;
  shownW_ = w, shownH_ = h;
  ++framesShown_;
}

void WebShell::watchLanguage() {
  nf::Localization* l = nf::Services::current().localization;
  if (!l) return;
  std::string lang = l->currentLanguage();
  if (lang != language_) {
    language_ = lang;
    cjk_.retryAt = hangul_.retryAt = 0;
  }
  if (language_ == "Chinese-simplified" || language_ == "Chinese-traditional" || language_ == "Japanese") requestFont(0);
  if (language_ == "Korean") requestFont(1);
}

void WebShell::requestFont(int which) {
  OnDemandFont& f = which == 0 ? cjk_ : hangul_;
  if (f.state != OnDemandFont::Missing || emscripten_get_now() < f.retryAt) return;
  f.state = OnDemandFont::Loading;
  f.pending = 0;
  nf_fetch_font(which * 2, (std::string("fonts/") + f.bold).c_str());
  ++f.pending;
  if (*f.regular) {
    nf_fetch_font(which * 2 + 1, (std::string("fonts/") + f.regular).c_str());
    ++f.pending;
  }
}

void WebShell::fontLoaded(int which, uint8_t* data, int size) {
  OnDemandFont& f = which / 2 == 0 ? cjk_ : hangul_;
  bool bold = which % 2 == 0;
  std::vector<uint8_t> bytes;
  if (data && size > 0) bytes.assign(data, data + size);
  else nf::Log::warning(std::string("Could not fetch fonts/") + (bold ? f.bold : f.regular));
  std::free(data);
  // Checked on a scratch library first, so that a broken file never reaches the texts.
  if (!bytes.empty() && nf::FontLibrary().addFont(bytes) < 0) {
    nf::Log::error(std::string("Not a font: fonts/") + (bold ? f.bold : f.regular));
    bytes.clear();
  }
  (bold ? f.boldBytes : f.regularBytes) = std::move(bytes);
  if (--f.pending > 0) return;
  if (f.boldBytes.empty() && f.regularBytes.empty()) {
    // Offline on a first visit to this language: try again in a while.
    f.state = OnDemandFont::Missing;
    f.retryAt = emscripten_get_now() + 10000;
    return;
  }
  f.state = OnDemandFont::Loaded;
  ArrivedFont a;
  a.bold = f.boldBytes.empty() ? f.regularBytes : f.boldBytes;
  a.regular = f.regularBytes.empty() ? f.boldBytes : f.regularBytes;
  f.boldBytes.clear();
  f.regularBytes.clear();
  arrived_.push_back(std::move(a));
  switchFonts();
}

// Texts keep their layout while their text, box and font library stay the same, and the ones on
// screen were measured without the new glyphs: a new library (the same fonts, then the ones that
// arrived, in the chain order of a full font folder) makes every text lay itself out again.
void WebShell::switchFonts() {
  auto lib = std::make_unique<nf::FontLibrary>();
  loadBuiltInFonts(*lib);
  for (const ArrivedFont& a : arrived_) {
    int b = lib->addFont(a.bold);
    int r = a.regular == a.bold ? b : lib->addFont(a.regular);
    if (b >= 0) lib->addToChain(nf::FontFace::Bold, b);
    if (r >= 0) lib->addToChain(nf::FontFace::Regular, r);
  }
  nf::Text::setFonts(lib.get());
  grownFonts_ = std::move(lib);  // between frames: the renderer picks the new set up next frame
  app_->renderer().invalidate();
  idleFor_ = 1;
}

void WebShell::audioState(bool running, int rate) {
  if (running)
    app_->audioOutputOpened(rate);
  else
    app_->audioOutputClosed();
}

void WebShell::renderAudio(float* out, int frames) {
  if (app_)
    app_->renderAudio(out, frames);
  else
    std::fill(out, out + frames * 2, 0.f);
}

std::string WebShell::query(const std::string& line) {
  if (!harness_) {
    harness_ = std::make_unique<nf::Harness>(*app_, harnessOut_, harnessErr_);
    nf::Log::setCapture(true);
  }
  harnessOut_.str({});
  harnessErr_.str({});
  auto result = harness_->runLine(line, 1);
  if (result == nf::Harness::LineResult::Failed) {
    std::string why = harnessErr_.str();
    while (!why.empty() && why.back() == '\n') why.pop_back();
    return "ERROR " + why;
  }
  std::string out = harnessOut_.str();
  while (!out.empty() && out.back() == '\n') out.pop_back();
  shownSerial_ = ~0ull;
  return out;
}

// Where the `click` command of the harness would tap: the visible button of the top screen
// with that press handler, in framebuffer pixels, so that a test can touch it for real.
std::string WebShell::button(const std::string& handler, const std::string& arg, bool withArg) {
  std::optional<nf::Rect> r = nf::findButton(app_->topScreenRoot(), handler, arg, withArg);
  if (!r) return "{\"button\":null}";
  std::ostringstream o;
  o << "{\"rect\":[" << r->x << "," << r->y << "," << r->w << "," << r->h << "]}";
  return o.str();
}

std::string WebShell::stats() const {
  std::ostringstream o;
  o << "{\"framesRun\":" << framesRun_ << ",\"framesShown\":" << framesShown_ << ",\"frameMs\":[";
  long n = std::min<long>(framesRun_, kTimes);
  for (long i = 0; i < n; ++i) {
    long k = (framesRun_ - n + i) % kTimes;
    o << (i ? "," : "") << frameMs_[k];
  }
  o << "],\"width\":" << (app_ ? app_->frameWidth() : 0) << ",\"height\":" << (app_ ? app_->frameHeight() : 0)
    << ",\"paused\":" << (paused_ ? "true" : "false") << "}";
  return o.str();
}

}  // namespace

// Entry points for the glue (platform/web/glue.js).
extern "C" {
EMSCRIPTEN_KEEPALIVE void nf_web_back() { shell.backKey(); }
EMSCRIPTEN_KEEPALIVE void nf_web_page_hide() { shell.visibility(true); }
EMSCRIPTEN_KEEPALIVE void nf_web_page_show() { shell.visibility(false); }
EMSCRIPTEN_KEEPALIVE void nf_web_audio_state(int running, int rate) { shell.audioState(running != 0, rate); }
EMSCRIPTEN_KEEPALIVE void nf_web_render_audio(float* out, int frames) { shell.renderAudio(out, frames); }
EMSCRIPTEN_KEEPALIVE void nf_web_font_loaded(int which, uint8_t* data, int size) { shell.fontLoaded(which, data, size); }
// One harness command (HEADLESS.md), answered with its JSON line or "ERROR <why>". Inspection
// commands change nothing; input and time commands run fixed-step frames at once.
EMSCRIPTEN_KEEPALIVE const char* nf_web_query(const char* line) {
  static std::string answer;
  answer = shell.query(line ? line : "");
  return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* nf_web_button(const char* handler, const char* arg) {
  static std::string answer;
  answer = shell.button(handler ? handler : "", arg ? arg : "", arg && *arg);
  return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* nf_web_probe(const char* what, int a, int b) {
  static std::string answer;
  answer = nf::probeGame(what ? what : "", a, b);
  return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* nf_web_stats() {
  static std::string answer;
  answer = shell.stats();
  return answer.c_str();
}
}

int main() {
  nf::Log::setEcho(true);
  // The debug hook turns capture on when it is first used, so lines do not pile up unread.
  nf::Log::setCapture(false);
  shell.start();
  return 0;
}
