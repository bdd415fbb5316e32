// The data folder and the file systems under it: paths, atomic text files, listing, and
// damaged files moved aside under free names.
#include "engine/store/DataFolder.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/store/TempFolder.h"

namespace nf {
namespace {

TEST(Paths, JoinSplitAndName) {
  struct Case {
    const char *a, *b, *joined;
  } cases[] = {{"data", "progress.xml", "data/progress.xml"},
               {"data/", "progress.xml", "data/progress.xml"},
               {"", "progress.xml", "progress.xml"},
               {"data", "", "data"},
               {"data", "/abs/file", "/abs/file"},
               {"/", "x", "/x"}};
  for (auto& c : cases) EXPECT_EQ(joinPath(c.a, c.b), c.joined) << c.a << " + " << c.b;
  EXPECT_EQ(fileNameOf("a/b/c.xml"), "c.xml");
  EXPECT_EQ(fileNameOf("c.xml"), "c.xml");
  EXPECT_EQ(folderOf("a/b/c.xml"), "a/b");
  EXPECT_EQ(folderOf("/c.xml"), "/");
  EXPECT_EQ(folderOf("c.xml"), "");
}

class FolderOnFileSystem : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      fs_ = std::make_unique<PosixFileSystem>();
      root_ = joinPath(temp_.path(), "deep/data");
    } else {
      fs_ = std::make_unique<MemoryFileSystem>();
      root_ = "deep/data";
    }
  }
  test::TempFolder temp_;
  std::unique_ptr<FileSystem> fs_;
  std::string root_;
};

TEST_P(FolderOnFileSystem, TextFilesRoundTripAndReplace) {
  DataFolder folder(*fs_, root_);
  EXPECT_FALSE(folder.exists("progress.xml"));
  EXPECT_FALSE(folder.readText("progress.xml"));
  ASSERT_TRUE(folder.writeText("progress.xml", "first"));
  ASSERT_TRUE(folder.writeText("progress.xml", std::string("sec\0nd", 6)));
  EXPECT_EQ(folder.readText("progress.xml"), std::string("sec\0nd", 6));
  ASSERT_TRUE(folder.writeText("empty.txt", ""));
  EXPECT_EQ(folder.readText("empty.txt"), "");
  EXPECT_EQ(fs_->list(root_), (std::vector<std::string>{"empty.txt", "progress.xml"}));
  EXPECT_TRUE(folder.remove("empty.txt"));
  EXPECT_FALSE(folder.remove("empty.txt"));
  EXPECT_EQ(fs_->list(root_), std::vector<std::string>{"progress.xml"});
}

TEST_P(FolderOnFileSystem, MovingAsideNeverReplacesAnEarlierCopy) {
  DataFolder folder(*fs_, root_);
  for (const char* text : {"one", "two", "three"}) {
    folder.writeText("progress.xml", text);
    EXPECT_FALSE(folder.moveAside("progress.xml", "test").empty());
  }
  EXPECT_EQ(folder.readText("progress.xml.corrupt-1"), "one");
  EXPECT_EQ(folder.readText("progress.xml.corrupt-2"), "two");
  EXPECT_EQ(folder.readText("progress.xml.corrupt-3"), "three");
  EXPECT_FALSE(folder.exists("progress.xml"));
}

TEST_P(FolderOnFileSystem, AppendMakesTheFileThenAddsAtItsEnd) {
  DataFolder folder(*fs_, root_);
  ASSERT_TRUE(fs_->makeFolders(root_));
  const std::string path = folder.path("log.jsonl");
  ASSERT_TRUE(fs_->append(path, "a\n"));
  ASSERT_TRUE(fs_->append(path, std::string("b\0c\n", 4)));
  ASSERT_TRUE(fs_->append(path, ""));
  EXPECT_EQ(folder.readText("log.jsonl"), std::string("a\nb\0c\n", 6));
  EXPECT_EQ(fs_->list(root_), std::vector<std::string>{"log.jsonl"});  // no temporary left
  if (GetParam()) {
    EXPECT_FALSE(fs_->append(joinPath(root_, "missing/folder/log"), "x"));  // no folder is made
  }
}

INSTANTIATE_TEST_SUITE_P(Both, FolderOnFileSystem, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Posix" : "Memory"; });

}  // namespace
}  // namespace nf
