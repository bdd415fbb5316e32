// The harness controls of the stand-in services: each command reaches its setting, `events`
// prints what was logged since the previous `events`, consent forms answer by themselves in a
// scripted run, and a bad argument stops the script with exit status 2 (in-process and through
// the ninefold-headless program).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/services/AnalyticsService.h"
#include "platform/services/PlatformServices.h"
#include "tests/platform/HarnessFixture.h"

namespace nf::test {
namespace {

AppOptions withStandIns(FileSystem& fs) {
  AppOptions o = memoryOptions(fs);
  o.standInServices = true;
  return o;
}

class ServiceCommands : public ::testing::Test {
 protected:
  ServiceCommands() : app(withStandIns(fs)), harness(app, out, err) {}
  // Runs a script on the same app and harness each time, so settings and frames carry over from
  // one call to the next. Clearing both streams first makes the result hold only this script's
  // output.
  RunResult run(const std::string& script) {
    out.str(""), err.str("");
    std::istringstream in(script);
    int status = harness.run(in);
    return {status, out.str(), err.str()};
  }
  PlatformServices& ps() { return app.platformServices(); }

  // The order of these members matters: the app is built from options that refer to `fs`, and the
  // harness from the app and both streams, so each must exist before what uses it.
  MemoryFileSystem fs;
  std::ostringstream out, err;
  App app;
  Harness harness;
};

TEST_F(ServiceCommands, EachCommandReachesItsSetting) {
  // Each line is paired with a check on the setting it should change. The cases share one app and
  // run in order, so "fill off" before "fill on" makes both directions visible.
  const struct {
    const char* line;
    std::function<bool(PlatformServices&)> holds;
  } cases[] = {
      {"ads fill off", [](PlatformServices& p) { return !p.ads().settings.fill; }},
      {"ads fill on", [](PlatformServices& p) { return p.ads().settings.fill; }},
      {"ads error com.x.net 3 No fill, try   later",
       [](PlatformServices& p) {
         // The message is the rest of the line as written, with its comma and its run of three
         // spaces kept.
         const AdError& e = p.ads().settings.loadError;
         return e.domain == "com.x.net" && e.code == 3 && e.message == "No fill, try   later";
       }},
      {"ads watch early", [](PlatformServices& p) { return !p.ads().settings.watchFull; }},
      {"ads watch full", [](PlatformServices& p) { return p.ads().settings.watchFull; }},
      {"ads showfail on", [](PlatformServices& p) { return p.ads().settings.showFails; }},
      {"ads length 4.5", [](PlatformServices& p) { return p.ads().settings.length == 4.5; }},
      {"ads latency 0", [](PlatformServices& p) { return p.ads().settings.latency == 0; }},
      {"ads pausehost on", [](PlatformServices& p) { return p.ads().settings.pauseHost; }},
      {"remote fail on", [](PlatformServices& p) { return p.remoteConfig().settings.fail; }},
      {"consent required on", [](PlatformServices& p) { return p.consent().settings.required; }},
      {"consent form decline",
       [](PlatformServices& p) { return p.consent().settings.scripted == SimulatedConsent::FormAnswer::Decline; }},
      {"consent form error The form broke",
       [](PlatformServices& p) {
         // The error form sets two things: the kind of answer and the text that goes with it.
         return p.consent().settings.scripted == SimulatedConsent::FormAnswer::Error &&
                p.consent().settings.formError == "The form broke";
       }},
      {"consent options on", [](PlatformServices& p) { return p.consent().settings.optionsRequired; }},
      {"consent optionsfail Form unavailable",
       [](PlatformServices& p) { return p.consent().settings.optionsFailure == std::string("Form unavailable"); }},
      {"store review error", [](PlatformServices& p) { return !p.review().ok; }},
      {"store update immediate",
       [](PlatformServices& p) { return p.update().offer == SimulatedUpdate::Offer::Immediate; }},
      {"store updateflow accept",
       [](PlatformServices& p) { return p.update().flowAnswer == UpdateFlowResult::Accepted; }},
  };
  for (const auto& c : cases) {
    // Taken before each command because every command must advance the app by exactly one frame.
    const long before = app.world().clock().frameCount();
    RunResult r = run(std::string(c.line) + "\n");
    EXPECT_EQ(r.status, 0) << c.line << ": " << r.err;
    EXPECT_TRUE(c.holds(ps())) << c.line;
    EXPECT_EQ(app.world().clock().frameCount(), before + 1) << c.line << " runs one frame";
  }
  // A harness run answers consent forms by itself, accepting unless told otherwise.
  App other(withStandIns(fs));
  // A second app is needed because the cases above have already changed the first one's scripted
  // answer. Constructing the harness is enough to set Accept; no script is run on it.
  Harness h(other, out, err);
  EXPECT_EQ(other.platformServices().consent().settings.scripted, SimulatedConsent::FormAnswer::Accept);
}

TEST_F(ServiceCommands, RemoteValuesReachTheAppAfterFetchAndActivation) {
  // These commands change only the backend. The app sees the values after the fetch and activation
  // below, including the smallest 64-bit integer, which must survive the trip through text.
  ASSERT_EQ(run("remote set IsReviewEnable false\nremote set ads_inter_cap_sec 30\nremote set big -9223372036854775808\n").status, 0);
  RemoteConfigService* rc = app.services().remoteConfig;
  // The service the app uses has to be the same object the commands control, or the settings would
  // not reach the app.
  ASSERT_EQ(rc, &ps().remoteConfig());
  rc->setDefaults({{"IsReviewEnable", "true"}});
  // Activation is chained to the fetch's answer, since before that there is nothing to activate.
  // The pointer is captured by value because the callback runs during the later script.
  rc->fetch(0, [rc](TaskOutcome) { rc->activate({}); });
  ASSERT_EQ(run("wait 1\n").status, 0);
  EXPECT_FALSE(rc->getBool("IsReviewEnable"));
  EXPECT_EQ(rc->getLong("ads_inter_cap_sec"), 30);
  EXPECT_EQ(rc->getLong("big"), INT64_MIN);
}

TEST_F(ServiceCommands, EventsPrintsWhatWasLoggedSinceThePreviousEvents) {
  AnalyticsService* a = app.services().analytics;
  ASSERT_EQ(a, &ps().analytics());
  a->logEvent("dropped");  // collection is off until consent
  a->setCollectionEnabled(true);
  a->logEvent("level_up");
  a->logScreenView("GamePlay", "GamePlay");
  // One parameter of each kind: the quote inside the string must come out escaped as \", while 3
  // and 0.5 must be printed as bare numbers.
  a->logEvent("VideoFailToLoad2024", {{"Domain2024", "d\"x"}, {"Massage2024", "2_M"}, {"n", int64_t{3}}, {"r", 0.5}});
  // Both commands are in one script: the first prints the three events logged while collection was
  // on, and the second prints an empty list because the first has used them up.
  RunResult r = run("events\nevents\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"events\":[{\"name\":\"level_up\",\"params\":{}},"
            "{\"name\":\"screen_view\",\"params\":{\"screen_name\":\"GamePlay\",\"screen_class\":\"GamePlay\"}},"
            "{\"name\":\"VideoFailToLoad2024\",\"params\":{\"Domain2024\":\"d\\\"x\",\"Massage2024\":\"2_M\","
            "\"n\":3,\"r\":0.5}}]}\n"
            "{\"events\":[]}\n");
}

TEST_F(ServiceCommands, AScriptedConsentFormAnswersByItself) {
  // The answer is scripted before the form is requested, so the form already knows how to answer
  // when it appears.
  ASSERT_EQ(run("consent required on\nconsent form decline\n").status, 0);
  ConsentService* c = app.services().consent;
  ASSERT_NE(c, nullptr);
  c->requestInfoUpdate(false, [c](std::optional<std::string>) { c->loadAndShowFormIfRequired({}); });
  // The information update and the form's load take their latency, then the form stays up a
  // moment (for screenshots) before it answers.
  ASSERT_EQ(run("wait 0.8\n").status, 0);
  // The form must be up 0.8 s after the request and gone after one more second.
  EXPECT_TRUE(ps().overlay()->formShown());
  ASSERT_EQ(run("wait 1\n").status, 0);
  EXPECT_FALSE(ps().overlay()->formShown());
  EXPECT_EQ(c->status(), ConsentStatus::Obtained);
  // Declining still counts as an answer, so the status is Obtained; the refusal shows only here.
  EXPECT_FALSE(ps().consent().personalized());
}

TEST_F(ServiceCommands, BadArgumentsStopTheScriptWithStatus2) {
  // The list covers missing words, extra words, unknown words and numbers out of range.
  // 99999999999 does not fit a 32-bit error code, and 99999999999999999999 does not fit 64 bits: a
  // command refuses it, whereas an integer in a backend document is clamped.
  const char* bad[] = {
      "ads",
      "ads fill maybe",
      "ads fill on off",
      "ads error dom",
      "ads error dom x message",
      "ads error dom 3",
      "ads error dom 99999999999 too big",
      "ads watch half",
      "ads length -1",
      "ads length soon",
      "ads latency 100000",
      "ads pausehost",
      "ads sparkle on",
      "remote set key",
      "remote set key maybe",
      "remote set key 1.5",
      "remote set key 99999999999999999999",
      "remote fail",
      "consent required yes",
      "consent form",
      "consent form error",
      "consent form accept now",
      "consent optionsfail",
      "store review fine",
      "store update sometimes",
      "store updateflow",
      "store",
      "events now",
  };
  for (const char* line : bad) {
    RunResult r = run(std::string("frames 1\n") + line + "\nframes 1\n");
    EXPECT_EQ(r.status, 2) << line;
    // rfind with position 0 can match only at the start, so this tests that the message begins
    // with the prefix.
    EXPECT_EQ(r.err.rfind("line 2: ", 0), 0u) << line << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << line;
  }
}

#if defined(NF_HEADLESS_EXE)
// The same controls in the program, as a driver script uses them.
TEST(ServiceCommandsProgram, RunsTheControlsAndFailsOnABadOne) {
  // mkdtemp writes the final name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char dir[] = "/tmp/nf-service-commands-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string base = dir;
  {
    // The enclosing block closes the file, which flushes the script to disk before the program
    // reads it.
    std::ofstream script(base + "/script.txt");
    script << "ads fill off\nads error com.x 3 No fill.\nads latency 0.2\nremote set flag true\n"
              "consent required off\nstore update flexible\nwait 0.5\nevents\nads length -2\nframes 1\n";
  }
  // Output and errors go to separate files so that the answers and the message can be checked
  // apart.
  const std::string cmd = std::string(NF_HEADLESS_EXE) + " --data " + base + "/data " + base + "/script.txt > " +
                          base + "/out.txt 2> " + base + "/err.txt";
  // system() returns a wait status, not the exit code, so it has to be decoded before it can be
  // compared with 2.
  int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  std::ifstream outFile(base + "/out.txt"), errFile(base + "/err.txt");
  std::stringstream o, e;
  o << outFile.rdbuf();
  e << errFile.rdbuf();
  const std::string answers = o.str();
  EXPECT_EQ(answers.rfind("{\"events\":[", 0), 0u) << answers;
  // A single line of output shows that `events` alone prints an answer and the setting commands
  // print nothing there.
  EXPECT_EQ(std::count(answers.begin(), answers.end(), '\n'), 1);
  EXPECT_EQ(e.str(), "line 9: ads: seconds must not be negative\n");
  std::system(("rm -rf " + base).c_str());
}
#endif

}  // namespace
}  // namespace nf::test
