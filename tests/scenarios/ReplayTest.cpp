// A session recorded as the desktop program records it (the recorder attached to the app before
// the game starts, every input and frame going through the app) plays back in ninefold-headless
// --replay to the very state and picture the session ended on, on a fresh data folder, and the
// same again a second time. The session continues a saved game, ends it with nothing fitting,
// is rescued by a video, fires a bomb, clears lines, pauses and goes to the background. A first
// launch killed with SIGKILL plays back to the recorder's last write of its own.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "platform/app/SessionRecording.h"
#include "platform/services/PlatformServices.h"
#include "tests/scenarios/ScenarioFixture.h"

namespace ninefold::scenario {
namespace {

// Every cell full but the diagonal (r, r): no line is complete and four in a column fit nowhere.
std::string diagonalBoard() {
  std::array<std::string, 9> blocks, colours;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      blocks[static_cast<size_t>(r)] += std::string(c ? "," : "") + (r == c ? "0" : "1");
      colours[static_cast<size_t>(r)] += std::string(c ? "," : "") + (r == c ? "0" : "2");
    }
  return progressXml(blocks, colours);
}

// What the player sees of a game: the board's cells, the tray and the score.
struct Seen {
  std::vector<std::array<int, 3>> cells;  // row, col, placed
  std::vector<std::array<int, 3>> tray;   // slot, template, colour code
  int score = 0;
  bool operator==(const Seen&) const = default;
};
Seen seenOf(const Json& g) {
  Seen s;
  for (const Json& c : g["cells"].items()) s.cells.push_back({c["row"].integer(), c["col"].integer(), c["placed"].integer()});
  for (const TrayBlock& b : trayOf(g)) s.tray.push_back({b.slot, b.pieceId, b.code});
  s.score = g["score"].integer();
  return s;
}

// ninefold-headless run to its end on a script file; its standard output.
std::string runHeadless(const std::string& args, int& status) {
  std::string out;
  FILE* p = popen((std::string(NF_HEADLESS_EXE) + " " + args + " 2>&1").c_str(), "r");
  if (!p) return "<no process>";
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  status = pclose(p);
  return out;
}

class ReplayTest : public ScenarioTest {
 protected:
  // The launch of a desktop player's app: the stand-in services, and the recording started
  // before the game is installed. The harness answers consent forms by itself, so the
  // recording says so (it reads the services' settings when it starts).
  std::string launchRecorded(const std::function<void(nf::App&)>& prefsOfAnEarlierLife) {
    standInServices = true;
    std::string path;
    launch([&](nf::App& a) {
      prefsOfAnEarlierLife(a);
      a.platformServices().setScripted(true);
      path = nf::startSessionRecording(a, nf::SessionRecorder::kDesktopLimitBytes);
    });
    return path;
  }
  // Ends the recorded session and asks what the player sees at its end: the picture (into
  // `picture`), the game and the screens. Every answer runs a frame after it, the same in a
  // replay.
  std::vector<std::string> endRecordedSession(const std::string& picture) {
    app->setRecorder(nullptr);
    std::vector<std::string> end = run("screenshot " + picture + "\ngame\nscreens");
    closeApp();
    return end;
  }
  // The recording played back on a fresh data folder, twice: the same answers and picture.
  void expectReplaysReach(const std::string& recording, const std::vector<std::string>& end,
                          const std::string& picture) {
    ASSERT_EQ(end.size(), 2u);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      TempFolder fresh;
      const std::string shot = fresh.file("replayed.png");
      fresh.write("ask.txt", "screenshot " + shot + "\ngame\nscreens\n");
      int status = -1;
      const std::string out =
          runHeadless("--data " + fresh.path + "/data --replay " + recording + " " + fresh.file("ask.txt"), status);
      EXPECT_EQ(status, 0) << out;
      EXPECT_EQ(out, end[0] + "\n" + end[1] + "\n");
      EXPECT_TRUE(fresh.read("replayed.png") == shots.read(nf::fileNameOf(picture))) << "the picture differs";
    }
  }
  TempFolder shots;  // the pictures, outside the data folder the recordings read
  // Plays moves that clear lines where the board allows, else any move that fits.
  void playMoves(int count) {
    for (int i = 0; i < count; ++i) {
      const Json g = game();
      if (g["over"].boolean() || top() != "GamePlay") return;
      const std::optional<Move> m = chooseMove(SquareModel::fromGame(g), trayOf(g), Style::ClearLines);
      if (!m) return;
      run("place " + std::to_string(m->slot) + " " + std::to_string(m->row) + " " + std::to_string(m->col) + "\nwait 0.8");
    }
  }
};

