// What every scenario stands on: the whole app with the game, on a data folder of its own (a
// fresh temporary folder per test), driven through the harness exactly as a script drives
// ninefold-headless; the same program as a child process for the scenarios that must end it
// between two commands; and a model of the square board's rules written from the game's rules
// (not from its code), so the scenarios can say what the player must see after each move.
#pragma once
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/BackKey.h"
#include "engine/render/Font.h"
#include "engine/store/FileSystem.h"
#include "game/Controllers/Ads/AdsController.h"
#include "game/Controllers/AudioManager.h"
#include "game/Controllers/InputController.h"
#include "game/Controllers/RemoteConfigHandler.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/LoadingScene.h"
#include "platform/app/App.h"
#include "platform/headless/Harness.h"
#include "tests/scenarios/JsonReader.h"

namespace ninefold::scenario {

// ---- A data folder of the test's own ---------------------------------------------------------

struct TempFolder {
  std::string path;
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ninefold-scenario-XXXXXX").string();
    if (char* p = mkdtemp(pattern.data())) path = p;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return path + "/" + name; }
  bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
  std::string read(const std::string& name) const {
    std::ifstream f(file(name), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream f(file(name), std::ios::binary);
    f << text;
  }
};

// A progress file as the game writes it: nine rows of nine values for the blocks (0 free,
// 1 occupied, 2 and up a daily counter) and for the colours (0, or 1 to 9).
inline std::string progressXml(const std::array<std::string, 9>& blocks, const std::array<std::string, 9>& colors) {
  std::string x = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Progress>\n  <Level-Main>\n    <Blocks>\n";
  for (const std::string& r : blocks) x += "      <Row>" + r + "</Row>\n";
  x += "    </Blocks>\n    <Color>\n";
  for (const std::string& r : colors) x += "      <Row>" + r + "</Row>\n";
  return x + "    </Color>\n  </Level-Main>\n</Progress>\n";
}
// A saved board whose first row is full but for its first cell, in colour 3.
inline std::string progressWithRowZeroOpen() {
  const std::string rest = "0,0,0,0,0,0,0,0,0";
  return progressXml({"0,1,1,1,1,1,1,1,1", rest, rest, rest, rest, rest, rest, rest, rest},
                     {"0,3,3,3,3,3,3,3,3", rest, rest, rest, rest, rest, rest, rest, rest});
}

// A saved game one drop from its end on a new best: the board full but for a 2 x 2 corner, a
// single square on offer (it drops there without completing a line) beside a 3 x 3 block that
// then fits nowhere; score 250 over a best of 200, past the first launch's level. The progress
// file, and the stored values to give the launch.
inline std::string progressEndingOnANewBest() {
  const std::string full = "1,1,1,1,1,1,1,1,1", hole = "0,0,1,1,1,1,1,1,1";
  const std::string fullC = "4,4,4,4,4,4,4,4,4", holeC = "0,0,4,4,4,4,4,4,4";
  return progressXml({hole, hole, full, full, full, full, full, full, full},
                     {holeC, holeC, fullC, fullC, fullC, fullC, fullC, fullC, fullC});
}
inline void prefsEndingOnANewBest(nf::App& a) {
  a.prefs().setInt("GameStatus", 1);
  a.prefs().setInt("CurrentScore", 250);
  a.prefs().setInt("BestScore", 200);
  a.prefs().setInt("FirstLevelLoad", 0);
  a.prefs().setString("GamePlayBlocks", "12-101,34-102,NA-103");
}

// ---- The rules of the square board, as the player learns them ---------------------------------

using Shape = std::vector<std::array<int, 2>>;  // [row offset, column offset]

struct TrayBlock {
  int slot = -1, pieceId = -1, code = 0;
  float alpha = 1;
  Shape shape;
};

struct Move {
  int slot = -1, row = 0, col = 0;  // the first square of the shape lands on (row, col)
};

// What a drop does: the lines it completes and the points it scores.
struct DropOutcome {
  int lines = 0;
  int points = 0;
  int cellsCleared = 0;
};

struct SquareModel {
  static constexpr int N = 9;
  bool groups = false;
  std::array<std::array<bool, N>, N> filled{};

