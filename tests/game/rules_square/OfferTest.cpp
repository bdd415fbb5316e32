// The offer draw (score bands, classes, the one re-draw, tutorial blocks, colours, the hex
// draw) and the offer record: write, mark used, restore, bad entries.
#include <gtest/gtest.h>

#include "SquareFixtures.h"
#include "engine/core/Random.h"
#include "game/Rules/OfferGeneration.h"
#include "game/Rules/OfferRecord.h"

namespace ninefold::rules {
namespace {

using testing::ScriptedDraw;

// The borders do not all fall the same way: 400 and 700 already open the band above them, while
// 1000 and 1200 still belong to the band below, so 1001 and 1201 are the first scores of theirs. A
// single comparison operator cannot serve all four. A negative score takes the lowest band.
TEST(ScoreBands, AtTheirBorders) {
  struct Case {
    int score;
    ScoreBand band;
  };
  const Case cases[] = {
      {0, {0, 5, 55}},       {399, {0, 5, 55}},     {400, {5, 10, 60}},    {699, {5, 10, 60}},
      {700, {10, 15, 65}},   {1000, {10, 15, 65}},  {1001, {15, 20, 70}},  {1200, {15, 20, 70}},
      {1201, {20, 25, 75}},  {-5, {0, 5, 55}},
  };
  for (const Case& c : cases) EXPECT_EQ(scoreBand(c.score), c.band) << c.score;
}

// Runs all hundred values of the class draw through classOfDraw, so the counts are exact and no
// random source is involved. The classes lie along the draw from easy at the low end to extreme at
// the top. For score 1201 that gives easy 0 to 30, medium 31 to 55, hard 56 to 79 and extreme 80
// to 99, which is 31, 25, 24 and 20 draws.
TEST(ScoreBands, ClassOfEveryDraw) {
  // The share of the hundred draws that fall in each class, per band, from the table.
  struct Case {
    int score;
    int extreme, hard, medium, easy;
  };
  const Case cases[] = {
      {1201, 20, 24, 25, 31}, {1001, 15, 19, 30, 36}, {700, 10, 14, 35, 41}, {400, 5, 9, 40, 46}, {0, 0, 4, 45, 51},
  };
  for (const Case& c : cases) {
    int n[4] = {0, 0, 0, 0};
    // BlockClass doubles as the array index here, so its values must stay within 0 to 3; a fifth
    // class would write past n.
    for (int b = 0; b < 100; ++b) ++n[static_cast<int>(classOfDraw(b, scoreBand(c.score)))];
    EXPECT_EQ(n[static_cast<int>(BlockClass::Extreme)], c.extreme) << c.score;
    EXPECT_EQ(n[static_cast<int>(BlockClass::Hard)], c.hard) << c.score;
    EXPECT_EQ(n[static_cast<int>(BlockClass::Medium)], c.medium) << c.score;
    EXPECT_EQ(n[static_cast<int>(BlockClass::Easy)], c.easy) << c.score;
  }
  // These pin the two edges that are easy to shift by one. With no extreme share, as at score 0,
  // hard starts at 96 and leaves four draws; with an extreme share of 5, as at score 400, extreme
  // starts at 95 and keeps all five.
  EXPECT_EQ(classOfDraw(95, scoreBand(0)), BlockClass::Medium);
  EXPECT_EQ(classOfDraw(96, scoreBand(0)), BlockClass::Hard);
  EXPECT_EQ(classOfDraw(95, scoreBand(400)), BlockClass::Extreme);
}

// Feeds GenerateAllBlocksAlong a fixed list of draws and checks the blocks, the record and the
// step that come out. For a slot the draws are taken in the order class b, position g, a second g
// if the first repeats, then the colour. Adding, dropping or reordering a draw shifts every later
// value of the script, so such a change shows up as wrong blocks further on.
TEST(OfferDraw, StepByStep) {
  struct Case {
    const char* name;
    OfferContext context;
    std::vector<int> script;
    std::vector<OfferedBlock> blocks;  // slot, entry, template, colour
    std::string record;
    int helpShowAfter;
  };
  // Left at its defaults, which put HelpShow past the tutorial: the offer has three slots and
  // HelpShow stays 3.
  OfferContext normal;
  OfferContext sudoku;
  sudoku.isSudoku = true;
  sudoku.HelpShow = 4;
  // With HelpShow 0 the script still spends a class and a position draw, 50 and 3, before the
  // tutorial block replaces their result with index 12. The colour draw 107 is kept, and HelpShow
  // moves on to 1.
  OfferContext newPlayer;
  newPlayer.HelpShow = 0;
  // At step 2 the groups variant still has a tutorial block to give, so one block with index 0
  // lands in the middle slot. HelpShow stays 2, unlike step 0, where the offer itself moves it.
  OfferContext sudokuGroupStep = sudoku;
  sudokuGroupStep.HelpShow = 2;
  // Hex spends the same class and position draws as the square board and then takes the template
  // from one further draw over the list. In the first slot 0 and 0 are consumed, 17 is the
  // template and 101 the colour.
  OfferContext hex;
  hex.squareBoard = false;
  hex.templateCount = 20;
  // At 1300 the draws 80 and 79 fall on either side of the extreme border, giving templates 34 and
  // 26. Only positions are kept apart within an offer: colour 105 is drawn twice and stands both
  // times.
  OfferContext high = normal;
  high.totalScore = 1300;
  const Case cases[] = {
      // b = 0 easy, g = 6 -> number 13; b = 60 medium, g = 6 repeats, drawn again: 2 -> number
      // 9; b = 99 hard, g = 6 repeats, drawn again: 6, and the second draw stands -> number 33.
      {"three slots with one re-draw each time a position repeats", normal,
       {0, 6, 104, 60, 6, 2, 101, 99, 6, 6, 109},
       {{0, 0, 12, 104}, {1, 1, 8, 101}, {2, 2, 32, 109}},
       "12-104,8-101,32-109", 3},
      {"extreme at a high score", high, {80, 0, 105, 79, 0, 1, 105, 0, 3, 106},
       {{0, 0, 34, 105}, {1, 1, 26, 105}, {2, 2, 3, 106}}, "34-105,26-105,3-106", 3},
      {"a new player gets the single square in the middle slot", newPlayer, {50, 3, 107},
       {{1, 0, 12, 107}}, "12-107", 1},
      {"uncoloured variant records indexes alone", sudoku, {0, 0, 0, 1, 0, 2},
       {{0, 0, 0, 0}, {1, 1, 1, 0}, {2, 2, 2, 0}}, "0,1,2", 4},
      {"the group step records the block it shows", sudokuGroupStep, {99, 5}, {{1, 0, 0, 0}}, "0", 2},
      {"hex draws uniformly from its list", hex, {0, 0, 17, 101, 0, 1, 3, 102, 0, 2, 19, 103},
       {{0, 0, 17, 101}, {1, 1, 3, 102}, {2, 2, 19, 103}}, "17-101,3-102,19-103", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Passed through std::ref below so that the offer code advances this very object; with a copy,
    // next would still be 0 at the final check.
    ScriptedDraw draw{c.script};
    const Offer offer = GenerateAllBlocksAlong(c.context, std::ref(draw));
    // Stops the case on a size mismatch, since the loop indexes both lists by the expected size.
    ASSERT_EQ(offer.blocks.size(), c.blocks.size());
    for (size_t i = 0; i < c.blocks.size(); ++i) {
      EXPECT_EQ(offer.blocks[i].slot, c.blocks[i].slot);
      EXPECT_EQ(offer.blocks[i].entry, c.blocks[i].entry);
      EXPECT_EQ(offer.blocks[i].templateIndex, c.blocks[i].templateIndex);
      EXPECT_EQ(offer.blocks[i].colorCode, c.blocks[i].colorCode);
    }
    EXPECT_EQ(offer.record, c.record);
    EXPECT_EQ(offer.HelpShow, c.helpShowAfter);
    EXPECT_EQ(draw.next, c.script.size()) << "every scripted draw used, no more";
  }
}

// The step at which the override ends depends on the mode: without groups it is gone at step 2,
// with groups step 2 still forces index 0 and it is gone at step 3. An empty optional leaves the
// drawn template in place.
TEST(OfferDraw, TutorialBlocks) {
  const std::tuple<int, bool, std::optional<int>> cases[] = {
      {0, false, 12}, {1, false, 12}, {2, false, std::nullopt}, {1, true, 12}, {2, true, 0}, {3, true, std::nullopt},
  };
  for (auto [step, sudoku, block] : cases) EXPECT_EQ(tutorialBlockOverride(step, sudoku), block) << step << sudoku;
}

TEST(OfferDraw, RangesAskedFor) {
  ScriptedDraw draw{{0, 0, 101}};
  OfferContext one;
  one.HelpShow = 1;
  GenerateAllBlocksAlong(one, std::ref(draw));
  // The upper ends are exclusive: {0, 100} yields 0 to 99 and {101, 110} yields colours 101 to
  // 109. At tutorial step 1 a single slot is filled, so three requests are the whole sequence.
  EXPECT_EQ(draw.asked, (std::vector<std::pair<int, int>>{{0, 100}, {0, 12}, {101, 110}}));
  // With no templates there is nothing to pick from, so the offer must come back empty before it
  // asks for a single draw.
  ScriptedDraw none;
  OfferContext empty;
  empty.templateCount = 0;
  EXPECT_TRUE(GenerateAllBlocksAlong(empty, std::ref(none)).blocks.empty());
  EXPECT_TRUE(none.asked.empty());
}

// The seeded source makes a failure repeatable, and 300 offers of three blocks give 900 samples.
// The score is the highest one whose band has an extreme share of 0.
TEST(OfferDraw, BelowFourHundredNeverExtreme) {
  nf::Random random(7);
  OfferContext context;
  context.totalScore = 399;
  const BlockClassLists lists;
  for (int i = 0; i < 300; ++i) {
    for (const OfferedBlock& b : GenerateAllBlocksAlong(context, drawFrom(random)).blocks) {
      // Templates are indexed from 0 while the class lists hold numbers from 1, so index 12 is
      // looked up as 13.
      EXPECT_NE(lists.classOfNumber(b.templateIndex + 1), BlockClass::Extreme);
      EXPECT_GE(b.colorCode, 101);
      EXPECT_LE(b.colorCode, 109);
    }
  }
}

// Slot numbers run against x: slot 0 lies at 200 and slot 2 at -200. At step 2 the mode decides
// the layout, three slots without groups but the middle one alone with them.
TEST(OfferRecord, KeysAndSlots) {
  EXPECT_STREQ(offerRecordKey(false), "GamePlayBlocks");
  EXPECT_STREQ(offerRecordKey(true), "GamePlayBlocksDaily");
  // A board that keeps no offer record gets a null key, so callers must test it before using it as
  // a string.
  EXPECT_EQ(offerRecordKey(false, false), nullptr);
  EXPECT_EQ(traySlotPosition(0), (nf::Vec2{200, 0}));
  EXPECT_EQ(traySlotPosition(2), (nf::Vec2{-200, 0}));
  EXPECT_EQ(offerSlots(1, false), (std::vector<int>{1}));
  EXPECT_EQ(offerSlots(2, false), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(offerSlots(2, true), (std::vector<int>{1}));
  EXPECT_EQ(offerLogLine("3-101"), "GamePlayBlocks <><> 3-101");
}

// An entry is marked by its place in the record, not by its template, because one template may
// occur twice: using entry 1 of 5-101,5-102,7-103 must leave entry 0 alone. NA replaces just the
// index, and the colour stays behind it. When nothing can be marked the text comes back unchanged
// with marked false.
TEST(OfferRecord, MarkUsedByPosition) {
  struct Case {
    const char* name;
    const char* record;
    int entry;
    const char* after;
    bool marked;
  };
  const Case cases[] = {
      {"middle of three", "12-105,3-102,40-109", 1, "12-105,NA-102,40-109", true},
      {"same template twice: the dropped one's own entry", "5-101,5-102,7-103", 1, "5-101,NA-102,7-103", true},
      {"uncoloured", "3,4,5", 2, "3,4,NA", true},
      {"already used", "NA-101,4-102", 0, "NA-101,4-102", false},
      {"no such entry", "4-102", 3, "4-102", false},
      {"missing record", "NA", 0, "NA", false},
  };
  for (const Case& c : cases) {
    const MarkResult r = markOfferEntryUsed(c.record, c.entry);
    EXPECT_EQ(r.record, c.after) << c.name;
    EXPECT_EQ(r.marked, c.marked) << c.name;
  }
}

// A restored block takes its slot from its place in the record, so used or refused entries leave
// gaps and the later blocks do not move up. An index that cannot be read becomes 0 and is
// reported, while an index past the templates drops its entry. In these rows a new offer is needed
// exactly when no block is left.
TEST(OfferRecord, Restore) {
  struct Case {
    const char* name;
    const char* record;
    std::vector<OfferedBlock> blocks;  // slot, entry, template, colour
    size_t problems;
    bool newOffer;
  };
  const Case cases[] = {
      {"one left in the middle", "NA-105,7-102,NA-101", {{1, 1, 7, 102}}, 0, false},
      {"full tray", "12-105,3-102,40-109", {{0, 0, 12, 105}, {1, 1, 3, 102}, {2, 2, 40, 109}}, 0, false},
      {"tutorial record returns in slot 0", "12-107", {{0, 0, 12, 107}}, 0, false},
      {"uncoloured entries", "3,NA,5", {{0, 0, 3, 0}, {2, 2, 5, 0}}, 0, false},
      {"every entry used: make a new offer", "NA-101,NA-102,NA-103", {}, 0, true},
      {"missing key", "NA", {}, 0, true},
      {"index with no template", "44-101,3-102", {{1, 1, 3, 102}}, 1, false},
      {"index too large for 32 bits reads as 0", "99999999999-101", {{0, 0, 0, 101}}, 1, false},
      {"index not a number reads as 0", "x-103", {{0, 0, 0, 103}}, 1, false},
      {"colour out of range keeps the template colour", "4-110,5-abc", {{0, 0, 4, 0}, {1, 1, 5, 0}}, 1, false},
      {"more than three entries", "1-101,2-102,3-103,4-104", {{0, 0, 1, 101}, {1, 1, 2, 102}, {2, 2, 3, 103}}, 1,
       false},
      {"empty text", "", {}, 1, true},
      {"empty entry between", "1-101,,3-103", {{0, 0, 1, 101}, {2, 2, 3, 103}}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With 44 templates the valid indexes are 0 to 43, which makes 44 in the table the first one
    // refused.
    const RestoredOffer r = GenerateAllBlocksAlongContinue(c.record, 44);
    ASSERT_EQ(r.blocks.size(), c.blocks.size());
    for (size_t i = 0; i < c.blocks.size(); ++i) {
      EXPECT_EQ(r.blocks[i].slot, c.blocks[i].slot);
      EXPECT_EQ(r.blocks[i].entry, c.blocks[i].entry);
      EXPECT_EQ(r.blocks[i].templateIndex, c.blocks[i].templateIndex);
      EXPECT_EQ(r.blocks[i].colorCode, c.blocks[i].colorCode);
    }
    EXPECT_EQ(r.problems.size(), c.problems);
    EXPECT_EQ(r.needsNewOffer(), c.newOffer);
  }
}

// Carries real offers through writing, marking and restoring, so the three must agree on one text
// format. Taking round modulo 3 uses up each of the three entries in turn.
TEST(OfferRecord, WriteMarkRestoreRoundTrip) {
  nf::Random random(11);
  for (int round = 0; round < 50; ++round) {
    const Offer offer = GenerateAllBlocksAlong(OfferContext{}, drawFrom(random));
    std::string record = offer.record;
    const int dropped = round % 3;
    record = markOfferEntryUsed(record, offer.blocks[static_cast<size_t>(dropped)].entry).record;
    const RestoredOffer back = GenerateAllBlocksAlongContinue(record, 44);
    ASSERT_EQ(back.blocks.size(), 2u);
    size_t k = 0;
    for (const OfferedBlock& b : offer.blocks) {
      // In a three-slot offer slot and entry are the same number, so the slot can be compared with
      // the dropped entry. k moves only for blocks that survived, since the restored list has no
      // gap where the used one was.
      if (b.slot == dropped) continue;
      EXPECT_EQ(back.blocks[k].slot, b.slot);
      EXPECT_EQ(back.blocks[k].templateIndex, b.templateIndex);
      EXPECT_EQ(back.blocks[k].colorCode, b.colorCode);
      ++k;
    }
  }
}

}  // namespace
}  // namespace ninefold::rules
