// What a kill or a damaged file leaves to the next launch: a daily challenge won and killed
// during its game over starts the next one fresh, a daily clear's counter step is saved with
// the board, the rescue offer on screen comes back as it was, a move the kill interrupted is
// completed from its journal and stray temporary files are removed, damaged preferences come
// back from their last good copy with the saved games still offered, and a damaged consent
// decision is kept aside and logged.
#include "engine/store/Journal.h"
#include "tests/scenarios/ScenarioFixture.h"

namespace ninefold::scenario {
namespace {

std::vector<std::string> args(const TempFolder& data) { return {"--data", data.path, "--size", "360", "640", "--dpi", "140"}; }

const char* kReturning = "pref set int PrivacyPolicy 1\npref set int HelpShow 3\npref set int IsDailyIntro 1\n";
const std::string kEmpty = "0,0,0,0,0,0,0,0,0";

// A saved daily challenge whose row 0 lacks only column 7, with a counter of 2 in column 8.
std::string dailyRowZeroOpen() {
  return progressXml({"1,1,1,1,1,1,1,0,2", kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty},
                     {"3,3,3,3,3,3,3,0,3", kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty});
}
std::string savedDaily(int progress) {
  return std::string(kReturning) +
         "pref set int GameStatusDaily 1\npref set text GamePlayBlocksDaily 12-101,12-102,12-103\n"
         "pref set int DailyProgress " + std::to_string(progress) + "\npref set int FirstLevelLoad 1\n";
}

int prefOf(HeadlessProcess& app, const std::string& key) {
  Json ints = app.ask("prefs")["int"];
  return ints.has(key) ? ints[key].integer() : -1;
}

// The next daily challenge after a won one that a kill ended during its game over, and after
// a progress some earlier life left behind: a fresh board that waits for its first move.
void expectAFreshDailyThatWaits(HeadlessProcess& app) {
  app.send("wait 2\nclick BtnDailyChallengeClick\nwait 3");
  Json g = app.ask("game");
  EXPECT_TRUE(g["daily"].boolean());
  EXPECT_FALSE(g["over"].boolean()) << "the new challenge ended by itself";
  EXPECT_EQ(app.ask("screens")["stack"].items().size(), 1u);
  EXPECT_EQ(prefOf(app, "DailyProgress"), 0);
  int counters = 0;
  for (const Json& c : g["cells"].items()) counters += c["counter"].isNull() ? 0 : 1;
  EXPECT_EQ(counters, 9);
}

TEST(KillSafetyTest, ADailyWonAndKilledDuringItsGameOverStartsTheNextOneFresh) {
  TempFolder data;
  data.write("progress_daily.xml", dailyRowZeroOpen());
  {
    HeadlessProcess app(args(data));
    app.send(savedDaily(85) + "wait 2\nclick BtnDailyChallengeClick\nwait 1.2\nplace 0 0 7\nwait 1.8");
    // The last counter ran out: the challenge is won, and its game over clears the saved game
    // before the dialog opens. The app dies in between.
    for (int i = 0; i < 30 && prefOf(app, "GameStatusDaily") != 0; ++i) app.send("wait 0.1");
    ASSERT_EQ(prefOf(app, "GameStatusDaily"), 0);
    EXPECT_EQ(app.ask("screens")["stack"].items().size(), 1u) << "the dialog is not open yet";
    app.kill();
  }
  HeadlessProcess again(args(data));
  expectAFreshDailyThatWaits(again);
  EXPECT_EQ(again.finish(), 0);
}

TEST(KillSafetyTest, AStaleDailyProgressDoesNotEndANewChallenge) {
  TempFolder data;
  HeadlessProcess app(args(data));
  app.send(std::string(kReturning) + "pref set int DailyProgress 97");
  expectAFreshDailyThatWaits(app);
  EXPECT_EQ(app.finish(), 0);
}

TEST(KillSafetyTest, ADailyKilledRightAfterAClearKeepsTheCounterStepAndItsProgress) {
  TempFolder data;
  data.write("progress_daily.xml", dailyRowZeroOpen());
  {
    HeadlessProcess app(args(data));
    app.send(savedDaily(40) + "wait 2\nclick BtnDailyChallengeClick\nwait 1.2");
    ASSERT_TRUE(app.ask("game")["daily"].boolean());
    // The drop completes row 0; the app dies one frame later, before the clear's second step.
    app.send("place 0 0 7");
    app.ask("screens");
    app.kill();
  }
  HeadlessProcess again(args(data));
  again.send("wait 2\nclick BtnDailyChallengeClick\nwait 1.2");
  Json g = again.ask("game");
  ASSERT_TRUE(g["daily"].boolean());
  std::vector<std::array<int, 3>> row0;
  for (const Json& c : g["cells"].items())
    if (c["row"].integer() == 0 && c["placed"].integer() == 1)
      row0.push_back({c["col"].integer(), c["counter"].isNull() ? 0 : c["counter"].integer(), 0});
  // The row is gone; the counter cell stays, its counter run out (hidden), and the meter moved.
  EXPECT_EQ(row0, (std::vector<std::array<int, 3>>{{8, 0, 0}}));
  EXPECT_EQ(prefOf(again, "DailyProgress"), 51);
  EXPECT_EQ(again.finish(), 0);
}

// Every cell full but the diagonal: the offered bar of four fits nowhere.
std::string lostBoard() {
  std::array<std::string, 9> blocks;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) blocks[static_cast<size_t>(r)] += std::string(c ? "," : "") + (r == c ? "0" : "1");
  return progressXml(blocks, blocks);
}

TEST(KillSafetyTest, TheRescueOfferAKillInterruptedComesBackAsItWas) {
  TempFolder data;
  data.write("progress.xml", lostBoard());
  const std::string setup = std::string(kReturning) +
                            "pref set int GameStatus 1\npref set int CurrentScore 300\npref set text GamePlayBlocks 7-101\n"
                            "pref set int FirstLevelLoad 1\npref set int UserCoins 150\n";
  for (int launch = 0; launch < 3; ++launch) {
    SCOPED_TRACE(launch);
    HeadlessProcess app(args(data));
    // Without ad fill: an app-open ad at a later launch would cover the menu.
    app.send("ads fill off\n" + (launch == 0 ? setup : std::string()) + "wait 2\nclick BtnContinueClick\nwait 3.5");
    Json stack = app.ask("screens")["stack"];
    ASSERT_EQ(stack.items().size(), 2u);
    EXPECT_EQ(stack[1].text(), "RescueDialog");
    // The first offer of the game: 200 coins or a video, each time.
    EXPECT_TRUE(app.ask("node videoBtn")["visible"].boolean());
    bool price = false;
    const Json texts = app.ask("texts");
    for (const Json& t : texts["texts"].items()) price |= t["text"].text() == "200 Coins";
    EXPECT_TRUE(price);
    EXPECT_EQ(prefOf(app, "RescueCnt"), -1);
    app.kill();
  }
}

// ---- In-process launches: files of the folder damaged or left between two launches -----------

TEST_F(ScenarioTest, ALaunchCompletesTheMoveAKillInterruptedAndRemovesTemporaryFiles) {
  // The kill came after the journal of a drop was written, before it reached every file.
  const std::string board = progressWithRowZeroOpen();
  const std::string prefs =
      "ninefold-preferences 1\ni CurrentScore 118\ni GameStatus 1\ni HelpShow 3\ni PrivacyPolicy 1\n"
      "t GamePlayBlocks NA-101,NA-102,7-103\nend 5\n";
  data.write("commit.journal", nf::encodeJournal({{"preferences", prefs}, {"progress.xml", board}}));
  data.write("preferences", "ninefold-preferences 1\ni HelpShow 3\ni PrivacyPolicy 1\nend 2\n");
  data.write("preferences.tmp", "ninefold-pref");
  data.write("progress.xml.tmp", "<?xml");
  launch();
  EXPECT_FALSE(data.exists("commit.journal"));
  EXPECT_FALSE(data.exists("preferences.tmp"));
  EXPECT_FALSE(data.exists("progress.xml.tmp"));
  run("wait 2");
  EXPECT_TRUE(node("Continue")["visible"].boolean());
  run("click BtnContinueClick\nwait 1.2");
  const Json g = game();
  EXPECT_EQ(g["score"].integer(), 118);
  EXPECT_EQ(SquareModel::fromGame(g).count(), 8);
  ASSERT_EQ(trayOf(g).size(), 1u);
  EXPECT_EQ(trayOf(g)[0].pieceId, 7);
}

TEST_F(ScenarioTest, ADropReachesTheDiskAsOneCommitWritingEachFileOnce) {
  launchReturning();
  run("wait 2\nclick BtnPlayClick\nwait 1.2");
  for (Style style : {Style::AvoidLines, Style::ClearLines}) {
    const Json g = game();
    const std::optional<Move> m = chooseMove(SquareModel::fromGame(g), trayOf(g), style);
    ASSERT_TRUE(m);
    const nf::JournaledFileSystem::Counts before = app->journal().counts();
    // The release is the last frame of the command: the board, the score, the offer record
    // and the status reach the disk there, together.
    run("place " + std::to_string(m->slot) + " " + std::to_string(m->row) + " " + std::to_string(m->col));
    const nf::JournaledFileSystem::Counts after = app->journal().counts();
    EXPECT_EQ(after.commits - before.commits, 1);
    EXPECT_EQ(after.journals - before.journals, 1);
    EXPECT_EQ(after.fileWrites - before.fileWrites, 2) << "preferences and progress.xml, once each";
    run("wait 1");
  }
}

// Damage to the preference file (the disk's, not a torn write): what its last good copy held
// comes back, and a saved game whose progress file is sound stays offered even when no copy
// is left.
TEST_F(ScenarioTest, DamagedPreferencesComeBackFromTheirLastGoodCopyAndSavedGamesStayOffered) {
  for (bool withCopy : {true, false}) {
    SCOPED_TRACE(withCopy ? "with its copy" : "without a copy");
    launchReturning([](nf::App& a) { a.prefs().setInt("UserCoins", 730); });
    run("wait 2\nclick BtnPlayClick\nwait 1.2");
    const Json g = game();
    const std::optional<Move> m = chooseMove(SquareModel::fromGame(g), trayOf(g), Style::AvoidLines);
    ASSERT_TRUE(m);
    run("place " + std::to_string(m->slot) + " " + std::to_string(m->row) + " " + std::to_string(m->col) + "\nwait 0.7");
    const int board = SquareModel::fromGame(game()).count();
    // Going to the background keeps the copy up to date.
    run("background 1");
    closeApp();
    ASSERT_TRUE(data.exists("preferences.bak"));
    if (!withCopy) std::filesystem::remove(data.file("preferences.bak"));
    std::string damaged = data.read("preferences");
    damaged.resize(damaged.size() / 2);
    data.write("preferences", damaged);

    launch();
    const std::vector<std::string> log = [&] {
      std::vector<std::string> lines;
      const Json answer = ask("log");
      for (const Json& l : answer["log"].items()) lines.push_back(l.text());
      return lines;
    }();
    auto logged = [&](const std::string& part) {
      return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(logged("moved aside"));
    EXPECT_EQ(logged("restored from their last good copy"), withCopy);
    EXPECT_TRUE(data.exists("preferences.corrupt-1"));
    EXPECT_EQ(prefInt("UserCoins", 500), withCopy ? 730 : 500);
    EXPECT_EQ(prefInt("HelpShow"), 3) << "a saved game means the tutorial was over";
    run("wait 2");
    if (!withCopy) run("click BtnAcceptClick\nwait 1");  // the consent is asked again
    EXPECT_TRUE(node("Continue")["visible"].boolean());
    run("click BtnContinueClick\nwait 1.2");
    EXPECT_EQ(SquareModel::fromGame(game()).count(), board);
    closeApp();
    std::filesystem::remove_all(data.path);
    std::filesystem::create_directories(data.path);
  }
}

TEST_F(ScenarioTest, ADamagedConsentDecisionIsKeptAsideAndAFolderInItsPlaceLogged) {
  for (bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a folder" : "garbage");
    std::filesystem::remove_all(data.path);
    std::filesystem::create_directories(data.path);
    if (folder) {
      std::filesystem::create_directories(data.file("consent_state"));
    } else {
      data.write("consent_state", "obtained persona");
    }
    launchReturning();
    std::string log;
    const Json answer = ask("log");
    for (const Json& l : answer["log"].items()) log += l.text() + "\n";
    if (folder) {
      EXPECT_NE(log.find("consent_state belongs"), std::string::npos) << log;
      EXPECT_TRUE(std::filesystem::is_directory(data.file("consent_state")));
    } else {
      EXPECT_NE(log.find("consent_state.corrupt-1"), std::string::npos) << log;
      EXPECT_EQ(data.read("consent_state.corrupt-1"), "obtained persona");
    }
    closeApp();
  }
}

}  // namespace
}  // namespace ninefold::scenario