  static SquareModel fromGame(const Json& game) {
    SquareModel m;
    m.groups = game["groups"].boolean();
    for (const Json& c : game["cells"].items())
      m.filled[static_cast<size_t>(c["row"].integer())][static_cast<size_t>(c["col"].integer())] =
          c["placed"].integer() == 1;
    return m;
  }
  bool at(int r, int c) const { return filled[static_cast<size_t>(r)][static_cast<size_t>(c)]; }
  int count() const {
    int n = 0;
    for (auto& row : filled)
      for (bool b : row) n += b;
    return n;
  }
  // The cells of the shape with its first square on (r, c), or nothing when one falls off.
  static std::optional<std::vector<std::array<int, 2>>> cellsOf(const Shape& s, int r, int c) {
    std::vector<std::array<int, 2>> out;
    for (const auto& e : s) {
      const int rr = r + e[0] - s.front()[0], cc = c + e[1] - s.front()[1];
      if (rr < 0 || rr >= N || cc < 0 || cc >= N) return std::nullopt;
      out.push_back({rr, cc});
    }
    return out;
  }
  bool fits(const Shape& s, int r, int c) const {
    auto cells = cellsOf(s, r, c);
    if (!cells) return false;
    for (auto& p : *cells)
      if (at(p[0], p[1])) return false;
    return true;
  }
  bool fitsAnywhere(const Shape& s) const {
    for (int r = 0; r < N; ++r)
      for (int c = 0; c < N; ++c)
        if (fits(s, r, c)) return true;
    return false;
  }
  // A drop scores one point per square, unless it completes lines: then 2 points for every
  // cell of every completed line (a cell in two lines counts twice) — or, where 3 x 3 groups
  // count, 2 for every distinct cleared cell — and the drop itself scores nothing.
  DropOutcome drop(const Shape& s, int r, int c) {
    auto cells = *cellsOf(s, r, c);
    for (auto& p : cells) filled[static_cast<size_t>(p[0])][static_cast<size_t>(p[1])] = true;
    std::vector<std::vector<std::array<int, 2>>> lines;
    for (int i = 0; i < N; ++i) {
      std::vector<std::array<int, 2>> row, col;
      for (int j = 0; j < N; ++j) row.push_back({i, j}), col.push_back({j, i});
      lines.push_back(row);
      lines.push_back(col);
    }
    if (groups)
      for (int g = 0; g < N; ++g) {
        std::vector<std::array<int, 2>> grp;
        for (int k = 0; k < N; ++k) grp.push_back({(g / 3) * 3 + k / 3, (g % 3) * 3 + k % 3});
        lines.push_back(grp);
      }
    DropOutcome out;
    std::array<std::array<bool, N>, N> cleared{};
    for (auto& line : lines) {
      bool full = true;
      for (auto& p : line) full = full && at(p[0], p[1]);
      if (!full) continue;
      ++out.lines;
      for (auto& p : line) {
        bool& seen = cleared[static_cast<size_t>(p[0])][static_cast<size_t>(p[1])];
        if (!groups || !seen) out.points += 2;
        seen = true;
      }
    }
    if (out.lines == 0) out.points = static_cast<int>(cells.size());
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j)
        if (cleared[static_cast<size_t>(i)][static_cast<size_t>(j)]) {
          filled[static_cast<size_t>(i)][static_cast<size_t>(j)] = false;
          ++out.cellsCleared;
        }
    return out;
  }
  // The bomb: the target, its eight neighbours and the four cells two steps away in a straight
  // line; 2 points for every occupied one of them.
  DropOutcome bomb(int r, int c) {
    static constexpr int area[13][2] = {{0, 0},  {-1, 0}, {-1, 1}, {-1, -1}, {1, 0}, {1, 1}, {1, -1},
                                        {0, 1},  {0, -1}, {-2, 0}, {2, 0},   {0, 2}, {0, -2}};
    DropOutcome out;
    for (auto& d : area) {
      const int rr = r + d[0], cc = c + d[1];
      if (rr < 0 || rr >= N || cc < 0 || cc >= N || !at(rr, cc)) continue;
      filled[static_cast<size_t>(rr)][static_cast<size_t>(cc)] = false;
      out.points += 2;
      ++out.cellsCleared;
    }
    return out;
  }
};

