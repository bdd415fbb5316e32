// XML documents in the data folder: a progress-like document surviving a relaunch, missing
// and damaged files, interrupted saves, and content the game does not touch kept as it was.
#include "engine/store/XmlDocument.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/store/TempFolder.h"

namespace nf {
namespace {

// Drives XmlDocument through DataFolder on two file systems: a real temporary folder for the
// relaunch case, and an in-memory one where a test plants file contents or makes a write fail.
// Text goes in through parse, is edited with the static node helpers and written by save. A
// separate XmlDocument then loads the file, so that a result cannot come from what the first one
// still holds in memory.
constexpr const char* kProgress =
    "<?xml version=\"1.0\"?>\n"
    "<!-- kept -->\n"
    "<Progress version=\"3\">\n"
    "  <Level-Main>\n"
    "    <Blocks><Row>0,1,1,2,0,0,0,0,0</Row><Row>0,0,0,0,0,0,0,0,0</Row></Blocks>\n"
    "    <Color><Row>0,4,4,0,0,0,0,0,0</Row></Color>\n"
    "  </Level-Main>\n"
    "  <Extra a=\"b\">&lt;untouched&gt;</Extra>\n"
    "</Progress>\n";

// Collects the direct Row children in document order. A missing parent is a null pugi node with no
// children, so it gives an empty list and the comparison fails without a crash.
std::vector<std::string> rows(pugi::xml_node parent) {
  std::vector<std::string> out;
  for (pugi::xml_node r : parent.children("Row")) out.push_back(XmlDocument::text(r));
  return out;
}

TEST(XmlDocument, ASavedDocumentSurvivesARelaunch) {
  test::TempFolder temp;
  PosixFileSystem disk;
  {
    // The inner scope destroys this folder and document before the second pair is built, which
    // stands in for the relaunch.
    DataFolder folder(disk, joinPath(temp.path(), "files"));
    XmlDocument doc;
    ASSERT_TRUE(doc.parse(kProgress));
    pugi::xml_node blocks = doc.root().child("Level-Main").child("Blocks");
    // appendChild adds to what is there, so without this the two parsed rows would remain beside
    // the new one.
    XmlDocument::removeChildren(blocks);
    XmlDocument::setText(XmlDocument::appendChild(blocks, "Row"), "1,1,1,1,1,1,1,1,1");
    ASSERT_TRUE(doc.save(folder, "progress.xml"));
  }
  DataFolder folder(disk, joinPath(temp.path(), "files"));
  XmlDocument doc;
  ASSERT_EQ(doc.load(folder, "progress.xml"), XmlDocument::LoadResult::Loaded);
  pugi::xml_node main = doc.root().child("Level-Main");
  EXPECT_EQ(rows(main.child("Blocks")), std::vector<std::string>{"1,1,1,1,1,1,1,1,1"});
  EXPECT_EQ(rows(main.child("Color")), std::vector<std::string>{"0,4,4,0,0,0,0,0,0"});
  // What the game does not touch is written back unchanged.
  EXPECT_STREQ(doc.root().name(), "Progress");
  EXPECT_STREQ(doc.root().attribute("version").value(), "3");
  EXPECT_EQ(XmlDocument::text(doc.root().child("Extra")), "<untouched>");
  EXPECT_NE(doc.toString().find("<!-- kept -->"), std::string::npos);
  // The listing must hold the final name alone, so a temporary file left behind by the save would
  // fail here.
  EXPECT_EQ(disk.list(folder.root()), std::vector<std::string>{"progress.xml"});
}

TEST(XmlDocument, AMissingFileLeavesTheDocumentEmpty) {
  MemoryFileSystem fs;
  DataFolder folder(fs, "data");
  XmlDocument doc;
  // Parsed first so that load has earlier content to discard.
  ASSERT_TRUE(doc.parse("<a/>"));
  EXPECT_EQ(doc.load(folder, "progress_daily.xml"), XmlDocument::LoadResult::Missing);
  EXPECT_TRUE(doc.empty());
  EXPECT_FALSE(doc.root());
}

TEST(XmlDocument, ADamagedFileIsKeptAsideAndReportedAsCorrupt) {
  // Among the samples are blank space, plain text, a wrong closing tag, a declaration without a
  // root, two roots and a row cut off midway.
  const char* damaged[] = {"", "   \n", "not xml at all", "<Progress><Level-Main></Progress>",
                           "<?xml version=\"1.0\"?>", "<a></a><b></b>", "<Progress><Row>0,1"};
  for (const char* text : damaged) {
    MemoryFileSystem fs;
    DataFolder folder(fs, "data");
    fs.writeAtomic(folder.path("progress.xml"), text);
    // Discards earlier log entries, so the single entry counted below belongs to this load.
    Log::drain();
    XmlDocument doc;
    EXPECT_EQ(doc.load(folder, "progress.xml"), XmlDocument::LoadResult::Corrupt) << text;
    EXPECT_TRUE(doc.empty()) << text;
    EXPECT_FALSE(doc.error().empty()) << text;
    EXPECT_FALSE(folder.exists("progress.xml")) << text;
    // The fallback text differs from every sample, so a lost copy cannot pass for a kept one.
    EXPECT_EQ(folder.readText("progress.xml.corrupt-1").value_or("<lost>"), text);
    EXPECT_EQ(Log::drain().size(), 1u) << text;
    // A second launch finds no file and falls back as for a first start.
    EXPECT_EQ(XmlDocument().load(folder, "progress.xml"), XmlDocument::LoadResult::Missing);
  }
}

TEST(XmlDocument, AnInterruptedSaveLeavesTheOldFile) {
  MemoryFileSystem fs;
  DataFolder folder(fs, "data");
  XmlDocument doc;
  ASSERT_TRUE(doc.parse("<P><Row>old</Row></P>"));
  ASSERT_TRUE(doc.save(folder, "progress.xml"));
  XmlDocument::setText(doc.root().child("Row"), "new");
  // Armed after the first save, so "old" reaches the file and the save of "new" is the one that
  // fails.
  fs.failNextWrites(1);
  EXPECT_FALSE(doc.save(folder, "progress.xml"));
  XmlDocument again;
  ASSERT_EQ(again.load(folder, "progress.xml"), XmlDocument::LoadResult::Loaded);
  EXPECT_EQ(XmlDocument::text(again.root().child("Row")), "old");
}

TEST(XmlDocument, CopiesAreIndependent) {
  XmlDocument a;
  ASSERT_TRUE(a.parse("<P><Row>1</Row></P>"));
  XmlDocument b = a;
  // If the copy shared its tree with the source, this edit would show up in a as well.
  XmlDocument::setText(b.root().child("Row"), "2");
  EXPECT_EQ(XmlDocument::text(a.root().child("Row")), "1");
  EXPECT_EQ(XmlDocument::text(b.root().child("Row")), "2");
  XmlDocument c = std::move(b);
  EXPECT_EQ(XmlDocument::text(c.root().child("Row")), "2");
}

TEST(XmlDocument, AFailedParseLeavesNothingHalfBuilt) {
  XmlDocument doc;
  ASSERT_TRUE(doc.parse("<P/>"));
  // Q is closed by P. The earlier <P/> has to go too, and the next good parse has to clear the
  // error.
  EXPECT_FALSE(doc.parse("<P><Q></P>"));
  EXPECT_TRUE(doc.empty());
  EXPECT_TRUE(doc.parse("<R/>"));
  EXPECT_TRUE(doc.error().empty());
}

}  // namespace
}  // namespace nf
