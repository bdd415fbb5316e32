// A small app for profile and entry tests: an in-memory file system with the data folder and
// the preference store installed as the running app's storage, fake services, and a world.
// relaunch() starts a new world and a new store on the same files, as a killed app would.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/services/FakeServices.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileSystem.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"
#include "game/Controllers/InputController.h"
#include "game/Scripts/UserProfile.h"

namespace ninefold::testing {

class ProfileApp : public ::testing::Test {
 protected:
  void SetUp() override {
    nf::Log::setEcho(false);
    nf::Log::setCapture(true);
    nf::Log::drain();
    Quorvane::Controllers::InputController::ResetForTests();
    saved_ = nf::Storage::current();
    start();
  }
  void TearDown() override {
    stop();
    nf::Storage::current() = saved_;
  }

  void start() {
    data = std::make_unique<nf::DataFolder>(fs, "/data");
    prefs = std::make_unique<nf::PreferenceStore>(fs, "/data/preferences");
    nf::Storage::current().prefs = prefs.get();
    nf::Storage::current().data = data.get();
    world = std::make_unique<nf::World>();
  }
  void stop() {
    if (world) world->destroyImmediate(&world->root());
    if (world) world->destroyImmediate(&world->persistentRoot());
    world.reset();
    prefs.reset();
    data.reset();
  }
  // The app is killed and started again: memory goes, the files stay.
  void relaunch() {
    stop();
    start();
  }

  // A new install: no files, then a fresh start.
  void reinstall() {
    stop();
    for (const std::string& f : fs.list("/data")) fs.remove("/data/" + f);
    start();
  }

  // A profile created the way the entry creates it: configuration first, then it wakes.
  UserProfile* makeProfile(bool sudoku = false) {
    nf::Node* n = world->persistentRoot().createChild("UserProfile");
    n->setActive(false);
    UserProfile* p = n->addComponent<UserProfile>();
    p->isSudoku = sudoku;
    n->setActive(true);
    return p;
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->step(1.0 / 60);
  }

  // Log lines since the last call that contain `part`.
  int logLinesWith(const std::string& part) {
    int n = 0;
    for (const std::string& l : nf::Log::drain()) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  std::string file(const std::string& name) {
    auto t = data->readText(name);
    return t ? *t : std::string();
  }

  nf::MemoryFileSystem fs;
  nf::FakeServices fakes;
  std::unique_ptr<nf::DataFolder> data;
  std::unique_ptr<nf::PreferenceStore> prefs;
  std::unique_ptr<nf::World> world;

 private:
  nf::Storage saved_;
};

}  // namespace ninefold::testing
