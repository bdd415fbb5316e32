// The profile on an in-memory file system: progress files through load, save and clear, the
// fallback for missing and unusable files, clamped preference values, the tutorial rules,
// coins and purchases, and the refusal of every saved-state write in a hex game.
#include <cmath>
#include <limits>

#include "game/Rules/ProgressTemplate.h"
#include "tests/game/profile/ProfileFixture.h"

namespace ninefold::testing {
namespace {

using ProfileFiles = ProfileApp;

// Blocks and colours differ, and the first and last rows are filled unevenly, so swapped grids,
// mirrored rows or a lost last row would show up in a comparison. The round trip test searches the
// file for the text of blocks row 0, so the two must change together.
rules::BoardGrids sampleBoard() {
  rules::BoardGrids g;
  g.blocks[0] = {0, 1, 1, 2, 0, 0, 0, 0, 0};
  g.blocks[8] = {5, 0, 0, 0, 0, 0, 0, 0, 1};
  g.colors[0] = {0, 3, 9, 1, 0, 0, 0, 0, 0};
  g.colors[8] = {1, 0, 0, 0, 0, 0, 0, 0, 2};
  return g;
}

// With no file, both modes report Missing and start from empty grids, yet both documents already
// hold the template's nodes. Loading must not create the files: they appear with the first save or
// clear.
TEST_F(ProfileFiles, FirstStartUsesTheTemplateForBothFilesAndWritesNothing) {
  UserProfile* p = makeProfile();
  ASSERT_EQ(UserProfile::Instance(), p);
  EXPECT_EQ(p->normalSource, ProgressSource::Missing);
  EXPECT_EQ(p->dailySource, ProgressSource::Missing);
  for (const rules::BoardGrid* g : {&p->BlockData, &p->ColorData, &p->BlockData_Daily, &p->ColorData_Daily})
    EXPECT_EQ(*g, rules::BoardGrid{});
  EXPECT_TRUE(p->xDocLevel.root().child("Level-Main").child("Blocks"));
  EXPECT_TRUE(p->xDocLevel_Daily.root().child("Level-Main").child("Color"));
  EXPECT_FALSE(data->exists(kProgressFileName));
  EXPECT_FALSE(data->exists(kProgressDailyFileName));
  step();
  // Comparing the whole list also checks that the rate was requested once, not again by the first
  // frame.
  EXPECT_EQ(fakes.device.frameRates, std::vector<int>{60});
}

TEST_F(ProfileFiles, BothModesRoundTripThroughARelaunch) {
  struct Mode {
    bool daily;
    const char* file;
    int saveLogLines;  // only the normal save writes "SaveXML"
  };
  for (const Mode& m : {Mode{false, kProgressFileName, 1}, Mode{true, kProgressDailyFileName, 0}}) {
    SCOPED_TRACE(m.file);
    // Both modes run inside one test on one file system, so the first mode's files must go before
    // the second starts.
    reinstall();
    UserProfile* p = makeProfile();
    const rules::BoardGrids board = sampleBoard();
    (m.daily ? p->BlockData_Daily : p->BlockData) = board.blocks;
    (m.daily ? p->ColorData_Daily : p->ColorData) = board.colors;
    // Each line contains the empty string, so this call just drains the log; the count after the
    // save then covers that save alone.
    logLinesWith("");
    EXPECT_TRUE(m.daily ? p->saveXml_Daily() : p->saveXml());
    EXPECT_EQ(logLinesWith("SaveXML"), m.saveLogLines);
    EXPECT_NE(file(m.file).find("<Row>0,1,1,2,0,0,0,0,0</Row>"), std::string::npos);

    // This destroys the world and the profile with it, so p dangles until makeProfile() gives a
    // new one. The values compared below can therefore have come from the file alone.
    relaunch();
    p = makeProfile();
    EXPECT_EQ(m.daily ? p->dailySource : p->normalSource, ProgressSource::File);
    EXPECT_EQ(m.daily ? p->BlockData_Daily : p->BlockData, board.blocks);
    EXPECT_EQ(m.daily ? p->ColorData_Daily : p->ColorData, board.colors);
    // The other mode's grids are untouched by this one's file.
    EXPECT_EQ(m.daily ? p->BlockData : p->BlockData_Daily, rules::BoardGrid{});
  }
}

// Clearing resets the file to exactly the template text but leaves the grids as they were, so code
// that needs an empty board after a clear cannot rely on clearXml() for it.
TEST_F(ProfileFiles, ClearWritesTheClearedFormAndKeepsTheGridsInMemory) {
  UserProfile* p = makeProfile();
  p->BlockData = sampleBoard().blocks;
  ASSERT_TRUE(p->saveXml());
  ASSERT_TRUE(p->clearXml());
  EXPECT_EQ(file(kProgressFileName), std::string(progressTemplateText()));
  EXPECT_EQ(p->BlockData, sampleBoard().blocks);
  ASSERT_TRUE(p->clearXml_Daily());
  EXPECT_EQ(file(kProgressDailyFileName), std::string(progressTemplateText()));
}

TEST_F(ProfileFiles, OtherContentOfTheDocumentIsWrittenBack) {
  std::string text(progressTemplateText());
  // The numbers are the lengths of the replaced tags, 10 for the opening and 11 for the closing
  // one. The file is still accepted with another root name, an attribute and an extra node, and
  // the save has to change the rows inside that loaded document rather than write a new one from
  // the template.
  text.replace(text.find("<Progress>"), 10, "<Save version=\"3\"><Note>keep</Note>");
  text.replace(text.find("</Progress>"), 11, "</Save>");
  ASSERT_TRUE(data->writeText(kProgressFileName, text));
  UserProfile* p = makeProfile();
  ASSERT_EQ(p->normalSource, ProgressSource::File);
  p->BlockData[4][4] = 1;
  ASSERT_TRUE(p->saveXml());
  const std::string saved = file(kProgressFileName);
  EXPECT_NE(saved.find("<Save version=\"3\">"), std::string::npos);
  EXPECT_NE(saved.find("<Note>keep</Note>"), std::string::npos);
  EXPECT_NE(saved.find("<Row>0,0,0,0,1,0,0,0,0</Row>"), std::string::npos);
}

// A file that exists but cannot be used is kept aside, logged, and replaced by the template,
// so the player gets a fresh board instead of a crash or garbage.
TEST_F(ProfileFiles, UnusableFilesAreMovedAsideLoggedAndReplacedByTheTemplate) {
  const std::string good(progressTemplateText());
  // Removes the first occurrence only. When the part is not found, erase() throws, so a changed
  // template layout makes the test fail instead of quietly testing an intact file.
  auto without = [&](const std::string& part) {
    std::string t = good;
    t.erase(t.find(part), part.size());
    return t;
  };
  const std::string zeroRow = "      <Row>0,0,0,0,0,0,0,0,0</Row>\n";
  std::string shortRow = good;
  // Nine digits and eight commas make 17 characters; the replacement has one value less.
  shortRow.replace(shortRow.find("0,0,0,0,0,0,0,0,0"), 17, "0,0,0,0,0,0,0,0");
  struct Case {
    const char* what;
    std::string text;
  };
  // The junk text is given an explicit length because it begins with a zero byte, where
  // construction from a plain pointer would stop and leave an empty string. Taking out one zero
  // row leaves eight rows in the block grid, since that grid comes first in the template.
  const Case cases[] = {
      {"not xml", "<Progress><Level-Main><Blocks>"},
      {"binary junk", std::string("\x00\x01\xff garbage", 12)},
      {"empty file", ""},
      {"no Level-Main", "<Progress><Other/></Progress>"},
      {"no Blocks", without(good.substr(good.find("    <Blocks>"), good.find("    <Color>") - good.find("    <Blocks>")))},
      {"no Color", without(good.substr(good.find("    <Color>"), good.find("  </Level-Main>") - good.find("    <Color>")))},
      {"eight rows", without(zeroRow)},
      {"a row of eight values", shortRow},
  };
  for (const bool daily : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (daily ? " (daily)" : ""));
      // A fresh folder per case also makes the number of the kept copy predictable: no earlier
      // copy exists, so it ends in .corrupt-1.
      reinstall();
      const char* name = daily ? kProgressDailyFileName : kProgressFileName;
      // The file has to be in place before makeProfile(), because the profile loads its progress
      // while it wakes.
      ASSERT_TRUE(data->writeText(name, c.text));
      logLinesWith("");
      UserProfile* p = makeProfile();
      EXPECT_EQ(daily ? p->dailySource : p->normalSource, ProgressSource::Rejected);
      EXPECT_EQ(daily ? p->BlockData_Daily : p->BlockData, rules::BoardGrid{});
      EXPECT_GE(logLinesWith(name), 1);
      // Kept for a later rescue, never deleted; the name itself is free for the next save.
      EXPECT_FALSE(data->exists(name));
      auto kept = data->readText(std::string(name) + ".corrupt-1");
      ASSERT_TRUE(kept.has_value());
      EXPECT_EQ(*kept, c.text);
      // The next save writes a file that loads again.
      (daily ? p->BlockData_Daily : p->BlockData)[2][3] = 1;
      ASSERT_TRUE(daily ? p->saveXml_Daily() : p->saveXml());
      relaunch();
      p = makeProfile();
      EXPECT_EQ(daily ? p->dailySource : p->normalSource, ProgressSource::File);
      EXPECT_EQ((daily ? p->BlockData_Daily : p->BlockData)[2][3], 1);
    }
  }
}

