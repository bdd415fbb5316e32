// A world with the stand-in services and no app around them: tests step frames the way the app
// does (answers first, then the world) and read what arrived. The back key is latched in the
// input phase as the pointer router does, before the overlay looks at it.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/BackKey.h"
#include "engine/scene/World.h"
#include "engine/services/CallbackQueue.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileSystem.h"
#include "platform/app/ShellServices.h"
#include "platform/services/PlatformServices.h"

namespace nf::test {

class ServicesTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60;

  ServicesTest() : data(fs, "/data") {
    BackKey::reset();
    latch_ = world.addSystem(Phase::Input, [](World&) { BackKey::beginFrame(); });
    gameSawBack_ = world.addSystem(Phase::Update, [this](World&) {
      if (BackKey::wentDown()) ++backSeenByGame;
    });
    world.addSystem(Phase::EndOfFrame, [](World&) { BackKey::endFrame(); });
    make();
  }
  ~ServicesTest() override {
    services.reset();
    BackKey::reset();
  }

  // (Re)creates the bundle, as a new launch on the same device would.
  void make(bool drawn = true) {
    services.reset();
    PlatformServices::Setup s;
    s.world = &world;
    s.answers = &answers;
    s.data = &data;
    s.network = &network;
    s.nowMs = [this] { return baseMs + static_cast<int64_t>(world.clock().realTime() * 1000); };
    s.drawn = drawn;
    services = std::make_unique<PlatformServices>(s);
  }

  void frame() {
    answers.drain();
    world.step(kStep);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Frames until `seconds` of real time have passed.
  void wait(double seconds) {
    double until = world.clock().realTime() + seconds - 1e-9;
    while (world.clock().realTime() < until) frame();
  }
  double now() const { return const_cast<World&>(world).clock().realTime(); }

  World world;
  CallbackQueue answers;
  MemoryFileSystem fs;
  DataFolder data;
  ShellNetwork network;
  int64_t baseMs = 1709631000000;
  int backSeenByGame = 0;
  std::unique_ptr<PlatformServices> services;

 private:
  int latch_ = 0, gameSawBack_ = 0;
};

}  // namespace nf::test