inline std::vector<TrayBlock> trayOf(const Json& game) {
  std::vector<TrayBlock> out;
  for (const Json& b : game["tray"].items()) {
    TrayBlock t;
    t.slot = b["slot"].integer();
    t.pieceId = b["pieceId"].integer();
    t.code = b["code"].integer();
    t.alpha = static_cast<float>(b["alpha"].number());
    for (const Json& e : b["shape"].items()) t.shape.push_back({e[0].integer(), e[1].integer()});
    out.push_back(t);
  }
  return out;
}

// How the scenario's player picks a move: the first that fits, scanning rows and columns from
// 0, preferring one that completes a line or one that completes none.
enum class Style { ClearLines, AvoidLines, First };

inline std::optional<Move> chooseMove(const SquareModel& board, const std::vector<TrayBlock>& tray, Style style) {
  std::optional<Move> first, preferred;
  for (const TrayBlock& b : tray)
    for (int r = 0; r < SquareModel::N; ++r)
      for (int c = 0; c < SquareModel::N; ++c) {
        if (!board.fits(b.shape, r, c)) continue;
        Move m{b.slot, r, c};
        if (!first) first = m;
        if (style == Style::First) return m;
        SquareModel trial = board;
        const int lines = trial.drop(b.shape, r, c).lines;
        if ((style == Style::ClearLines) == (lines > 0) && !preferred) preferred = m;
      }
  return preferred ? preferred : first;
}

// ---- The app and its harness, in this process ----------------------------------------------------

inline nf::FontLibrary* sharedFonts() {
  static nf::FontLibrary* fonts = [] {
    auto* f = new nf::FontLibrary;
    nf::loadFonts(*f, NF_FONT_DIR);
    return f;
  }();
  return fonts;
}

class ScenarioTest : public ::testing::Test {
 protected:
  ScenarioTest() { nf::Log::setEcho(false); }
  ~ScenarioTest() override { closeApp(); }

  // One launch of the app on the test's data folder. `beforeStart` runs on the app before the
  // game is put into it (preferences of an earlier life, say).
  // `dpi` 0: a phone of the same size in dp whatever its pixels.
  void launch(const std::function<void(nf::App&)>& beforeStart = {}, nf::Vec2 size = {360, 640}, float dpi = 0) {
    closeApp();
    resetProcessState();
    nf::AppOptions o;
    o.fonts = sharedFonts();
    // The real files of the folder, without waiting for the disk at every write: this process
    // is never killed, and the waits would be most of a scenario's time.
    files.setSync(false);
    o.fileSystem = &files;
    o.dataDir = data.path;
    // A phone at a third of its pixels: the same layout, a ninth of the drawing.
    o.screenSize = size;
    o.dpi = dpi > 0 ? dpi : 140 * size.x / 360;
    o.startDate = {2024, 3, 5, 9, 30, 0};
    o.groups = groups;
    o.standInServices = standInServices;
    app = std::make_unique<nf::App>(o);
    if (beforeStart) beforeStart(*app);
    nf::installContent(*app);
    harness = std::make_unique<nf::Harness>(*app, out, err);
  }
  // A player who has accepted the privacy policy and finished the tutorial.
  void launchReturning(const std::function<void(nf::App&)>& more = {}, nf::Vec2 size = {360, 640}, float dpi = 0) {
    launch(
        [&](nf::App& a) {
          a.prefs().setInt("PrivacyPolicy", 1);
          a.prefs().setInt("HelpShow", 3);
          if (more) more(a);
        },
        size, dpi);
  }
  // A returning player continues a game an earlier launch saved: `board` is the progress
  // file, `record` the offer ("template-colour" per slot, "NA-colour" for a used one).
  void continueSavedGame(const std::string& board, const std::string& record, int score) {
    data.write("progress.xml", board);
    launchReturning([&](nf::App& a) {
      a.prefs().setInt("GameStatus", 1);
      a.prefs().setInt("CurrentScore", score);
      a.prefs().setString("GamePlayBlocks", record);
    });
    run("wait 2\nclick BtnContinueClick\nwait 1.2");
    ASSERT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  }
  // The app closes the way a process ends normally: the world goes, nothing else runs.
  void closeApp() {
    harness.reset();
    app.reset();
  }
  void resetProcessState() {
    Quorvane::Controllers::InputController::ResetForTests();
    nf::BackKey::reset();
    AppServices::reset();
    // Each launch of a process starts with an empty debug log and its ad network and remote
    // services anew.
    nf::Log::drain();
    AdsController::ResetForTests();
    RemoteConfigHandler::_isInitialized.reset();
    SessionAds::showRewarded = nullptr;
    SessionAds::interstitialAvailable = nullptr;
    SessionAds::showInterstitial = nullptr;
    SessionAds::interstitialShowing = nullptr;
    Quorvane::Controllers::AudioManager::SoundStatus = true;
    Quorvane::Controllers::AudioManager::MusicStatus = true;
  }