TEST_F(ReplayTest, ARecordedSessionPlaysBackTwiceToTheStateAndPictureItEndedOn) {
  data.write("progress.xml", diagonalBoard());
  const std::string recording = launchRecorded([](nf::App& a) {
    a.prefs().setInt("PrivacyPolicy", 1);
    a.prefs().setInt("HelpShow", 3);
    a.prefs().setInt("GameStatus", 1);
    a.prefs().setInt("CurrentScore", 300);
    a.prefs().setString("GamePlayBlocks", "7-101");
    a.prefs().setInt("FirstLevelLoad", 1);
  });
  ASSERT_FALSE(recording.empty());
  EXPECT_EQ(nf::folderOf(recording), data.path + "/replays");

  // Nothing fits the continued game: the rescue is offered and a video pays for it.
  run("wait 2\nclick BtnContinueClick\nwait 1.2\nwait 2");
  ASSERT_EQ(screens(), (std::vector<std::string>{"GamePlay", "RescueDialog"}));
  run("click BtnVideoClick\nwait 4");
  ASSERT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  EXPECT_FALSE(game()["over"].boolean());
  // A bomb where the rescue left none armed, then lines.
  if (!game()["bomb"]["armed"].boolean()) run("click BtnBombClick\nwait 0.5");
  run("bomb 4 4\nwait 1");
  playMoves(6);
  // A pause through the dialog, and a trip to the background.
  run("click BtnPauseClick\nwait 0.6\nclick BtnResumeClick\nwait 0.6\nbackground 3\nwait 0.5\nkey Tab\nwait 0.3");
  playMoves(2);

  EXPECT_GT(game()["score"].integer(), 300);
  const std::vector<std::string> end = endRecordedSession(shots.file("first.png"));

  nf::SessionRecording parsed;
  std::string error;
  ASSERT_TRUE(nf::parseSessionRecording(data.read("replays/" + nf::fileNameOf(recording)), parsed, error)) << error;
  EXPECT_FALSE(parsed.truncated);
  EXPECT_FALSE(parsed.start.files.empty()) << "the saved game travels with the recording";
  expectReplaysReach(recording, end, shots.file("first.png"));

  // The next launch continues the game the first one saved after its last move (all a killed
  // app leaves): its own recording starts from that save and plays back to its end.
  const std::string second = launchRecorded([](nf::App&) {});
  EXPECT_NE(second, recording);
  run("wait 2\nclick BtnContinueClick\nwait 1.2");
  ASSERT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  playMoves(2);
  expectReplaysReach(second, endRecordedSession(shots.file("second.png")), shots.file("second.png"));
}

