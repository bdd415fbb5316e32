// The harness commands in process: time, environment, inspection, failures and the command table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/scene/Layout.h"
#include "HarnessFixture.h"
#include "platform/headless/Help.h"
#include "platform/headless/Inspect.h"

namespace nf::test {
namespace {

// Every line that cannot be carried out stops the run with status 2 and names its line.
TEST_F(HarnessTest, LinesThatCannotBeCarriedOutStopWithStatusTwo) {
  struct Case {
    const char* line;
    const char* why;  // part of the message
  } cases[] = {
      {"jump 1 2", "unknown command \"jump\""},
      {"wait", "missing arguments: takes 1 argument, got 0"},
      {"wait soon", "not a number"},
      {"wait 1s", "not a number"},
      {"wait -1", "negative"},
      {"wait nan", "not a number"},
      {"frames 1.5", "not an integer"},
      {"frames -3", "negative"},
      {"frames 2 3", "takes 1 argument"},
      {"tap 10", "missing arguments"},
      {"tap x 10", "x is not a number"},
      {"drag 0 0 10 10", "missing arguments"},
      {"down 1e999 3", "not a number"},
      {"click", "missing arguments"},
      {"click BtnNowhere", "no visible button with the press handler BtnNowhere"},
      {"click BtnLanguageClick French", "and the argument French"},
      {"back now", "takes 0 arguments"},
      {"background", "missing arguments"},
      {"net maybe", "must be off|on"},
      {"date 2024-02-30T10:00:00", "not a date"},
      {"date tomorrow", "not a date"},
      {"pref", "missing pref action"},
      {"pref get int k", "must be set|del"},
      {"pref set bool k 1", "must be int|float|text"},
      {"pref set int k", "missing arguments"},
      {"pref set int k 1.5", "not an integer"},
      {"pref set int k 99999999999", "32-bit"},
      {"pref set float k x", "not a number"},
      {"pref del", "missing arguments"},
      {"node", "missing arguments"},
      {"screenshot", "missing file name"},
      {"screenshot /no/such/folder/x.png", "could not write"},
  };
  for (const Case& c : cases) {
    RunResult r = run(std::string("frames 1\n\n# a comment\n") + c.line + "\nquit-never-reached\n");
    EXPECT_EQ(r.status, 2) << c.line;
    // rfind from position 0 tests for a prefix.
    EXPECT_EQ(r.err.rfind("line 4: ", 0), 0u) << c.line << " -> " << r.err;
    EXPECT_NE(r.err.find(c.why), std::string::npos) << c.line << " -> " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST_F(HarnessTest, ScriptRunsToItsEndOrToQuit) {
  // A line of spaces, a comment without a space after its sign, a leading tab and a trailing
  // carriage return are all accepted, so 2 + 1 frames run.
  RunResult r = run("frames 2\n   \n#wait x\n\tframes 1\r\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(frameCount(), 3);
  // The second line would give status 2 if it were read.
  r = run("quit\nthis is not a command\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.err.empty());
}

TEST_F(HarnessTest, WaitRunsFramesOfGameTime) {
  // One second of game time is sixty frames of 1/60 s.
  run("wait 1");
  EXPECT_NEAR(app.world().clock().time(), 1.0, 1e-9);
  EXPECT_EQ(frameCount(), 60);
  run("wait 0");
  EXPECT_EQ(frameCount(), 61);  // every command runs at least one frame
  // At half speed each frame adds half as much game time, so one second takes 120 frames: 61 + 120
  // = 181.
  app.world().clock().setTimeScale(0.5f);
  run("wait 1");
  EXPECT_EQ(frameCount(), 181);
}

TEST_F(HarnessTest, WaitEndsWhileTheGameClockStandsStill) {
  // Game time never advances at scale 0, so a wait measured by it alone would not end. The frames
  // expected match real time: 0.5 s at 60 a second is 30.
  app.world().clock().setTimeScale(0);
  EXPECT_EQ(run("wait 0.5").status, 0);
  EXPECT_EQ(frameCount(), 30);
}

TEST_F(HarnessTest, BackgroundPausesPassesRealTimeWithoutFramesAndResumes) {
  std::vector<bool> reported;
  // Called while the script is still running, once for the pause and once for the resume, and both
  // times before the first frame.
  auto conn = app.world().appPaused.connect([&](bool p) {
    reported.push_back(p);
    EXPECT_EQ(frameCount(), 0);  // no frame while in the background
  });
  ASSERT_EQ(run("background 130").status, 0);
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
  EXPECT_EQ(frameCount(), 1);
  // The 130 seconds go to real time only. Game time gets just the one frame that runs after the
  // resume.
  EXPECT_NEAR(app.world().clock().realTime(), 130 + Harness::kStep, 1e-9);
  EXPECT_NEAR(app.world().clock().time(), Harness::kStep, 1e-9);
  // The fixture starts at 09:30:00, and 130 seconds later it is 09:32:10; the extra frame is less
  // than a second.
  EXPECT_EQ(app.device().localDateTime().toIso(), "2024-03-05T09:32:10");
  // The callback writes to a local vector, and the app outlives this function.
  conn.disconnect();
}

TEST_F(HarnessTest, DateSetsTheDeviceClockWhichRunsOn) {
  // Forty-five seconds from 23:59:30 cross midnight, so day, month and year all have to carry.
  ASSERT_EQ(run("date 2025-12-31T23:59:30\nwait 45").status, 0);
  EXPECT_EQ(app.device().localDateTime().toIso(), "2026-01-01T00:00:15");
}

TEST_F(HarnessTest, NetworkSwitch) {
  run("net off");
  EXPECT_FALSE(app.network().reachable());
  run("net on");
  EXPECT_TRUE(app.network().reachable());
}

TEST_F(HarnessTest, PreferencesAreWrittenAndListed) {
  // Spaces around a text value are dropped and those inside it kept. A text without a value is
  // stored as empty, and deleting a key that does not exist is no error. Keys are listed in sorted
  // order, which puts Empty before Name although it was set later.
  RunResult r = run(
      "pref set int Score 120\npref set float Volume 0.25\npref set text Name  Ann  Lee \n"
      "pref set text Empty\npref set int Gone 1\npref del Gone\npref del NeverThere\nprefs\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "{\"int\":{\"Score\":120},\"float\":{\"Volume\":0.25},\"text\":{\"Empty\":\"\",\"Name\":\"Ann  Lee\"}}\n");
  // Written at once: a second launch on the same folder sees them.
  PreferenceStore again(fs, app.prefs().path());
  // The first store is still open here, so the value must already be in the file.
  EXPECT_EQ(again.getInt("Score", 0), 120);
}

TEST_F(HarnessTest, ScreensAskTheGameForItsStack) {
  // Without a hook the stack is empty rather than an error.
  EXPECT_EQ(run("screens").out, "{\"stack\":[]}\n");
  app.hooks.screenStack = [] { return std::vector<std::string>{"MainMenu", "Game\"Play"}; };
  EXPECT_EQ(run("screens").out, "{\"stack\":[\"MainMenu\",\"Game\\\"Play\"]}\n");
}

TEST_F(HarnessTest, LogAndUrlsDrainWhatHappenedSinceTheLastAsk) {
  // The log is shared by the whole process, so lines from earlier tests are cleared first.
  Log::drain();
  Log::write("first line");
  app.urls().open("market://details?id=x");
  app.urls().open("https://example.org/privacy");
  // Asking twice shows that each answer empties its list.
  RunResult r = run("log\nurls\nlog\nurls\n");
  EXPECT_EQ(r.out,
            "{\"log\":[\"first line\"]}\n"
            "{\"urls\":[\"market://details?id=x\",\"https://example.org/privacy\"]}\n"
            "{\"log\":[]}\n{\"urls\":[]}\n");
}

TEST_F(HarnessTest, NodeFindsByPathUnderTheTopScreenOrTheUiRoot) {
  Node& root = app.uiRoot();
  Node* menu = root.createChild("Menu");
  Node* deep = menu->createChild("Panel")->createChild("Title");
  Node* other = root.createChild("Other");
  Node* title = other->createChild("Title");
  // An inactive screen is still searched: node reports the state of what it finds instead of
  // filtering by it.
  other->setActive(false);
  app.hooks.topScreen = [other] { return other; };

  // A path without a leading slash is searched under the top screen, one with a slash under the UI
  // root. Title therefore means the one in Other, Panel/Title finds nothing, and /Panel/Title
  // finds the one in Menu, although Panel is not a direct child of the root.
  RunResult r = run("node Title\nnode Panel/Title\nnode /Panel/Title\nnode /Menu/Nope\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string l1, l2, l3, l4;
  std::getline(lines, l1), std::getline(lines, l2), std::getline(lines, l3), std::getline(lines, l4);
  EXPECT_NE(l1.find("\"path\":\"" + title->path() + "\""), std::string::npos) << l1;
  EXPECT_NE(l1.find("\"active\":false,\"visible\":false"), std::string::npos) << l1;
  EXPECT_EQ(l2, "{\"node\":null}");  // not under the top screen
  EXPECT_NE(l3.find("\"path\":\"" + deep->path() + "\""), std::string::npos) << l3;
  EXPECT_NE(l3.find("\"active\":true"), std::string::npos) << l3;
  EXPECT_EQ(l4, "{\"node\":null}");
}

TEST_F(HarnessTest, FindByPathPrefersShallowNodes) {
  Node& root = app.uiRoot();
  // A/B matches in two places, and the deeper one is created first, so a plain depth-first search
  // would return the wrong node.
  Node* deepA = root.createChild("X")->createChild("A");
  deepA->createChild("B");
  Node* shallowB = root.createChild("A")->createChild("B");
  EXPECT_EQ(findNodeByPath({&root}, "A/B"), shallowB);
  EXPECT_EQ(findNodeByPath({&root}, "/A/B"), shallowB);
  // Naming one more parent is how a script reaches the deeper node.
  EXPECT_EQ(findNodeByPath({&root}, "X/A/B"), deepA->child(0));
  EXPECT_EQ(findNodeByPath({&root}, ""), nullptr);
}

TEST_F(HarnessTest, ScreenshotWritesAPngWithoutAFrame) {
  std::string path = ::testing::TempDir() + "harness_shot.png";
  std::remove(path.c_str());
  ASSERT_EQ(run("frames 1\nscreenshot " + path + "\n").status, 0);
  EXPECT_EQ(frameCount(), 1);
  std::ifstream f(path, std::ios::binary);
  // The extra parentheses keep this line from being parsed as a function declaration.
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(HarnessTest, CommandsCanBeAdded) {
  EXPECT_EQ(run("probe").status, 2);
  int seen = 0;
  // The handler checks its own argument count: none or one is accepted, and two end the script
  // with status 2 below.
  harness.addCommand("probe", [&](Command& c) {
    c.expectArgs(0, 1);
    seen = static_cast<int>(c.argCount());
    c.harness().print("{\"probe\":null}");
  });
  RunResult r = run("probe\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "{\"probe\":null}\n");
  EXPECT_EQ(run("probe 1 2").status, 2);
  // A command can replace a built-in one.
  harness.addCommand("back", [&](Command&) { seen = 99; });
  run("back");
  EXPECT_EQ(seen, 99);
}

// The usage text stays in step with the command table: a command added without a line in
// --help fails here.
TEST_F(HarnessTest, HelpListsEveryCommand) {
  // A command counts as listed if its name begins an indented line or follows a bar. The space
  // required after it keeps a short name from matching the start of a longer one.
  const std::string help(headlessHelp());
  for (const std::string& name : harness.commandNames())
    EXPECT_TRUE(help.find("\n  " + name + " ") != std::string::npos || help.find("| " + name + " ") != std::string::npos)
        << name << " is not in the --help text";
}

TEST(CommandArgs, RestKeepsInnerSpacing) {
  MemoryFileSystem fs;
  App app(memoryOptions(fs));
  std::ostringstream out, err;
  Harness h(app, out, err);
  // The name is not counted as an argument: error is 0, net is 1, 42 is 2 and the rest begins at
  // 3. Outer spaces are dropped, and asking past the last argument gives an empty string.
  Command c(h, "  ads error  net 42  the  host is down  ", 1);
  EXPECT_EQ(c.name(), "ads");
  EXPECT_EQ(c.argCount(), 7u);
  EXPECT_EQ(c.rest(3), "the  host is down");
  EXPECT_EQ(c.rest(7), "");
  EXPECT_EQ(c.integer(2, "code"), 42);
}

}  // namespace
}  // namespace nf::test
