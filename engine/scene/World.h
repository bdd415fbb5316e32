// The world owns the node tree (the scene root and the root of nodes that survive a scene
// change), the clocks, delayed calls and routines, and runs one frame in the fixed order:
// overlap, input, Start/Update, routines and delayed calls, tweens, render, end-of-frame
// routines, destroy flush. Higher layers plug into their phase as systems.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"

namespace nf {

enum class Phase { Overlap = 0, Input, Update, Timers, Tweens, Render, EndOfFrame, Destroy, Count };

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that components and singletons reach; the newest live world by default.
  static World* current();
  static void setCurrent(World* w);

  Node& root() { return *root_; }                  // the current scene
  Node& persistentRoot() { return *persistent_; }  // nodes that survive a scene change
  Node* find(std::string_view path);               // under the scene root, then the persistent root

  // The screen the canvas is shown on: pixels, and the canvas scale (pixels per canvas unit)
  // that the canvas scaler picks. The canvas is screenSize / canvasScale units large.
  struct Screen {
    Vec2 size{1080, 1920};
    float canvasScale = 1;
    Rect safeArea{0, 0, 1080, 1920};  // pixels, y down
    float dpi = 420;
  };
  const Screen& screen() const { return screen_; }
  void setScreen(const Screen& s) {
    screen_ = s;
    touch();
    screenChanged.raise();
  }
  Signal<> screenChanged;

  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  RoutineRunner& routines() { return routines_; }

  // One frame of dt seconds of real time (game time is clamped and scaled by the clock).
  void step(double dt);
  bool inFrame() const { return inFrame_; }
  Phase phase() const { return phase_; }

  // A system runs once per frame in its phase, in the order of registration.
  using System = std::function<void(World&)>;
  int addSystem(Phase phase, System fn);
  void removeSystem(int id);

  // App focus: paused/resumed by the shell. Real time passes while paused.
  Signal<bool> appPaused;  // true when the app goes to the background, false when it returns
  void setAppPaused(bool paused);
  bool appIsPaused() const { return appPaused_; }

  // Drops every node of the current scene at once (scene change); persistent nodes stay.
  void clearScene();
  // Destroys everything now (tests, shutdown).
  void destroyImmediate(Node* node);

  // Bookkeeping used by Node and Component.
  void componentAttached(Component* c);
  void nodeEnabled(Node* n);
  void nodeDisabled(Node* n);
  void markDestroy(Node* n);
  void componentEnabled(Component* c);
  void componentDisabled(Component* c);
  // A counter the renderer compares to know whether anything may have changed.
  uint64_t changeStamp() const { return changeStamp_; }
  void touch() { ++changeStamp_; }

 private:
  void runStartAndUpdate();
  void flushDestroy();
  void destroyNow(Node* n);

  Screen screen_;
  Clock clock_;
  Scheduler scheduler_;
  RoutineRunner routines_{clock_};
  std::unique_ptr<Node> root_, persistent_;
  // Awoken components in creation order: those that have not started, and those that have not
  // shown they do nothing on Update.
  std::vector<Handle<Component>> unstarted_, updaters_;
  bool startsMayBeDue_ = false;  // a component was attached or enabled since the last Start pass
  uint64_t destroyedAtSweep_ = 0;  // Tracked::destroyedCount() when dead handles were last swept
  std::vector<Handle<Node>> pendingDestroy_;
  struct SystemEntry {
    int id;
    Phase phase;
    System fn;
  };
  std::vector<SystemEntry> systems_;
  int nextSystemId_ = 1;
  bool inFrame_ = false;
  Phase phase_ = Phase::Destroy;
  bool appPaused_ = false;
  uint64_t changeStamp_ = 0;
  World* previousCurrent_ = nullptr;
};

}  // namespace nf