// A first launch killed without closing (SIGKILL: no pause, no close, nothing written after the
// recorder's last write of its own) leaves a recording that plays back to that write: the
// same answers and picture as the app had there. The next launch continues the game the
// killed one saved and records a file of its own, which plays back too.
TEST_F(ReplayTest, AKilledFirstSessionPlaysBackToItsLastWriteAndTheNextLaunchContinuesIt) {
  // The first launch runs in a child process, forked before any app exists in this one; it
  // writes what it saw into `state` (a rename, so the file is whole when it appears) and waits
  // to be killed.
  const std::string state = shots.file("killed.txt"), picture = shots.file("killed.png");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto fail = [&](const std::string& why) {
      files.writeAtomic(state, "failed: " + why + "\n" + lastError);
      _exit(1);
    };
    auto play = [&](const std::string& script) {
      int status = 0;
      std::vector<std::string> answers = runStatus(script, status);
      if (status != 0) fail(script);
      return answers;
    };
    const std::string recording = launchRecorded([](nf::App&) {});
    if (recording.empty()) fail("no recording");
    play("wait 3");
    if (top() != "PrivacyPolicyAsk") fail("no privacy prompt: " + top());
    play("click BtnAcceptClick\nwait 3");
    if (top() != "GamePlay") fail("no first game: " + top());
    // The tutorial's two squares on the centre, then a few drops of the game it leads to (the
    // first saved ones).
    play("place 1 4 4\nwait 1.7\nplace 1 4 4\nwait 1.7");
    if (ask("prefs")["int"]["HelpShow"].integer() != 3) fail("the tutorial did not end: " + top());
    playMoves(4);
    if (top() != "GamePlay" || game()["score"].integer() <= 0) fail("no points: " + top());
    // Frame by frame until the recorder writes its file by itself (5 s of play after the last
    // write); nothing more is written before the kill.
    const std::optional<std::string> before = files.read(recording);
    std::optional<std::string> now = before;
    for (int frame = 0; frame < 60 * 10 && now == before; ++frame) {
      play("frames 1");
      now = files.read(recording);
    }
    if (now == before) fail("the recorder wrote nothing in ten seconds");
    const std::vector<std::string> seen = play("screenshot " + picture + "\ngame\nscreens");
    if (seen.size() != 2) fail("no answers");
    files.writeAtomic(state, recording + "\n" + seen[0] + "\n" + seen[1] + "\n");
    for (;;) pause();
  }
  // Killed as soon as it has said what it saw (or reaped if it gave up).
  int status = 0;
  for (int wait = 0; wait < 1200 && !files.read(state); ++wait) {
    if (waitpid(child, &status, WNOHANG) == child) break;
    usleep(100 * 1000);
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  std::istringstream said(files.read(state).value_or("failed: no answer from the first launch"));
  std::string recording, gameSeen, screensSeen;
  std::getline(said, recording), std::getline(said, gameSeen), std::getline(said, screensSeen);
  ASSERT_EQ(recording.rfind("failed", 0), std::string::npos) << recording << "\n" << gameSeen;
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the first launch ended by itself";
  EXPECT_EQ(nf::folderOf(recording), data.path + "/replays");

  nf::SessionRecording parsed;
  std::string error;
  ASSERT_TRUE(nf::parseSessionRecording(data.read("replays/" + nf::fileNameOf(recording)), parsed, error)) << error;
  EXPECT_FALSE(parsed.truncated);
  EXPECT_TRUE(parsed.start.files.empty()) << "a first launch starts from an empty data folder";
  expectReplaysReach(recording, {gameSeen, screensSeen}, picture);

  // The next launch finds the game the killed one saved after its last move.
  const Seen killed = seenOf(Json::parse(gameSeen));
  const std::string second = launchRecorded([](nf::App&) {});
  EXPECT_NE(second, recording);
  EXPECT_TRUE(data.exists("replays/" + nf::fileNameOf(recording))) << "the killed session's recording is kept";
  run("wait 3");
  if (top() == "MainMenu") run("click BtnContinueClick\nwait 1.2");
  ASSERT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  EXPECT_EQ(seenOf(game()), killed);
  playMoves(2);
  expectReplaysReach(second, endRecordedSession(shots.file("second.png")), shots.file("second.png"));
}

