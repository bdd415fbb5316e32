// Where the running app keeps its data: the preference store and the private data folder.
// The shells (or a test) install them at start; game code reaches them here.
#pragma once

namespace nf {

class PreferenceStore;
class DataFolder;

struct Storage {
  PreferenceStore* prefs = nullptr;
  DataFolder* data = nullptr;
  static Storage& current() {
    static Storage s;
    return s;
  }
};

}  // namespace nf
