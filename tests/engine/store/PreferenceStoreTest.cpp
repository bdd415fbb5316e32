// The preference store: values surviving a relaunch on both file systems, types and defaults,
// the file format, interrupted writes and damaged files.
#include "engine/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "tests/engine/store/TempFolder.h"

namespace nf {
namespace {

// Runs each relaunch test on the disk and in memory.
class PrefsOnFileSystem : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      fs_ = std::make_unique<PosixFileSystem>();
      path_ = joinPath(temp_.path(), "data/prefs.txt");
    } else {
      fs_ = std::make_unique<MemoryFileSystem>();
      path_ = "data/prefs.txt";
    }
  }
  std::unique_ptr<PreferenceStore> launch() { return std::make_unique<PreferenceStore>(*fs_, path_); }

  test::TempFolder temp_;
  std::unique_ptr<FileSystem> fs_;
  std::string path_;
};

TEST_P(PrefsOnFileSystem, ValuesSurviveARelaunch) {
  {
    auto p = launch();
    p->setInt("GameStatus", 1);
    p->setInt("BestScore", 2147483647);
    p->setInt("Negative", -2147483647 - 1);
    p->setFloat("LevelUpProgress", 0.1f);
    p->setString("GamePlayBlocks", "3:101,7:102|0:0");
    p->setString("Odd key\twith\\ escapes\n", "line one\nline two \\ end ");
    p->setString("Empty", "");
    p->setString("Unicode", "Français 日本語");
  }
  auto p = launch();
  EXPECT_EQ(p->getInt("GameStatus", 0), 1);
  EXPECT_EQ(p->getInt("BestScore", 0), 2147483647);
  EXPECT_EQ(p->getInt("Negative", 0), -2147483647 - 1);
  EXPECT_EQ(p->getFloat("LevelUpProgress", 0), 0.1f);
  EXPECT_EQ(p->getString("GamePlayBlocks", "NA"), "3:101,7:102|0:0");
  EXPECT_EQ(p->getString("Odd key\twith\\ escapes\n", ""), "line one\nline two \\ end ");
  EXPECT_TRUE(p->hasKey("Empty"));
  EXPECT_EQ(p->getString("Empty", "NA"), "");
  EXPECT_EQ(p->getString("Unicode", ""), "Français 日本語");
}

TEST_P(PrefsOnFileSystem, DeletionsSurviveARelaunch) {
  {
    auto p = launch();
    p->setInt("A", 1);
    p->setInt("B", 2);
    p->deleteKey("A");
  }
  {
    auto p = launch();
    EXPECT_FALSE(p->hasKey("A"));
    EXPECT_EQ(p->getInt("B", 0), 2);
    p->deleteAll();
  }
  auto p = launch();
  EXPECT_TRUE(p->ints().empty());
}

TEST_P(PrefsOnFileSystem, EveryFloatComesBackBitForBit) {
  const float values[] = {0.f, -0.f, 1.f / 3, 1e-38f, 3.4028235e38f, 1.17549435e-38f, 123456.789f,
                          std::nextafter(1.f, 2.f), INFINITY, -INFINITY};
  auto key = [](size_t i) {
    std::string k = "f";  // not "f" + to_string: g++ 12 misreports that at -O2 (-Wrestrict)
    k += std::to_string(i);
    return k;
  };
  {
    auto p = launch();
    for (size_t i = 0; i < std::size(values); ++i) p->setFloat(key(i), values[i]);
    p->setFloat("nan", NAN);
  }
  auto p = launch();
  for (size_t i = 0; i < std::size(values); ++i) {
    float got = p->getFloat(key(i), 42);
    EXPECT_EQ(std::memcmp(&got, &values[i], sizeof got), 0) << "value " << i << " came back as " << got;
  }
  EXPECT_TRUE(std::isnan(p->getFloat("nan", 0)));
}