  // Runs harness lines; a failing line fails the test. Returns the answer lines.
  std::vector<std::string> run(const std::string& script) {
    int status = 0;
    std::vector<std::string> lines = runStatus(script, status);
    EXPECT_EQ(status, 0) << "script:\n" << script << "\nerror: " << lastError;
    return lines;
  }
  std::vector<std::string> runStatus(const std::string& script, int& status) {
    out.str(""), err.str("");
    std::istringstream in(script);
    status = harness->run(in);
    lastError = err.str();
    std::vector<std::string> lines;
    std::istringstream o(out.str());
    for (std::string l; std::getline(o, l);) lines.push_back(l);
    return lines;
  }
  // The exit status a script would end with, and its one error line.
  int status(const std::string& script) {
    int s = 0;
    runStatus(script, s);
    return s;
  }
  Json ask(const std::string& command) {
    std::vector<std::string> lines = run(command);
    if (lines.size() != 1) {
      ADD_FAILURE() << command << " answered " << lines.size() << " lines";
      return {};
    }
    return Json::parse(lines.front());
  }
  Json game() { return ask("game"); }
  std::vector<std::string> screens() {
    std::vector<std::string> names;
    const Json answer = ask("screens");
    for (const Json& s : answer["stack"].items()) names.push_back(s.text());
    return names;
  }
  std::string top() {
    std::vector<std::string> s = screens();
    return s.empty() ? std::string() : s.back();
  }
  Json prefs() { return ask("prefs"); }
  int prefInt(const std::string& key, int fallback = 0) {
    Json p = prefs()["int"];
    return p.has(key) ? p[key].integer() : fallback;
  }
  bool textShown(const std::string& text) {
    const Json answer = ask("texts");
    for (const Json& t : answer["texts"].items())
      if (t["text"].text() == text) return true;
    return false;
  }
  Json node(const std::string& path) { return ask("node " + path); }
  // Where a node shows on screen: the centre of its rect.
  nf::Vec2 centreOf(const std::string& path) {
    Json r = node(path)["rect"];
    return {static_cast<float>(r[0].number() + r[2].number() / 2), static_cast<float>(r[1].number() + r[3].number() / 2)};
  }
  static std::string at(nf::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

  // Plays one move of the model and checks what the player must see once its points have
  // landed: the board, the score and the greyed-out blocks.
  // The wait after the drop follows the rules' clock: the move check runs 0.5 s after a drop,
  // the points of a clear land 0.635 s after it; `atLeast` lengthens it (a popup on its way).
  void playAndCheck(SquareModel& model, int& expectedScore, const Move& m, double atLeast = 0) {
    Json before = game();
    const std::vector<TrayBlock> tray = trayOf(before);
    const TrayBlock* b = nullptr;
    for (const TrayBlock& t : tray)
      if (t.slot == m.slot) b = &t;
    ASSERT_NE(b, nullptr) << "no block in slot " << m.slot;
    const DropOutcome o = model.drop(b->shape, m.row, m.col);
    expectedScore += o.points;
    const double settle = std::max(atLeast, o.lines > 0 ? 0.7 : 0.55);
    run("place " + std::to_string(m.slot) + " " + std::to_string(m.row) + " " + std::to_string(m.col) + "\nwait " +
        std::to_string(settle));
    Json after = game();
    EXPECT_EQ(after["score"].integer(), expectedScore) << "after placing slot " << m.slot << " at " << m.row << ","
                                                        << m.col << " (" << o.lines << " lines)";
    SquareModel seen = SquareModel::fromGame(after);
    EXPECT_EQ(seen.filled, model.filled) << "board after placing slot " << m.slot << " at " << m.row << "," << m.col;
    model = seen;  // stay in step with the board even after a mismatch
    expectedScore = after["score"].integer();
  }
  // Every tray block is drawn opaque when it fits somewhere and greyed out (alpha 0.3) when not.
  void expectTrayLook(const Json& g) {
    SquareModel m = SquareModel::fromGame(g);
    for (const TrayBlock& b : trayOf(g))
      EXPECT_NEAR(b.alpha, m.fitsAnywhere(b.shape) ? 1.f : 0.3f, 1e-4) << "slot " << b.slot;
  }

  TempFolder data;
  // The configuration in which 3 x 3 groups count as lines (`--groups`), for the next launch.
  bool groups = false;
  // The shells' stand-ins of the outside services (ads, consent, analytics, remote
  // configuration), as ninefold-headless runs them, for the next launch; off: none.
  bool standInServices = false;
  nf::PosixFileSystem files;
  std::unique_ptr<nf::App> app;
  std::unique_ptr<nf::Harness> harness;
  std::ostringstream out, err;
  std::string lastError;
};

// ---- ninefold-headless as a child process --------------------------------------------------------

class HeadlessProcess {
 public:
  explicit HeadlessProcess(const std::vector<std::string>& args) {
    int pin[2], pout[2], perr[2];
    if (pipe(pin) != 0 || pipe(pout) != 0 || pipe(perr) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(pin[0], 0), dup2(pout[1], 1), dup2(perr[1], 2);
      for (int fd : {pin[0], pin[1], pout[0], pout[1], perr[0], perr[1]}) close(fd);
      std::string exe = NF_HEADLESS_EXE;
      std::vector<std::string> copy = args;
      std::vector<char*> argv{exe.data()};
      for (auto& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(exe.c_str(), argv.data());
      _exit(127);
    }
    close(pin[0]), close(pout[1]), close(perr[1]);
    in_ = pin[1], out_ = pout[0], err_ = perr[0];
  }
  ~HeadlessProcess() {
    if (pid_ > 0) kill();
  }
  bool started() const { return pid_ > 0; }

  void send(const std::string& lines) {
    std::string text = lines.empty() || lines.back() == '\n' ? lines : lines + "\n";
    const ssize_t n = write(in_, text.data(), text.size());
    EXPECT_EQ(n, static_cast<ssize_t>(text.size()));
  }
  // Sends one inspection command and reads its one line (waiting for it: the commands before
  // it have all run when it comes).
  Json ask(const std::string& command) {
    send(command);
    std::string line = readLine();
    try {
      return Json::parse(line);
    } catch (const std::exception& e) {
      ADD_FAILURE() << command << ": " << e.what() << "\nstderr: " << drainErr();
      return {};
    }
  }
  // The process ends at once, between two commands, as when the system kills the app.
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    closeAll();
  }
  // Standard input closes; returns the exit status.
  int finish() {
    close(in_), in_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    closeAll();
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  std::string readLine() {
    std::string line;
    char ch;
    while (true) {
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, 30000) <= 0) return line + "<no answer>";
      if (read(out_, &ch, 1) != 1) return line + "<closed>";
      if (ch == '\n') return line;
      line += ch;
    }
  }
  std::string drainErr() {
    std::string s;
    char buf[512];
    pollfd p{err_, POLLIN, 0};
    while (poll(&p, 1, 100) > 0) {
      const ssize_t n = read(err_, buf, sizeof buf);
      if (n <= 0) break;
      s.append(buf, static_cast<size_t>(n));
    }
    return s;
  }
  void closeAll() {
    for (int* fd : {&in_, &out_, &err_})
      if (*fd >= 0) close(*fd), *fd = -1;
    pid_ = -1;
  }
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
};

}  // namespace ninefold::scenario
