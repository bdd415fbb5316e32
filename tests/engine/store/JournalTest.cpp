// The commit journal: its file form (whole or refused), commits over the data folder (held
// writes, one file straight, several through the journal), and the launch after a kill at
// every step of a commit, which must find the move wholly there or wholly absent.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Journal.h"
#include "engine/store/JournaledFileSystem.h"

namespace nf {
namespace {

const std::vector<JournalEntry> kMove = {
    {"preferences", std::string("ninefold-preferences 1\ni CurrentScore 40\nend 1\n")},
    {"progress.xml", std::string("<Progress>\n<Row>1,1,0</Row>\n</Progress>\n")},
    {"old.txt", std::nullopt},
};

TEST(JournalCodec, EveryJournalReadsBackAsItWasWritten) {
  const std::vector<std::vector<JournalEntry>> cases = {
      {},
      {{"a", std::string()}},
      {{"bytes", std::string("line\nend 1 0\nwrite x 3\n\0\xff", 23)}},
      {{"gone", std::nullopt}},
      kMove,
  };
  for (const auto& entries : cases) {
    std::vector<JournalEntry> back{{"stale", std::nullopt}};
    ASSERT_TRUE(decodeJournal(encodeJournal(entries), back)) << encodeJournal(entries);
    EXPECT_EQ(back, entries);
  }
}

TEST(JournalCodec, AnythingShortOfAWholeJournalIsRefused) {
  const std::string whole = encodeJournal(kMove);
  std::vector<JournalEntry> out;
  // Every cut, every flipped bit: never read as a journal (the checksum sees the flips).
  for (size_t n = 0; n < whole.size(); ++n) EXPECT_FALSE(decodeJournal(whole.substr(0, n), out)) << n;
  for (size_t i = 0; i < whole.size(); ++i)
    for (int bit = 0; bit < 8; ++bit) {
      std::string flipped = whole;
      flipped[i] = static_cast<char>(flipped[i] ^ (1 << bit));
      EXPECT_FALSE(decodeJournal(flipped, out)) << "byte " << i << " bit " << bit;
    }
  EXPECT_FALSE(decodeJournal(whole + "x", out));
  EXPECT_TRUE(out.empty());
}

TEST(JournalCodec, NamesCannotLeaveTheFolder) {
  for (const char* bad : {"", ".", "..", "../preferences", "a/b", "/etc/passwd", "a b", "a\nb", "a\\b"}) {
    EXPECT_FALSE(isJournalEntryName(bad)) << bad;
    std::vector<JournalEntry> out;
    // Even with a correct checksum.
    EXPECT_FALSE(decodeJournal(encodeJournal({{bad, std::string("x")}}), out)) << bad;
  }
  EXPECT_TRUE(isJournalEntryName("progress_daily.xml"));
}

// ---- Commits ----

class Commits : public ::testing::Test {
 protected:
  Commits() { Log::setEcho(false); }
  std::string path(const std::string& name) const { return "/data/" + name; }
  MemoryFileSystem disk;
  JournaledFileSystem fs{disk, "/data"};
};

TEST_F(Commits, WritesOfACommitReachTheDiskTogetherAtItsEnd) {
  fs.begin();
  fs.writeAtomic(path("preferences"), "a1");
  fs.writeAtomic(path("preferences"), "a2");
  fs.writeAtomic(path("progress.xml"), "b");
  // The commit sees its own writes; the disk sees none yet.
  EXPECT_EQ(fs.read(path("preferences")), "a2");
  EXPECT_TRUE(fs.exists(path("progress.xml")));
  EXPECT_EQ(fs.list("/data"), (std::vector<std::string>{"preferences", "progress.xml"}));
  EXPECT_TRUE(disk.files().empty());
  EXPECT_TRUE(fs.end());
  EXPECT_EQ(disk.files(), (std::map<std::string, std::string>{{path("preferences"), "a2"}, {path("progress.xml"), "b"}}));
  // Each file once, through one journal that is gone again.
  EXPECT_EQ(fs.counts().fileWrites, 2);
  EXPECT_EQ(fs.counts().journals, 1);
  EXPECT_EQ(disk.completedWrites(), 3);
}

TEST_F(Commits, OneChangedFileNeedsNoJournalAndAnUnchangedOneNoWrite) {
  fs.writeAtomic(path("progress.xml"), "board");
  fs.begin();
  fs.writeAtomic(path("progress.xml"), "board");  // saved again as it is
  fs.writeAtomic(path("preferences"), "p");
  fs.end();
  EXPECT_EQ(fs.counts().journals, 0);
  EXPECT_EQ(fs.counts().unchanged, 1);
  EXPECT_EQ(disk.completedWrites(), 2);
}

TEST_F(Commits, CommitsNestAndFilesOutsideTheFolderOrWrittenThroughAreNotHeld) {
  fs.writeThrough("analytics.jsonl");
  fs.begin();
  fs.begin();
  fs.writeAtomic(path("a"), "1");
  fs.writeAtomic(path("analytics.jsonl"), "line\n");
  fs.writeAtomic("/elsewhere/b", "2");
  fs.end();
  EXPECT_FALSE(disk.exists(path("a")));
  EXPECT_TRUE(disk.exists(path("analytics.jsonl")));
  EXPECT_TRUE(disk.exists("/elsewhere/b"));
  fs.end();
  EXPECT_TRUE(disk.exists(path("a")));
}

TEST_F(Commits, AMoveThatCannotBeWrittenIsKeptAndWrittenWithTheNextCommit) {
  disk.failNextWrites(1);  // the journal
  fs.begin();
  fs.writeAtomic(path("a"), "1");
  fs.writeAtomic(path("b"), "1");
  EXPECT_FALSE(fs.end());
  EXPECT_FALSE(disk.exists(path("a")));
  EXPECT_EQ(fs.read(path("a")), "1");
  fs.writeAtomic(path("c"), "1");
  EXPECT_TRUE(disk.exists(path("a")) && disk.exists(path("b")) && disk.exists(path("c")));
  EXPECT_FALSE(disk.exists(path(JournaledFileSystem::kJournalName)));
}

// ---- The launch after a kill ----

// The disk of a process that dies after `steps` steps: each atomic write is two (the temporary
// file, then the rename), a removal one. Nothing happens after the last step.
class DyingDisk : public MemoryFileSystem {
 public:
  explicit DyingDisk(int steps) : left_(steps) {}
  bool writeAtomic(const std::string& path, std::string_view data) override {
    if (left_ <= 0) return false;
    if (left_ == 1) {
      left_ = 0;
      failNextWrites(1);  // the temporary file stays, the rename never comes
      MemoryFileSystem::writeAtomic(path, data);
      return false;
    }
    left_ -= 2;
    return MemoryFileSystem::writeAtomic(path, data);
  }
  bool remove(const std::string& path) override {
    if (left_ <= 0) return false;
    --left_;
    return MemoryFileSystem::remove(path);
  }
  bool alive() const { return left_ > 0; }