// Bad cells are repaired one by one and do not reject the file, as long as the rows and their
// lengths are right. In the blocks -3, "x" and the empty value become 0, and 99 is cut to
// kMaxDailyCounter. A colour out of range becomes 0 rather than the nearest valid one: 12 and -1
// both give 0, while 9 stays.
TEST_F(ProfileFiles, GridValuesReadBackAreMadeSafeForPlay) {
  std::string text(progressTemplateText());
  text.replace(text.find("0,0,0,0,0,0,0,0,0"), 17, "-3,1,99,2,x,,0,0,0");
  // The search for the second row starts at the colour node, because the block grid still has
  // eight zero rows that would match first.
  const size_t color = text.find("<Color>");
  text.replace(text.find("0,0,0,0,0,0,0,0,0", color), 17, "12,-1,9,0,0,0,0,0,0");
  ASSERT_TRUE(data->writeText(kProgressFileName, text));
  UserProfile* p = makeProfile();
  EXPECT_EQ(p->BlockData[0], (rules::GridRow{0, 1, kMaxDailyCounter, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(p->ColorData[0], (rules::GridRow{0, 0, 9, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ProfileFiles, ASecondProfileRemovesItself) {
  UserProfile* first = makeProfile();
  nf::Node* n = world->root().createChild("Another");
  n->addComponent<UserProfile>();
  // The node is only marked here and is still there to be asked, since no frame has run. What
  // matters is that Instance() keeps pointing to the first profile.
  EXPECT_TRUE(n->destroyPending());
  EXPECT_EQ(UserProfile::Instance(), first);
}

// ---- Saved game of the running mode ----

using ProfileSaves = ProfileApp;

// A save whose board holds one square at (row, col) in `colour`, a counter cell when `counter` > 0.
rules::SavedGame boardWithOneBlock(int row, int col, int colour, int counter = 0) {
  rules::SavedGame saved;
  saved.grids.blocks[row][col] = counter > 0 ? counter : 1;
  saved.grids.colors[row][col] = colour;
  return saved;
}

TEST_F(ProfileSaves, SnapshotWritesTheFileThenTheStatusOfItsMode) {
  struct Mode {
    bool daily;
    const char* file;
    const char* status;
    const char* otherStatus;
  };
  for (const Mode& m : {Mode{false, kProgressFileName, "GameStatus", "GameStatusDaily"},
                        Mode{true, kProgressDailyFileName, "GameStatusDaily", "GameStatus"}}) {
    SCOPED_TRACE(m.file);
    reinstall();
    UserProfile* p = makeProfile();
    p->isDaily = m.daily;
    // SaveGame() picks the file and the status key from isDaily, and copies the given grids into
    // that mode's grids in memory. The daily round stores a counter of 3 in the cell, the normal
    // round a plain 1, so the block value shows that counters survive the copy.
    ASSERT_TRUE(p->SaveGame(boardWithOneBlock(1, 1, 4, m.daily ? 3 : 0)));
    EXPECT_EQ(prefs->getInt(m.status, 0), 1);
    EXPECT_EQ(prefs->getInt(m.otherStatus, 0), 0);
    EXPECT_EQ((m.daily ? p->BlockData_Daily : p->BlockData)[1][1], m.daily ? 3 : 1);
    EXPECT_EQ((m.daily ? p->ColorData_Daily : p->ColorData)[1][1], 4);
    relaunch();
    p = makeProfile();
    EXPECT_EQ((m.daily ? p->ColorData_Daily : p->ColorData)[1][1], 4);
  }
}

TEST_F(ProfileSaves, AFailedFileWriteNeverMarksTheGameContinuable) {
  UserProfile* p = makeProfile();
  // One write fails, and those after it would succeed. If SaveGame() went on to set the status
  // after the failed file, that status would reach the disk and the relaunched game would offer to
  // continue a board that was not saved.
  fs.failNextWrites(1);
  EXPECT_FALSE(p->SaveGame(boardWithOneBlock(0, 0, 1)));
  relaunch();
  p = makeProfile();
  EXPECT_FALSE(p->hasSavedGame());
}

TEST_F(ProfileSaves, GameOverClearsTheStatusAndTheFileOfItsModeOnly) {
  UserProfile* p = makeProfile();
  prefs->setInt("GameStatus", 1);
  prefs->setInt("GameStatusDaily", 1);
  prefs->setInt("CurrentScore", 420);
  p->isDaily = true;
  // Clearing the daily game leaves the normal status and the score of 420 alone; clearing the
  // normal game below also sets the score to 0.
  ASSERT_TRUE(p->ClearSavedGame());
  EXPECT_FALSE(p->hasSavedDailyGame());
  EXPECT_TRUE(p->hasSavedGame());
  EXPECT_EQ(prefs->getInt("CurrentScore", 0), 420);
  EXPECT_EQ(file(kProgressDailyFileName), std::string(progressTemplateText()));
  p->isDaily = false;
  ASSERT_TRUE(p->ClearSavedGame());
  EXPECT_FALSE(p->hasSavedGame());
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(prefs->getInt("CurrentScore", -1), 0);
  EXPECT_EQ(file(kProgressFileName), std::string(progressTemplateText()));
}

// The hex game never touches saved state: every write of the saved game refuses and logs.
TEST_F(ProfileSaves, EveryWriteOfSavedStateIsRefusedInAHexGame) {
  UserProfile* p = makeProfile();
  prefs->setInt("GameStatus", 1);
  prefs->setInt("CurrentScore", 77);
  prefs->setString("GamePlayBlocks", "square record");
  p->BlockData[0][0] = 1;
  ASSERT_TRUE(p->saveXml());
  const std::string normalFile = file(kProgressFileName);
  // Comparing the number of completed writes catches even a write that would put back identical
  // content, which the file comparison below cannot see.
  const int writes = fs.completedWrites();
  p->currentSquareShape = false;
  for (const bool daily : {false, true}) {
    p->isDaily = daily;
    // Empties the log so that the count of refusals belongs to this round.
    logLinesWith("");
    EXPECT_FALSE(p->saveXml());
    EXPECT_FALSE(p->saveXml_Daily());
    EXPECT_FALSE(p->clearXml());
    EXPECT_FALSE(p->clearXml_Daily());
    EXPECT_FALSE(p->SaveGame(boardWithOneBlock(0, 0, 2)));
    EXPECT_FALSE(p->ClearSavedGame());
    EXPECT_FALSE(p->setSavedGameStatus(0));
    EXPECT_FALSE(p->setCurrentScore(5));
    EXPECT_FALSE(p->setOfferRecord("hex record"));
    // Nine calls, nine lines: a call made of several writes, such as SaveGame(), has to refuse
    // once at its start and not again for each inner write. A new guarded write added above raises
    // this number.
    EXPECT_EQ(logLinesWith("refused"), 9);
    EXPECT_EQ(p->currentSaveMode(), ProgressMode::None);
    // Reading is closed as well: "NA" comes back although "square record" is still stored, so a
    // hex game cannot pick up the offer of a square one.
    EXPECT_EQ(p->offerRecord(), "NA");
  }
  EXPECT_EQ(fs.completedWrites(), writes);
  EXPECT_EQ(file(kProgressFileName), normalFile);
  EXPECT_FALSE(data->exists(kProgressDailyFileName));
  EXPECT_EQ(prefs->getInt("GameStatus", 0), 1);
  EXPECT_EQ(prefs->getInt("CurrentScore", 0), 77);
  EXPECT_EQ(prefs->getString("GamePlayBlocks", ""), "square record");
  // The refused SaveGame() was given a board without a block at (0, 0), so the 1 still here shows
  // that the grids in memory were not replaced either.
  EXPECT_EQ(p->BlockData[0][0], 1);
}

TEST_F(ProfileSaves, TheOfferRecordAndScoreFollowTheMode) {
  UserProfile* p = makeProfile();
  EXPECT_EQ(p->offerRecord(), "NA");
  ASSERT_TRUE(p->setOfferRecord("normal"));
  ASSERT_TRUE(p->setCurrentScore(12));
  p->isDaily = true;
  // The daily mode reads its own key, so the normal record just stored does not show through.
  EXPECT_EQ(p->offerRecord(), "NA");
  ASSERT_TRUE(p->setOfferRecord("daily"));
  EXPECT_FALSE(p->setCurrentScore(99));  // a daily challenge keeps no score
  EXPECT_EQ(prefs->getString("GamePlayBlocks", ""), "normal");
  EXPECT_EQ(prefs->getString("GamePlayBlocksDaily", ""), "daily");
  // The refused 99 has left the stored score alone, and it can still be read while the daily mode
  // is on.
  EXPECT_EQ(p->currentScore(), 12);
}

// ---- Preference values read back ----

using ProfilePrefs = ProfileApp;

// Nothing is stored yet, so these are the fallbacks of the getters. A changed value here alters
// what a player without saved preferences starts with.
TEST_F(ProfilePrefs, DefaultsOfANewDevice) {
  UserProfile* p = makeProfile();
  EXPECT_EQ(p->GetUserCoins(), 500);
  EXPECT_EQ(p->totalBombCount(), 2);
  EXPECT_EQ(p->levelUpStartCount(), 0);
  // The same preference has two fallbacks: 0 for the plain call and 1 when the caller passes the
  // popup's constant. Once a value is stored, neither is needed.
  EXPECT_EQ(p->levelUpStartCount(ProgressKeys::kLevelUpStartCountPopupDefault), 1);
  EXPECT_EQ(p->levelUpEndCount(), 1);
  EXPECT_EQ(p->dailyProgress(), 0);
  EXPECT_EQ(p->helpShow(), 0);
  EXPECT_FALSE(p->hasSavedGame());
  EXPECT_FALSE(p->firstLevelLoad());
  EXPECT_EQ(p->maxRescueCount, 5);
  EXPECT_EQ(p->row, 8);
  EXPECT_TRUE(p->currentSquareShape);
}

TEST_F(ProfilePrefs, BadStoredValuesAreClampedWhereTheyWouldBreakPlay) {
  UserProfile* p = makeProfile();
  struct IntCase {
    const char* key;
    int32_t stored;
    int32_t (*read)(const UserProfile&);
    int32_t expected;
  };
  // The lambdas capture nothing and so convert to plain function pointers, which lets one table
  // hold different getters. Values go straight into the store, past the profile's setters, so the
  // limits are shown to apply on reading: 150 reads as 99 and a LevelUpEndCount of 0 reads as 1.
  const IntCase cases[] = {
      {"UserCoins", -50, [](const UserProfile& u) { return u.GetUserCoins(); }, 0},
      {"TotalBombCount", -3, [](const UserProfile& u) { return u.totalBombCount(); }, 0},
      {"DailyProgress", 150, [](const UserProfile& u) { return u.dailyProgress(); }, 99},
      {"DailyProgress", -1, [](const UserProfile& u) { return u.dailyProgress(); }, 0},
      {"LevelUpEndCount", 0, [](const UserProfile& u) { return u.levelUpEndCount(); }, 1},
      {"LevelUpStartCount", -4, [](const UserProfile& u) { return u.levelUpStartCount(); }, 0},
      {"RescueCnt", -2, [](const UserProfile& u) { return u.rescueCnt(); }, 0},
      {"CurrentScore", -10, [](const UserProfile& u) { return u.currentScore(); }, 0},
      {"BestScore", -10, [](const UserProfile& u) { return u.bestScore(); }, 0},
      {"HelpShow", 7, [](const UserProfile& u) { return u.helpShow(); }, 3},
  };
  for (const IntCase& c : cases) {
    prefs->setInt(c.key, c.stored);
    EXPECT_EQ(c.read(*p), c.expected) << c.key << " = " << c.stored;
  }
  // The status is not a simple nonzero test: 1 means a saved game, while 2 counts as none.
  prefs->setInt("GameStatus", 2);
  EXPECT_FALSE(p->hasSavedGame());
  // The valid range includes 0 and excludes 1, so 1 itself is a bad value. A NaN that got through
  // would fail the check too, since any comparison with it is false.
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), -0.5f, 1.f, 7.f}) {
    prefs->setFloat("LevelUpProgress", bad);
    const float v = p->levelUpProgress();
    EXPECT_TRUE(v >= 0.f && v < 1.f) << bad;
  }
}

// ---- Tutorial ----

using ProfileTutorial = ProfileApp;

TEST_F(ProfileTutorial, FinishedMeansAtOrPastTheLastStep) {
  struct Case {
    int32_t helpShow;
    bool sudoku;
    bool finished;
  };
  // The last step is 3, or 4 with isSudoku, so a stored 3 is finished in the first case and
  // unfinished in the second. Values past the end, such as 9, still count as finished.
  const Case cases[] = {{0, false, false}, {2, false, false}, {3, false, true},  {4, false, true},
                        {9, false, true},  {-1, false, false}, {3, true, false}, {4, true, true},
                        {6, true, true}};
  for (const Case& c : cases) {
    reinstall();
    // Stored before the profile is made, because waking already reads the step and resets an
    // unfinished one.
    prefs->setInt("HelpShow", c.helpShow);
    UserProfile* p = makeProfile(c.sudoku);
    EXPECT_EQ(p->tutorialFinished(), c.finished) << c.helpShow << (c.sudoku ? " groups" : "");
    EXPECT_EQ(p->tutorialLastStep(), c.sudoku ? 4 : 3);
  }
}

// A kill in the middle of the tutorial leaves a step behind; the next start begins again.
TEST_F(ProfileTutorial, AnInterruptedTutorialRestartsAtStepZero) {
  struct Case {
    int32_t stored;
    bool sudoku;
    int32_t afterStart;
  };
  // Below the last step the stored value goes back to 0, which covers -2 as well; at or past it
  // the value stays as it is. So 3 is kept normally but reset with isSudoku, and 5 is not cut down
  // to 3 in the store, although helpShow() would limit it on reading.
  const Case cases[] = {{1, false, 0}, {2, false, 0}, {3, false, 3}, {5, false, 5}, {-2, false, 0},
                        {3, true, 0},  {4, true, 4},  {0, false, 0}};
  for (const Case& c : cases) {
    reinstall();
    prefs->setInt("HelpShow", c.stored);
    makeProfile(c.sudoku);
    EXPECT_EQ(prefs->getInt("HelpShow", -99), c.afterStart) << c.stored << (c.sudoku ? " groups" : "");
  }
}

// ---- Coins and events ----

using ProfileCoins = ProfileApp;

// The argument is a change, while the event carries the new balance: 500 + 10 = 510, then 510 -
// 210 = 300, and 300 is what the subscriber sees.
TEST_F(ProfileCoins, UpdateStoresTheBalanceAndAnnouncesIt) {
  UserProfile* p = makeProfile();
  p->UpdateUserCoins(10);  // no subscriber: nothing to announce, nothing breaks
  std::vector<int32_t> seen;
  nf::ScopedConnection c = UserProfile::UpdateCoinValue.connect([&](int32_t v) { seen.push_back(v); });
  p->UpdateUserCoins(-210);
  EXPECT_EQ(p->GetUserCoins(), 300);
  EXPECT_EQ(seen, std::vector<int32_t>{300});
  relaunch();
  EXPECT_EQ(makeProfile()->GetUserCoins(), 300);
}

TEST_F(ProfileCoins, APurchaseWritesTheGoodsBeforeTakingTheCoins) {
  UserProfile* p = makeProfile();
  std::vector<std::string> order;
  nf::ScopedConnection c = UserProfile::UpdateCoinValue.connect([&](int32_t) { order.push_back("coins"); });
  // The callback delivers the goods and is run before the coins are touched: inside it the balance
  // is still 500. Afterwards 500 - 300 = 200 coins and 2 + 1 = 3 bombs are left, and the coin
  // event comes after the goods.
  const bool bought = p->PurchaseWithCoins(300, [&] {
    EXPECT_EQ(p->GetUserCoins(), 500);  // nothing taken yet
    p->setTotalBombCount(p->totalBombCount() + 1);
    order.push_back("goods");
    return true;
  });
  EXPECT_TRUE(bought);
  EXPECT_EQ(order, (std::vector<std::string>{"goods", "coins"}));
  EXPECT_EQ(p->GetUserCoins(), 200);
  EXPECT_EQ(p->totalBombCount(), 3);
}

TEST_F(ProfileCoins, AKillBetweenTheTwoWritesLeavesTheGoodsAndTheCoins) {
  UserProfile* p = makeProfile();
  ASSERT_TRUE(p->PurchaseWithCoins(300, [&] {
    p->setTotalBombCount(p->totalBombCount() + 1);
    // Set after the bomb write, so the next write, that of the coins, is the one lost. The
    // purchase still returns true, and after the relaunch the player has both the third bomb and
    // the full 500 coins. With the order reversed, the same kill would cost coins and give
    // nothing.
    fs.failNextWrites(1);  // the app dies before the coin write reaches the disk
    return true;
  }));
  relaunch();
  p = makeProfile();
  EXPECT_EQ(p->totalBombCount(), 3);
  EXPECT_EQ(p->GetUserCoins(), 500);
}

// With 100 coins a price of 300 is refused before the callback runs, so no goods are handed out. A
// negative price is refused as well, since taking -5 would add coins. When the callback returns
// false the balance stays, and a price equal to the balance is allowed and leaves 0.
TEST_F(ProfileCoins, APurchaseThatCannotBePaidOrDeliveredTakesNothing) {
  UserProfile* p = makeProfile();
  prefs->setInt("UserCoins", 100);
  bool called = false;
  EXPECT_FALSE(p->PurchaseWithCoins(300, [&] { return called = true; }));
  EXPECT_FALSE(called);
  EXPECT_FALSE(p->PurchaseWithCoins(-5, [&] { return called = true; }));
  EXPECT_FALSE(called);
  EXPECT_FALSE(p->PurchaseWithCoins(50, [] { return false; }));
  EXPECT_EQ(p->GetUserCoins(), 100);
  EXPECT_TRUE(p->PurchaseWithCoins(100, [] { return true; }));
  EXPECT_EQ(p->GetUserCoins(), 0);
}

TEST_F(ProfileCoins, RewardsAndLanguageReachOnlyTheirSubscribers) {
  UserProfile* p = makeProfile();
  p->BombRewardOnLevelUp(1);  // the game screen is not open: the reward is lost
  // The profile only announces the reward; adding the bombs is up to a subscriber, so without one
  // the count stays at 2, and the event is not kept for later.
  EXPECT_EQ(p->totalBombCount(), 2);
  std::vector<int32_t> bombs;
  std::vector<std::string> languages;
  {
    // The events belong to the class and outlive this test, while the lambdas refer to local
    // vectors. The scoped connections cut them off at the closing brace, which is why the reward
    // of 3 below is not recorded.
    nf::ScopedConnection b = UserProfile::OnBombReward.connect([&](int32_t n) { bombs.push_back(n); });
    nf::ScopedConnection l = UserProfile::LanguageChangesEvent.connect([&](const std::string& s) { languages.push_back(s); });
    p->BombRewardOnLevelUp(2);
    p->LanguageChangedFunction("French");
  }
  p->BombRewardOnLevelUp(3);
  EXPECT_EQ(bombs, std::vector<int32_t>{2});
  EXPECT_EQ(languages, std::vector<std::string>{"French"});
}

TEST_F(ProfileCoins, SmallServices) {
  makeProfile();
  EXPECT_TRUE(UserProfile::isInternetAvailable());
  fakes.network.state = nf::Reachability::None;
  EXPECT_FALSE(UserProfile::isInternetAvailable());
  EXPECT_FALSE(UserProfile::fileExists(kProgressFileName));
  // A clear creates the file even when there was none before, which gives fileExists() both
  // answers in one test.
  ASSERT_TRUE(UserProfile::Instance()->clearXml());
  EXPECT_TRUE(UserProfile::fileExists(kProgressFileName));
  EXPECT_EQ(UserProfile::tryParseInt("12", 0), 12);
  EXPECT_EQ(UserProfile::tryParseInt("x", 7), 7);
}

// The review request runs on the profile (it outlives the review screen) and reports how far
// the store's flow went.
TEST_F(ProfileCoins, ReviewFlowReportsEachStageItReached) {
  struct Case {
    bool requestOk, launchOk;
    std::vector<std::string> events;
  };
  // In the last row the launch would succeed, yet no launch event is expected: a failed request
  // ends the flow before it gets there.
  const Case cases[] = {
      {true, true, {"review_request", "review_launch", "review_finished"}},
      {true, false, {"review_request", "review_launch"}},
      {false, true, {"review_request"}},
  };
  for (const Case& c : cases) {
    reinstall();
    // Throws away what earlier rounds recorded, so the names compared below come from this case.
    fakes.analytics.takeEvents();
    fakes.review.requestOk = c.requestOk;
    fakes.review.launchOk = c.launchOk;
    UserProfile* p = makeProfile();
    p->RequestReviewFlow();
    // Answers of the fakes and frames take turns, so the flow can receive a result and then go on
    // to its next stage. The longest case has three stages, so ten rounds leave room to spare and
    // would also reveal an event sent twice.
    for (int i = 0; i < 10; ++i) {
      fakes.deliverAll();
      step();
    }
    std::vector<std::string> names;
    for (const auto& e : fakes.analytics.takeEvents()) names.push_back(e.name);
    EXPECT_EQ(names, c.events);
  }
}

}  // namespace
}  // namespace ninefold::testing