TEST_F(ReplayTest, RecordingsAreBoundedAndTheLastFiveAreKept) {
  for (int launchNo = 0; launchNo < 7; ++launchNo) {
    launchRecorded([](nf::App&) {});
    run("frames 2");
    closeApp();
    // What a kill during a rewrite of the recording leaves; the next launch removes it.
    if (launchNo == 5) data.write("replays/00000006.replay.tmp", "ninefold-replay 1\n");
  }
  std::vector<std::string> kept = files.list(data.path + "/replays");
  EXPECT_EQ(kept, (std::vector<std::string>{"00000003.replay", "00000004.replay", "00000005.replay",
                                             "00000006.replay", "00000007.replay"}));

  // A recorder at its limit keeps what it had and says where it stopped.
  nf::MemoryFileSystem mem;
  {
    nf::SessionRecorder r(mem, "/r.replay", nf::SessionStart{}, 300);
    for (int i = 0; i < 100; ++i) r.add({nf::SessionEvent::Kind::Down, {float(i), 2.5f}});
    EXPECT_TRUE(r.truncated());
  }
  nf::SessionRecording parsed;
  std::string error;
  ASSERT_TRUE(nf::parseSessionRecording(mem.read("/r.replay").value_or(""), parsed, error)) << error;
  EXPECT_TRUE(parsed.truncated);
  EXPECT_LE(mem.read("/r.replay")->size(), 300u);
  ASSERT_FALSE(parsed.events.empty());
  EXPECT_EQ(parsed.events[1].point.x, 1.f);
}

// Bad recordings are refused with the line and the reason, and nothing runs.
TEST(ReplayFile, BadRecordingsAreRefusedWithTheirReason) {
  const std::string start = nf::formatSessionStart(nf::SessionStart{});
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  } cases[] = {
      {"empty", "", "not a session recording"},
      {"other file", "<Progress/>\n", "not a session recording"},
      {"no start", "ninefold-replay 1\n", "line 2"},
      {"broken start", "ninefold-replay 1\n{\"seed\":\n", "line 2"},
      {"bad seed", "ninefold-replay 1\n{\"seed\":\"-1\"}\n", "seed"},
      {"unknown event", "ninefold-replay 1\n" + start + "\nq 1 2\n", "line 3"},
      {"short frame", "ninefold-replay 1\n" + start + "\nf 0.016\n", "line 3"},
      {"negative time", "ninefold-replay 1\n" + start + "\nt -5\n", "line 3"},
      {"frame count zero", "ninefold-replay 1\n" + start + "\nf 0.016 0\n", "line 3"},
      {"unknown key", "ninefold-replay 1\n" + start + "\nk Home\n", "line 3"},
  };
  for (const Case& c : cases) {
    nf::SessionRecording r;
    std::string error;
    EXPECT_FALSE(nf::parseSessionRecording(c.text, r, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  // Every event reads back as it was written, and the start with its files and document.
  nf::SessionStart s;
  s.seed = 18446744073709551615ull;
  s.date = {2026, 12, 25, 7, 30, 5};
  s.remoteDocument = std::string("{\"a\":1}\xff", 8);
  s.files = {{"preferences", std::string("\0\x01 bytes", 8)}, {"progress.xml", "<P/>"}};
  std::string text = "ninefold-replay 1\n" + nf::formatSessionStart(s) + "\n";
  using K = nf::SessionEvent::Kind;
  nf::SessionEvent key{K::Key};
  key.key = nf::Key::Tab;
  const nf::SessionEvent events[] = {{K::Down, {1.25f, 2}}, {K::Move, {3, 4.5f}}, {K::Up, {5, 6}}, {K::Cancel},
                                     {K::Back}, key, {K::Pause}, {K::RealTime, {}, 3.5}, {K::Resume},
                                     {K::Frame, {}, 1.0 / 60, 7}};
  for (const nf::SessionEvent& e : events) text += nf::formatSessionEvent(e) + "\n";
  nf::SessionRecording r;
  std::string error;
  ASSERT_TRUE(nf::parseSessionRecording(text, r, error)) << error;
  EXPECT_EQ(r.start.seed, s.seed);
  EXPECT_EQ(r.start.date, s.date);
  EXPECT_EQ(r.start.remoteDocument, s.remoteDocument);
  EXPECT_EQ(r.start.files, s.files);
  ASSERT_EQ(r.events.size(), std::size(events));
  for (size_t i = 0; i < r.events.size(); ++i) {
    EXPECT_EQ(nf::formatSessionEvent(r.events[i]), nf::formatSessionEvent(events[i])) << i;
  }
  EXPECT_EQ(r.events.back().seconds, 1.0 / 60);
  EXPECT_EQ(r.events.back().count, 7);
}

}  // namespace
}  // namespace ninefold::scenario