INSTANTIATE_TEST_SUITE_P(Both, PrefsOnFileSystem, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Posix" : "Memory"; });

struct Prefs : ::testing::Test {
  MemoryFileSystem fs;
  const std::string path = "prefs.txt";
};

TEST_F(Prefs, ReadersGetTheirDefaultForMissingKeysAndOtherTypes) {
  PreferenceStore p(fs, path);
  EXPECT_EQ(p.getInt("UserCoins", 500), 500);
  EXPECT_EQ(p.getFloat("LevelUpProgress", 0.5f), 0.5f);
  EXPECT_EQ(p.getString("GamePlayBlocks", "NA"), "NA");
  p.setString("Mixed", "7");
  EXPECT_EQ(p.getInt("Mixed", -1), -1);
  EXPECT_EQ(p.getFloat("Mixed", -1), -1);
  p.setFloat("Mixed", 2.5f);  // a new type replaces the old value
  EXPECT_EQ(p.getString("Mixed", "none"), "none");
  EXPECT_EQ(p.getFloat("Mixed", 0), 2.5f);
  EXPECT_EQ(p.floats().size(), 1u);
  EXPECT_TRUE(p.texts().empty());
}

TEST_F(Prefs, KeysAreExactAndCaseSensitive) {
  PreferenceStore p(fs, path);
  p.setInt("GameStatus", 1);
  p.setInt("gamestatus", 2);
  EXPECT_EQ(p.getInt("GameStatus", 0), 1);
  EXPECT_EQ(p.getInt("gamestatus", 0), 2);
  EXPECT_FALSE(p.hasKey("GAMESTATUS"));
  EXPECT_FALSE(p.hasKey("GameStatus "));
  p.deleteKey("gamestatus");
  EXPECT_TRUE(p.hasKey("GameStatus"));
}

TEST_F(Prefs, EnumeratesEachTypeSorted) {
  PreferenceStore p(fs, path);
  p.setInt("b", 2);
  p.setInt("a", 1);
  p.setFloat("f", 0.25f);
  p.setString("t", "x");
  EXPECT_EQ(p.ints(), (std::map<std::string, int32_t>{{"a", 1}, {"b", 2}}));
  EXPECT_EQ(p.floats(), (std::map<std::string, float>{{"f", 0.25f}}));
  EXPECT_EQ(p.texts(), (std::map<std::string, std::string>{{"t", "x"}}));
}

TEST_F(Prefs, EachChangeIsWrittenAtOnceAndAnUnchangedValueNotAgain) {
  PreferenceStore p(fs, path);
  p.setInt("A", 1);
  EXPECT_EQ(fs.completedWrites(), 1);
  EXPECT_EQ(PreferenceStore(fs, path).getInt("A", 0), 1);
  p.setInt("A", 1);
  p.deleteKey("missing");
  EXPECT_EQ(fs.completedWrites(), 1);
  p.setInt("A", 2);
  p.setFloat("A", 2);  // same number, other type: a change
  EXPECT_EQ(fs.completedWrites(), 3);
}

TEST_F(Prefs, TheFileFormatIsStable) {
  PreferenceStore p(fs, path);
  p.setInt("GameStatus", 1);
  p.setFloat("LevelUpProgress", 0.25f);
  p.setString("Game Play", "a b\\c\n");
  EXPECT_EQ(*fs.read(path),
            "ninefold-preferences 1\n"
            "t Game\\sPlay a\\sb\\\\c\\n\n"
            "i GameStatus 1\n"
            "f LevelUpProgress 0.25\n"
            "end 3\n");
}

TEST_F(Prefs, AWriteInterruptedBeforeItsRenameLeavesTheOldFile) {
  {
    PreferenceStore p(fs, path);
    p.setInt("BestScore", 120);
    fs.failNextWrites(1);
    p.setInt("BestScore", 999);  // "crash" between writing the temporary file and the rename
    EXPECT_FALSE(p.saved());
    EXPECT_TRUE(fs.exists(path + ".tmp"));
  }
  EXPECT_EQ(PreferenceStore(fs, path).getInt("BestScore", 0), 120);
}

TEST_F(Prefs, AFailedWriteIsRetriedWithTheNextChange) {
  PreferenceStore p(fs, path);
  fs.failNextWrites(1);
  p.setInt("A", 1);
  p.setInt("A", 1);  // the same value, but the file does not hold it yet
  EXPECT_TRUE(p.saved());
  EXPECT_EQ(PreferenceStore(fs, path).getInt("A", 0), 1);
}

TEST_F(Prefs, AStaleTemporaryFileIsIgnored) {
  { PreferenceStore(fs, path).setInt("A", 7); }
  fs.writeAtomic(path + ".tmp", "half a fi");
  EXPECT_EQ(PreferenceStore(fs, path).getInt("A", 0), 7);
}

// Files that must not be half-read: each is kept aside and the store starts empty.
TEST_F(Prefs, ADamagedFileIsKeptAsideAndTreatedAsMissing) {
  const char* damaged[] = {
      "",                                                       // empty
      "garbage\n",                                              // not a store file
      "ninefold-preferences 1\n",                               // no closing line
      "ninefold-preferences 1\ni A 1\n",                        // truncated
      "ninefold-preferences 1\ni A 1\nend 2\n",                 // count does not match
      "ninefold-preferences 1\ni A 1\nend 1",                   // last newline missing
      "ninefold-preferences 1\ni A one\nend 1\n",               // not an integer
      "ninefold-preferences 1\ni A 4294967296\nend 1\n",        // out of range
      "ninefold-preferences 1\nf A 0.5x\nend 1\n",              // not a float
      "ninefold-preferences 1\nt A a b\nend 1\n",               // raw space in a value
      "ninefold-preferences 1\nt A a\\q\nend 1\n",              // unknown escape
      "ninefold-preferences 1\nx A 1\nend 1\n",                 // unknown type
      "ninefold-preferences 1\ni A 1\ni A 2\nend 2\n",          // a key twice
      "ninefold-preferences 1\ni A 1\nend 1\ni B 2\n",          // text after the end
      "ninefold-preferences 2\nend 0\n",                        // another version
  };
  for (const char* text : damaged) {
    MemoryFileSystem mfs;
    mfs.writeAtomic(path, text);
    Log::drain();
    PreferenceStore p(mfs, path);
    EXPECT_TRUE(p.ints().empty() && p.floats().empty() && p.texts().empty()) << text;
    EXPECT_FALSE(mfs.exists(path)) << text;
    ASSERT_TRUE(mfs.read(path + ".corrupt-1")) << text;
    EXPECT_EQ(*mfs.read(path + ".corrupt-1"), text);
    auto log = Log::drain();
    ASSERT_EQ(log.size(), 1u) << text;
    EXPECT_NE(log[0].find("moved aside"), std::string::npos) << log[0];
    // The next change starts a fresh file and keeps the damaged one.
    p.setInt("B", 1);
    EXPECT_EQ(PreferenceStore(mfs, path).getInt("B", 0), 1);
    EXPECT_TRUE(mfs.exists(path + ".corrupt-1"));
  }
}

TEST_F(Prefs, EveryDamagedFileGetsItsOwnName) {
  fs.writeAtomic(path, "first");
  { PreferenceStore p(fs, path); }
  fs.writeAtomic(path, "second");
  { PreferenceStore p(fs, path); }
  EXPECT_EQ(*fs.read(path + ".corrupt-1"), "first");
  EXPECT_EQ(*fs.read(path + ".corrupt-2"), "second");
}

TEST_F(Prefs, EveryTruncationOfAValidFileIsRecognised) {
  std::map<std::string, PreferenceStore::Value> values{
      {"A", int32_t{10}}, {"B", 0.5f}, {"C", std::string("text with spaces")}};
  std::string text = PreferenceStore::serialize(values);
  for (size_t n = 0; n < text.size(); ++n) {
    std::map<std::string, PreferenceStore::Value> out;
    EXPECT_FALSE(PreferenceStore::parse(std::string_view(text).substr(0, n), out)) << n;
  }
  std::map<std::string, PreferenceStore::Value> out;
  ASSERT_TRUE(PreferenceStore::parse(text, out));
  EXPECT_EQ(out, values);
}

// The native file system's rename can fail (disk full, power cut): the old file stays whole.
class FailingRename : public PosixFileSystem {
 protected:
  bool replaceWith(const std::string&, const std::string&) override { return false; }
};

TEST(PrefsOnDisk, AFailedRenameLeavesTheOldFileWhole) {
  test::TempFolder temp;
  std::string path = joinPath(temp.path(), "prefs.txt");
  PosixFileSystem disk;
  { PreferenceStore(disk, path).setString("GamePlayBlocks", "old"); }
  FailingRename failing;
  {
    PreferenceStore p(failing, path);
    p.setString("GamePlayBlocks", "new");
    EXPECT_FALSE(p.saved());
  }
  EXPECT_EQ(PreferenceStore(disk, path).getString("GamePlayBlocks", ""), "old");
  EXPECT_EQ(disk.list(temp.path()), std::vector<std::string>{"prefs.txt"});
}

// A damaged file (disk damage: writes are atomic) is restored from the last good copy kept
// beside it; without a usable copy the store starts empty. Either way the damaged file is
// kept aside and the event logged.
TEST(PrefsGoodCopy, ADamagedFileIsRestoredFromTheLastGoodCopy) {
  Log::setEcho(false);
  struct Case {
    const char* copy;  // null: no copy
    PreferenceStore::Source source;
    int coins;
  };
  const Case cases[] = {
      {"ninefold-preferences 1\ni UserCoins 730\nend 1\n", PreferenceStore::Source::RestoredCopy, 730},
      {"ninefold-preferences 1\ni UserCoins 7", PreferenceStore::Source::Lost, -1},
      {nullptr, PreferenceStore::Source::Lost, -1},
  };
  for (const Case& c : cases) {
    MemoryFileSystem fs;
    fs.writeAtomic("d/preferences", "ninefold-preferences 1\ni UserCoins 9\x01\nend 1\n");
    if (c.copy) fs.writeAtomic("d/preferences.bak", c.copy);
    Log::drain();
    PreferenceStore p(fs, "d/preferences", "d/preferences.bak");
    EXPECT_EQ(p.source(), c.source);
    EXPECT_EQ(p.getInt("UserCoins", -1), c.coins);
    EXPECT_TRUE(fs.exists("d/preferences.corrupt-1"));
    std::string log;
    for (const std::string& l : Log::drain()) log += l + "\n";
    EXPECT_NE(log.find("moved aside"), std::string::npos) << log;
    EXPECT_EQ(log.find("restored from their last good copy") != std::string::npos,
              c.source == PreferenceStore::Source::RestoredCopy)
        << log;
    // A restored store is on the disk again at once.
    if (c.source == PreferenceStore::Source::RestoredCopy) {
      EXPECT_EQ(PreferenceStore(fs, "d/preferences").getInt("UserCoins", -1), c.coins);
    }
  }
}

TEST(PrefsGoodCopy, TheCopyIsWrittenOnlyWhenItWouldChange) {
  MemoryFileSystem fs;
  PreferenceStore p(fs, "d/preferences", "d/preferences.bak");
  EXPECT_EQ(p.source(), PreferenceStore::Source::Missing);
  p.setInt("HelpShow", 3);
  const int writes = fs.completedWrites();
  p.keepGoodCopy();
  p.keepGoodCopy();
  EXPECT_EQ(fs.completedWrites(), writes + 1);
  EXPECT_EQ(fs.read("d/preferences.bak"), fs.read("d/preferences"));
  EXPECT_EQ(PreferenceStore(fs, "d/preferences", "d/preferences.bak").source(), PreferenceStore::Source::File);
}

}  // namespace
}  // namespace nf
