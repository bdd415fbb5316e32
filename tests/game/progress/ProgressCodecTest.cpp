// Progress files: the number format, the template, golden documents, the table of files that
// must be rejected, and the start-up load with its fallback.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/scene/Resources.h"
#include "engine/store/FileSystem.h"
#include "game/Rules/ProgressCodec.h"
#include "game/Rules/ProgressRules.h"
#include "game/Rules/ProgressTemplate.h"
#include "tests/game/progress/fuzz/ProgressFuzz.h"

namespace ninefold {
namespace {

// Reads in binary mode so that line endings and every other byte arrive unchanged, because callers
// compare whole texts. A file that cannot be opened gives an empty string and no failure here, so
// a test that only loops over the text has to check for that itself.
std::string golden(const std::string& name) {
  std::ifstream in(std::string(NF_SOURCE_DIR) + "/tests/game/progress/golden/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The board that golden/normal.xml and golden/extra_content_saved.xml hold.
rules::BoardGrids sampleGrids() {
  // Only the first, middle and last grid rows are set; the others keep their zeros. Every value
  // lies inside the ranges that clamping leaves alone, 0 to 5 for blocks and 0 to 9 for colours,
  // so the same grids also come back from loadProgressFile, which clamps.
  rules::BoardGrids g;
  g.blocks[0] = {0, 1, 1, 2, 0, 0, 0, 0, 0};
  g.blocks[4] = {1, 1, 1, 1, 1, 1, 1, 1, 0};
  g.blocks[8] = {5, 0, 0, 0, 0, 0, 0, 0, 1};
  g.colors[0] = {0, 3, 9, 1, 0, 0, 0, 0, 0};
  g.colors[4] = {1, 2, 3, 4, 5, 6, 7, 8, 0};
  g.colors[8] = {1, 0, 0, 0, 0, 0, 0, 0, 2};
  return g;
}

// The second argument is what comes back when the text is not one whole number. It is -1 here, so
// no case may use a text that really means -1: the two outcomes would look the same.
TEST(ProgressNumbers, TryParseInt) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // White space around the number is skipped, but anything else left over, as in "1x" or "1 2",
  // makes the whole text fail. One past the largest value, 2147483648, gives the fallback instead
  // of wrapping or stopping at the limit.
  const Case cases[] = {{"0", 0},          {"12", 12},          {"-7", -7},        {"+3", 3},
                        {" 4 ", 4},        {"\t5\n", 5},        {"", -1},          {" ", -1},
                        {"x", -1},         {"1x", -1},          {"1 2", -1},       {"-", -1},
                        {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"2147483648", -1},
                        {"99999999999999999999", -1}, {"1.5", -1}, {"0x10", -1}, {"--1", -1}};
  for (const Case& c : cases) EXPECT_EQ(tryParseInt(c.text, -1), c.value) << '"' << c.text << '"';
}

TEST(ProgressTemplateText, IsTheClearedFormAndIsRegistered) {
  EXPECT_EQ(progressTemplateText(), golden("template.xml"));
  const ProgressRead read = parseProgress(progressTemplateText());
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.grids, rules::BoardGrids{});
  // An assertion and not an expectation, since the next line dereferences the pointer.
  ASSERT_NE(nf::Resources::text("template"), nullptr);
  EXPECT_EQ(*nf::Resources::text("template"), progressTemplateText());
  // Clearing gives the template back byte for byte, from the template or from a saved board.
  EXPECT_EQ(writeProgressText(progressTemplateText(), {}), progressTemplateText());
  // Starting from a board with saved values shows that clearing resets every cell and leaves no
  // difference in layout behind.
  EXPECT_EQ(writeProgressText(golden("normal.xml"), {}), progressTemplateText());
  nf::XmlDocument doc;
  ASSERT_TRUE(doc.parse(golden("normal.xml")));
  // Clearing a parsed document in place must give the same text as writing empty grids through
  // writeProgressText.
  clearProgress(doc);
  EXPECT_EQ(doc.toString(), progressTemplateText());
}

TEST(ProgressGolden, NormalBoardReadsAndWritesExactly) {
  const ProgressRead read = parseProgress(golden("normal.xml"));
  ASSERT_TRUE(read.ok()) << progressErrorText(read.error);
  EXPECT_EQ(read.grids, sampleGrids());
  // The write starts from the template and not from normal.xml, so equality also fixes the layout
  // that a first save produces.
  EXPECT_EQ(writeProgressText(progressTemplateText(), sampleGrids()), golden("normal.xml"));
}

TEST(ProgressGolden, OtherContentIsWrittenBackUnchanged) {
  const std::string before = golden("extra_content.xml");
  const ProgressRead read = parseProgress(before);
  ASSERT_TRUE(read.ok()) << progressErrorText(read.error);
  // The save goes into the text that was read, so whatever surrounds the two grids has to survive
  // it, while the grids themselves take the new values.
  EXPECT_EQ(writeProgressText(before, sampleGrids()), golden("extra_content_saved.xml"));
  EXPECT_EQ(parseProgress(golden("extra_content_saved.xml")).grids, sampleGrids());
}

TEST(ProgressBadFiles, AreRejectedWithTheirReason) {
  const std::string nineRows = [] {
    std::string s;
    // Each row is exactly 28 characters: 5 for the opening tag, 17 for nine digits and eight
    // commas, 6 for the closing tag. The cases below call substr(28) to drop one whole row, so a
    // change to this text has to change that number too.
    for (int i = 0; i < 9; ++i) s += "<Row>0,0,0,0,0,0,0,0,0</Row>";
    return s;
  }();
  // A valid pair of grids, so the cases that wrap it can fail only because of the elements around
  // it.
  const std::string grids = "<Blocks>" + nineRows + "</Blocks><Color>" + nineRows + "</Color>";
  struct Case {
    const char* name;
    std::string text;
    ProgressError error;
  };
  using E = ProgressError;
  // Level-Main has to be a direct child of the root, so it is refused both as the root and one
  // level too deep. The short row case keeps nine rows, eight whole and one of three values, to
  // get past the row count and fail on the value count. The binary case passes its length of 4
  // because its first byte is zero and would otherwise end the string at once.
  const Case cases[] = {
      {"empty file", "", E::NotXml},
      {"plain text", "progress", E::NotXml},
      {"cut short", golden("normal.xml").substr(0, 200), E::NotXml},
      {"binary", std::string("\0\x01\xff<", 4), E::NotXml},
      {"two roots", "<A><Level-Main>" + grids + "</Level-Main></A><B/>", E::NotXml},
      {"declaration only", "<?xml version=\"1.0\"?>", E::NotXml},
      {"no Level-Main", "<Progress>" + grids + "</Progress>", E::NoLevelMain},
      {"Level-Main too deep", "<P><X><Level-Main>" + grids + "</Level-Main></X></P>", E::NoLevelMain},
      {"Level-Main as root", "<Level-Main>" + grids + "</Level-Main>", E::NoLevelMain},
      {"no Blocks", "<P><Level-Main><Color>" + nineRows + "</Color></Level-Main></P>", E::NoBlocks},
      {"no Color", "<P><Level-Main><Blocks>" + nineRows + "</Blocks></Level-Main></P>", E::NoColor},
      {"eight rows", "<P><Level-Main><Blocks>" + nineRows.substr(28) + "</Blocks><Color>" +
                         nineRows + "</Color></Level-Main></P>", E::WrongRowCount},
      {"ten rows", "<P><Level-Main><Blocks>" + nineRows + "</Blocks><Color>" + nineRows +
                       "<Row>0,0,0,0,0,0,0,0,0</Row></Color></Level-Main></P>", E::WrongRowCount},
      {"no rows", "<P><Level-Main><Blocks/><Color/></Level-Main></P>", E::WrongRowCount},
      {"short row", "<P><Level-Main><Blocks>" + nineRows.substr(28) +
                        "<Row>0,0,0</Row></Blocks><Color>" + nineRows + "</Color></Level-Main></P>",
       E::WrongValueCount},
      {"empty row", "<P><Level-Main><Blocks>" + nineRows + "</Blocks><Color><Row/>" +
                        nineRows.substr(28) + "</Color></Level-Main></P>", E::WrongValueCount},
  };
  for (const Case& c : cases) {
    const ProgressRead read = parseProgress(c.text);
    EXPECT_EQ(read.error, c.error) << c.name << ": " << progressErrorText(read.error);
    // A rejected file must hand back default grids, whichever check refused it.
    EXPECT_EQ(read.grids, rules::BoardGrids{}) << c.name;
  }
  // Values that are not numbers are not a reason to reject a file.
  const ProgressRead lenient = parseProgress("<P><Level-Main><Blocks>" + nineRows.substr(28) +
                                             "<Row>a,b,1,,0,0,0,0,0</Row></Blocks><Color>" +
                                             nineRows + "</Color></Level-Main></P>");
  ASSERT_TRUE(lenient.ok());
  // The row still counts as nine values because the empty text between two commas is one of them.
  // "a", "b" and the empty value become 0, the 1 in third place stays, and the row lands at index
  // 8 because it follows the eight that were kept.
  EXPECT_EQ(lenient.grids.blocks[8], (rules::GridRow{0, 0, 1, 0, 0, 0, 0, 0, 0}));
}

// The fuzzer's property on the seeds it starts from: each golden file, every cut of it and
// every file with one byte turned into a markup character reads, saves and reads back alike.
TEST(ProgressFuzzProperty, HoldsOnTheGoldenFilesAndTheirCutsAndEdits) {
  for (const char* name : {"normal.xml", "template.xml", "extra_content.xml", "extra_content_saved.xml"}) {
    const std::string text = golden(name);
    // Without this check a missing golden file would pass, as an empty text gives the loops below
    // next to nothing to try.
    ASSERT_FALSE(text.empty()) << name;
    // Runs the fuzzer's own entry point once per file. It aborts the process on a fault instead of
    // returning, so the loops below call progressParseFault, which lets a failure be reported by
    // name and position.
    EXPECT_EQ(fuzzProgressParse(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0);
    // The range takes in both the empty text and the uncut one. With six edits for each byte
    // further down, a file of n bytes is checked about 7n times, so a larger golden file slows
    // this test much faster than its size suggests.
    for (size_t n = 0; n <= text.size(); ++n) {
      const char* fault = progressParseFault(std::string_view(text).substr(0, n));
      // The message is built only when the expectation fails, and fault is not null then.
      EXPECT_EQ(fault, nullptr) << name << " cut to " << n << " bytes: " << fault;
    }
    for (size_t i = 0; i < text.size(); ++i)
      for (char c : {'<', '>', ',', '-', '9', '\0'}) {
        // A fresh copy for each edit keeps exactly one byte changed at a time.
        std::string edited = text;
        edited[i] = c;
        const char* fault = progressParseFault(edited);
        EXPECT_EQ(fault, nullptr) << name << " with byte " << i << " as " << int(c) << ": " << fault;
      }
  }
}

TEST(ProgressWrite, RepairsADocumentMissingItsParts) {
  struct Case {
    const char* name;
    const char* text;
  };
  for (const Case& c : {Case{"empty document", ""}, Case{"bare root", "<Mine keep=\"1\"/>"},
                        Case{"no Color", "<Mine><Level-Main><Blocks/></Level-Main></Mine>"}}) {
    nf::XmlDocument doc;
    // The result is ignored on purpose: empty text does not parse, and writeProgress has to build
    // the elements it needs in whatever document is left.
    doc.parse(c.text);
    writeProgress(doc, sampleGrids());
    const ProgressRead read = readProgress(doc);
    ASSERT_TRUE(read.ok()) << c.name;
    EXPECT_EQ(read.grids, sampleGrids()) << c.name;
  }
  // A text that cannot be parsed is replaced by the template before the grids go in, which is why
  // the result equals normal.xml.
  EXPECT_EQ(writeProgressText("not xml", sampleGrids()), golden("normal.xml"));
}

class ProgressLoadTest : public ::testing::Test {
 protected:
  // Declared before folder_, which is built from it; members are initialised in the order of their
  // declaration.
  nf::MemoryFileSystem fs_;
  nf::DataFolder folder_{fs_, "/data"};
};

TEST_F(ProgressLoadTest, MissingValidAndRejectedFiles) {
  struct Case {
    const char* name;
    // No value means that no file is written before the load.
    std::optional<std::string> file;
    ProgressSource source;
    ProgressError error;
    rules::BoardGrids grids;
  };
  // What the out-of-range case must load as: -3 rises to 0 and 900 drops to 5. The colours 12 and
  // -1 both become 0, so the colour grid keeps its default.
  rules::BoardGrids clamped;
  clamped.blocks[0] = {0, 5, 0, 0, 0, 0, 0, 0, 0};
  const Case cases[] = {
      {"first start", std::nullopt, ProgressSource::Missing, ProgressError::None, {}},
      {"saved board", golden("normal.xml"), ProgressSource::File, ProgressError::None, sampleGrids()},
      {"not XML", std::string("<Progress><Level-Main>"), ProgressSource::Rejected, ProgressError::NotXml, {}},
      {"short grid", std::string("<P><Level-Main><Blocks/><Color/></Level-Main></P>"),
       ProgressSource::Rejected, ProgressError::WrongRowCount, {}},
      {"values out of range", writeProgressText(progressTemplateText(), [] {
         // Writing stores these values as they are; only the load clamps them. Numbers out of
         // range are therefore no reason to reject a file.
         rules::BoardGrids g;
         g.blocks[0] = {-3, 900, 0, 0, 0, 0, 0, 0, 0};
         g.colors[0] = {12, -1, 0, 0, 0, 0, 0, 0, 0};
         return g;
       }()), ProgressSource::File, ProgressError::None, clamped},
  };
  for (const Case& c : cases) {
    // Each case starts with an empty file system, so both rejected files get the suffix
    // .corrupt-1. Assigning to fs_ keeps the object that folder_ was built on.
    fs_ = nf::MemoryFileSystem();
    fs_.makeFolders("/data");
    if (c.file) {
      ASSERT_TRUE(folder_.writeText(kProgressFileName, *c.file));
    }
    const ProgressLoad load = loadProgressFile(folder_, kProgressFileName, progressTemplateText());
    EXPECT_EQ(load.source, c.source) << c.name;
    EXPECT_EQ(load.error, c.error) << c.name;
    EXPECT_EQ(load.grids, c.grids) << c.name;
    ASSERT_FALSE(load.doc.empty()) << c.name;
    // Whatever the outcome, the loaded document must be complete enough to read, and so ready for
    // the next save.
    EXPECT_TRUE(readProgress(load.doc).ok()) << c.name;
    if (c.source == ProgressSource::Rejected) {
      // The player's file is kept aside, never overwritten; the document is the template.
      EXPECT_FALSE(folder_.exists(kProgressFileName)) << c.name;
      EXPECT_EQ(folder_.readText(std::string(kProgressFileName) + ".corrupt-1"), c.file) << c.name;
      EXPECT_EQ(load.doc.toString(), progressTemplateText()) << c.name;
    } else if (c.file) {
      // Loading leaves an accepted file as it was, even when the values taken from it were
      // clamped.
      EXPECT_EQ(folder_.readText(kProgressFileName), c.file) << c.name;
    }
  }
}

TEST_F(ProgressLoadTest, SavedBoardRoundTripsThroughTheFolder) {
  fs_.makeFolders("/data");
  // No daily file exists yet, so this load returns the template as the document that the board is
  // written into.
  ProgressLoad load = loadProgressFile(folder_, kProgressDailyFileName, progressTemplateText());
  writeProgress(load.doc, sampleGrids());
  ASSERT_TRUE(load.doc.save(folder_, kProgressDailyFileName));
  const ProgressLoad again = loadProgressFile(folder_, kProgressDailyFileName, progressTemplateText());
  EXPECT_EQ(again.source, ProgressSource::File);
  EXPECT_EQ(again.grids, sampleGrids());
  // The saved text equals normal.xml because the template was its starting point; the daily file
  // has the same form as the normal one.
  EXPECT_EQ(folder_.readText(kProgressDailyFileName), golden("normal.xml"));
}

}  // namespace
}  // namespace ninefold