 private:
  int left_;
};

using Files = std::map<std::string, std::string>;

Files launchOn(const Files& disk, JournaledFileSystem::Recovery* recovery = nullptr) {
  MemoryFileSystem again;
  for (const auto& [p, d] : disk) again.writeAtomic(p, d);
  JournaledFileSystem fs(again, "/data");
  JournaledFileSystem::Recovery r = fs.recover();
  if (recovery) *recovery = r;
  return again.files();
}

TEST(KilledCommit, TheNextLaunchFindsTheMoveWhollyThereOrWhollyAbsent) {
  Log::setEcho(false);
  const Files before = {{"/data/preferences", "score 10"}, {"/data/progress.xml", "board 1"}, {"/data/old.txt", "x"}};
  const Files after = {{"/data/preferences", "score 40"}, {"/data/progress.xml", "board 2"}, {"/data/new.txt", "y"}};
  bool sawBefore = false, sawAfter = false, sawReplay = false;
  for (int steps = 0;; ++steps) {
    DyingDisk disk(steps);
    for (const auto& [p, d] : before) disk.MemoryFileSystem::writeAtomic(p, d);
    JournaledFileSystem fs(disk, "/data");
    fs.begin();
    fs.writeAtomic("/data/preferences", "score 40");
    fs.writeAtomic("/data/progress.xml", "board 2");
    fs.writeAtomic("/data/new.txt", "y");
    fs.remove("/data/old.txt");
    fs.end();
    const bool finished = disk.alive();

    JournaledFileSystem::Recovery r;
    const Files found = launchOn(disk.files(), &r);
    EXPECT_TRUE(found == before || found == after) << "killed after " << steps << " steps";
    sawBefore |= found == before;
    sawAfter |= found == after;
    sawReplay |= r.replayed;
    EXPECT_FALSE(r.rejected);
    if (finished) break;
  }
  EXPECT_TRUE(sawBefore && sawAfter && sawReplay);
}

TEST(KilledCommit, ADamagedJournalIsKeptAsideNotAppliedAndLogged) {
  Log::setEcho(false);
  std::string journal = encodeJournal({{"preferences", std::string("new")}, {"progress.xml", std::string("new")}});
  journal[journal.size() / 2] ^= 0x20;
  Log::drain();
  JournaledFileSystem::Recovery r;
  const Files found = launchOn({{"/data/preferences", "old"}, {"/data/commit.journal", journal}}, &r);
  EXPECT_TRUE(r.rejected);
  EXPECT_FALSE(r.replayed);
  EXPECT_EQ(found, (Files{{"/data/preferences", "old"}, {"/data/commit.journal.corrupt-1", journal}}));
  bool logged = false;
  for (const std::string& line : Log::drain()) logged |= line.find("commit.journal") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST(KilledCommit, TemporaryFilesLeftByAKillAreRemovedAtLaunch) {
  Log::setEcho(false);
  JournaledFileSystem::Recovery r;
  const Files found = launchOn({{"/data/preferences", "p"},
                                {"/data/preferences.tmp", "p2"},
                                {"/data/progress.xml.tmp", "<Pro"},
                                {"/data/commit.journal.tmp", "ninefold-jour"}},
                               &r);
  EXPECT_EQ(found, (Files{{"/data/preferences", "p"}}));
  EXPECT_EQ(r.tempsRemoved.size(), 3u);
}

}  // namespace
}  // namespace nf
