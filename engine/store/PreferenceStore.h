// Persistent integers, floats and texts under exact, case-sensitive keys. Every change is
// written to the backing file at once (atomically), so nothing is lost when the app is killed.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/store/FileSystem.h"

namespace nf {

class PreferenceStore {
 public:
  // Loads `path` when it exists. A file that cannot be parsed is moved aside and logged; the
  // store then starts from `goodCopyPath` (the last good copy kept beside it, see
  // keepGoodCopy) when that one parses, else empty.
  PreferenceStore(FileSystem& fs, std::string path, std::string goodCopyPath = "");

  // How the store was found at load.
  enum class Source {
    Missing,       // no file yet (a first launch)
    File,          // the file, whole
    RestoredCopy,  // the file was damaged; its last good copy stands in
    Lost,          // the file was damaged and no good copy was left: the store starts empty
  };
  Source source() const { return source_; }
  // Writes the values as they stand to the good copy (when one is set, there are values and it
  // differs), so a damaged file later loses only what changed since. The app calls it at
  // launch and when it goes to the background.
  void keepGoodCopy();

  // A key has one type at a time: setting it with another type replaces the old value, and a
  // getter of the wrong type returns its default.
  int32_t getInt(const std::string& key, int32_t def) const;
  float getFloat(const std::string& key, float def) const;
  std::string getString(const std::string& key, const std::string& def) const;

  // Counts the changes made so far (a shell sleeping between frames looks whether it moved).
  uint64_t changeCount() const { return changes_; }
  void setInt(const std::string& key, int32_t value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);

  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();

  // Every stored key of one type with its value, sorted by key.
  std::map<std::string, int32_t> ints() const;
  std::map<std::string, float> floats() const;
  std::map<std::string, std::string> texts() const;

  const std::string& path() const { return path_; }
  // False while the last change could not be written; the next change writes everything.
  bool saved() const { return !dirty_; }

  // The file format, exposed for tests and tools.
  using Value = std::variant<int32_t, float, std::string>;
  static std::string serialize(const std::map<std::string, Value>& values);
  // False when the text is not a complete store file.
  static bool parse(std::string_view text, std::map<std::string, Value>& out);

 private:
  void set(const std::string& key, Value v);
  void write();

  bool loadFrom(const std::string& path);

  FileSystem* fs_;
  std::string path_;
  std::string goodCopyPath_;
  std::map<std::string, Value> values_;
  Source source_ = Source::Missing;
  bool dirty_ = false;
  uint64_t changes_ = 0;
};

}  // namespace nf
