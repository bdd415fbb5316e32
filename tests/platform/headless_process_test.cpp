// ninefold-headless as a program: exit statuses, script files, and the conversation a driver
// holds with it over standard input and output.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Child {
  pid_t pid = -1;
  int in = -1, out = -1, err = -1;
};

Child spawn(const std::vector<std::string>& args) {
  int pin[2], pout[2], perr[2];
  if (pipe(pin) != 0 || pipe(pout) != 0 || pipe(perr) != 0) return {};
  Child c;
  c.pid = fork();
  if (c.pid == 0) {
    dup2(pin[0], 0), dup2(pout[1], 1), dup2(perr[1], 2);
    for (int fd : {pin[0], pin[1], pout[0], pout[1], perr[0], perr[1]}) close(fd);
    std::vector<char*> argv;
    std::string exe = NF_HEADLESS_EXE;
    argv.push_back(exe.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  close(pin[0]), close(pout[1]), close(perr[1]);
  c.in = pin[1], c.out = pout[0], c.err = perr[0];
  return c;
}

void send(const Child& c, const std::string& text) {
  ssize_t n = write(c.in, text.data(), text.size());
  ASSERT_EQ(n, static_cast<ssize_t>(text.size()));
}

// Reads one line from the child's output, waiting for it to arrive (up to a generous limit:
// a missing answer fails the test instead of hanging it).
std::string readLine(int fd) {
  std::string line;
  char ch;
  while (true) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 20000) <= 0) return line + "<no answer>";
    if (read(fd, &ch, 1) != 1) return line + "<closed>";
    if (ch == '\n') return line;
    line += ch;
  }
}

std::string readAll(int fd) {
  std::string s;
  char buf[512];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(n));
  return s;
}

int finish(Child& c, std::string* out = nullptr, std::string* err = nullptr) {
  if (c.in >= 0) close(c.in);
  std::string o = readAll(c.out), e = readAll(c.err);
  close(c.out), close(c.err);
  int status = 0;
  waitpid(c.pid, &status, 0);
  if (out) *out = o;
  if (err) *err = e;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int runScript(const std::vector<std::string>& args, const std::string& input, std::string* out, std::string* err) {
  Child c = spawn(args);
  send(c, input);
  return finish(c, out, err);
}

TEST(HeadlessProgram, AnswersEachLineBeforeTheNextArrives) {
  Child c = spawn({"--size", "540", "960"});
  ASSERT_GT(c.pid, 0);
  send(c, "pref set int Score 7\nprefs\n");
  // The content may store keys of its own at launch; ours is among them.
  std::string answer = readLine(c.out);
  EXPECT_EQ(answer.rfind("{\"int\":{", 0), 0u) << answer;
  EXPECT_NE(answer.find("\"Score\":7"), std::string::npos) << answer;
  // The driver decides its next command from the answer.
  send(c, "screens\n");
  EXPECT_EQ(readLine(c.out).rfind("{\"stack\":[", 0), 0u);
  send(c, "quit\n");
  EXPECT_EQ(finish(c), 0);
}

TEST(HeadlessProgram, ExitStatus) {
  struct Case {
    std::vector<std::string> args;
    std::string script;
    int status;
    std::string err;  // part of standard error
  } cases[] = {
      {{}, "frames 2\nwait 0.1\n", 0, ""},
      {{"-"}, "frames 1\nquit\nnonsense\n", 0, ""},
      {{}, "frames 1\nfly away\nframes 1\n", 2, "line 2: unknown command \"fly\""},
      {{}, "wait 0.x\n", 2, "line 1: wait: seconds is not a number"},
      {{}, "click BtnNoSuchButton\n", 2, "line 1: click: no visible button"},
      {{"/no/such/script.txt"}, "", 2, "cannot open the script"},
      {{"--size", "wide", "10"}, "", 2, "--size"},
      {{"--bogus"}, "", 2, "unknown option --bogus"},
  };
  for (const Case& c : cases) {
    std::string out, err;
    int status = runScript(c.args, c.script, &out, &err);
    EXPECT_EQ(status, c.status) << c.script << err;
    if (!c.err.empty()) {
      EXPECT_NE(err.find(c.err), std::string::npos) << err;
    }
    if (c.status == 2) {
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
  }
  // --help prints the usage on standard output and runs no script.
  std::string out, err;
  EXPECT_EQ(runScript({"--help"}, "nonsense\n", &out, &err), 0) << err;
  EXPECT_NE(out.find("Usage:"), std::string::npos) << out;
  EXPECT_NE(out.find("--replay FILE"), std::string::npos) << out;
}

TEST(HeadlessProgram, RunsAScriptFileAndKeepsItsDataFolder) {
  std::string dir = ::testing::TempDir() + "headless_data_" + std::to_string(getpid());
  std::string script = dir + ".txt";
  {
    std::ofstream f(script);
    f << "pref set text Who first\nscreenshot " << dir << ".png\n";
  }
  std::string out, err;
  ASSERT_EQ(runScript({"--data", dir, script}, "", &out, &err), 0) << err;
  // A second launch on the same folder sees what the first one stored.
  ASSERT_EQ(runScript({"--data", dir}, "prefs\n", &out, &err), 0) << err;
  EXPECT_NE(out.find("\"Who\":\"first\""), std::string::npos) << out;
  std::ifstream png(dir + ".png", std::ios::binary);
  char sig[4] = {};
  png.read(sig, 4);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

}  // namespace
