// Launches under conditions set before the app is built, as ninefold-headless's command line
// sets them: an app-open ad whose load never answers, no network at all, and remote
// configuration documents that are malformed or hostile, each of which is turned away with one
// log line while the game goes on exactly as before.
#include <cstdio>

#include "game/Controllers/RemoteConfigHandler.h"
#include "platform/headless/LaunchConditions.h"
#include "platform/headless/Options.h"
#include "tests/scenarios/ScenarioFixture.h"

namespace ninefold::scenario {
namespace {

class LaunchConditionsTest : public ScenarioTest {
 protected:
  LaunchConditionsTest() { standInServices = true; }

  // A returning player's launch with the conditions of these command-line options; `more`
  // writes what earlier launches left in the preferences.
  void launchWith(const std::vector<std::string>& options, const std::function<void(nf::App&)>& more = {}) {
    nf::HeadlessOptions parsed;
    std::string error;
    ASSERT_TRUE(nf::parseHeadlessOptions(options, parsed, error)) << error;
    launchReturning([&](nf::App& a) {
      if (more) more(a);
      ASSERT_TRUE(nf::applyLaunchConditions(a, parsed.launch, error)) << error;
    });
  }
  // The debug log lines since the last look that contain `part`.
  std::vector<std::string> logLines(const std::string& part) {
    std::vector<std::string> out;
    const Json answer = ask("log");
    for (const Json& l : answer["log"].items())
      if (l.text().find(part) != std::string::npos) out.push_back(l.text());
    return out;
  }
};

TEST_F(LaunchConditionsTest, AnAppOpenLoadThatNeverAnswersHoldsTheLaunchOnlyForItsWait) {
  launchWith({"--ads-latency", "600"}, [](nf::App& a) { a.prefs().setInt("open_ads_occurence", 2); });
  // The ad is asked for at once; the loading scene waits 8 half-seconds for it, no longer.
  run("wait 3.9");
  EXPECT_TRUE(screens().empty()) << "still on the loading scene";
  EXPECT_EQ(logLines("app_open_request").size(), 1u);
  run("wait 0.8");
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
  EXPECT_EQ(logLines("did not load within 4").size(), 1u);
  EXPECT_EQ(prefInt("open_ads_occurence"), 3);
  // Nothing that comes later puts an ad over the menu.
  run("wait 5");
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
  EXPECT_TRUE(logLines("app_open_loaded").empty());
  EXPECT_TRUE(logLines("app_open_show").empty());
}

TEST_F(LaunchConditionsTest, AnOfflineLaunchShowsNoAdCountsNothingAndPlays) {
  launchWith({"--net", "off"}, [](nf::App& a) { a.prefs().setInt("open_ads_occurence", 2); });
  run("wait 3");
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
  EXPECT_EQ(prefInt("open_ads_occurence"), 2) << "a launch without network is not counted";
  const std::vector<std::string> log = logLines("");
  auto logged = [&](const std::string& part) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  EXPECT_FALSE(logged("app_open_request"));
  EXPECT_TRUE(logged("RemoteConfig <><> Fetch encountered an error."));
  EXPECT_FALSE(logged("Initializing the ad network"));
  // The game itself needs no network.
  run("click BtnPlayClick\nwait 1.2");
  EXPECT_EQ(top(), "GamePlay");
  Json g = game();
  SquareModel model = SquareModel::fromGame(g);
  int score = 0;
  std::optional<Move> m = chooseMove(model, trayOf(g), Style::First);
  ASSERT_TRUE(m);
  playAndCheck(model, score, *m);
  EXPECT_EQ(prefInt("GameStatus"), 1);
  EXPECT_TRUE(logLines("Requesting Banner").empty());
}

TEST_F(LaunchConditionsTest, HostileRemoteDocumentsAreTurnedAwayAndChangeNothing) {
  std::string deep;
  for (int i = 0; i < 10000; ++i) deep += '[';
  for (int i = 0; i < 10000; ++i) deep += ']';
  std::string random;
  uint32_t x = 2463534242u;
  for (int i = 0; i < 4096; ++i) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    random += static_cast<char>(x & 0xFF);
  }
  struct Case {
    const char* name;
    std::string document;  // "" with `big`: generated here, not kept in the repository
    bool big = false;
    bool accepted = false;
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"truncated", R"({"IsReviewEnable": false, "ads_inter_cap_sec": 3)"},
      {"random bytes", random},
      {"byte-order mark", "\xEF\xBB\xBF{\"ads_inter_cap_sec\": 30}"},
      {"deep nesting", "{\"a\": " + deep + "}"},
      {"64 MB", "", true},
      {"duplicate keys", R"({"ads_inter_cap_sec": 30, "ads_inter_cap_sec": 45})"},
      {"a text for an integer", R"({"ads_inter_cap_sec": "thirty"})"},
      {"a number for a boolean", R"({"IsReviewEnable": 0})"},
      {"a fraction for an integer", R"({"openads_wait_multiplier": 2.5})"},
      {"null for a boolean", R"({"IsLevelUpEnableNew": null})"},
      {"not an object", R"([{"ads_inter_cap_sec": 30}])"},
      // What a good document does, so the cases above show that they change nothing.
      {"well-formed", R"({"IsReviewEnable": false, "IsLevelUpEnableNew": true, "IsSecondAdIdAvailable": true,
          "ads_expire_time": 30, "ads_inter_cap_sec": 45, "app_open_ads_new": 1, "openads_wait_multiplier": 3})",
       false, true},
  };
  const std::string path = data.file("remote.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.big) {
      std::FILE* f = std::fopen(path.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      const std::string chunk(1 << 20, 'x');
      std::fputs("{\"IsReviewEnable\": false, \"pad\": \"", f);
      for (int i = 0; i < 64; ++i) std::fwrite(chunk.data(), 1, chunk.size(), f);
      std::fputs("\"}", f);
      std::fclose(f);
    } else {
      data.write("remote.json", c.document);
    }
    // An earlier launch fetched a wait multiplier of 5 and allowed app-open ads.
    launchWith({"--remote", path}, [](nf::App& a) {
      a.prefs().setInt("open_ads_occurence", 0);  // no app-open ad over the menu
      a.prefs().setInt("openads_wait_multiplier", 5);
      a.prefs().setInt("app_open_ads", 1);
    });
    run("wait 3");
    EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
    const std::vector<std::string> rejected = logLines("backend document cannot be used");
    const RemoteConfigHandler* h = RemoteConfigHandler::Instance();
    ASSERT_NE(h, nullptr);
    if (c.accepted) {
      EXPECT_TRUE(rejected.empty());
      EXPECT_FALSE(h->values().IsReviewEnable);
      EXPECT_EQ(h->values().ads_inter_cap_sec, 45);
      EXPECT_EQ(prefInt("openads_wait_multiplier"), 3);
    } else {
      EXPECT_EQ(rejected.size(), 1u) << "one line, naming why";
      EXPECT_TRUE(h->values().IsReviewEnable);
      EXPECT_TRUE(h->values().IsLevelUpEnableNew);
      EXPECT_EQ(h->values().ads_expire_time, 60);
      EXPECT_EQ(h->values().ads_inter_cap_sec, 90);
      EXPECT_EQ(h->values().app_open_ads_new, 1);
      EXPECT_EQ(prefInt("openads_wait_multiplier"), 5);
      EXPECT_EQ(prefInt("app_open_ads"), 1);
    }
    closeApp();
  }
  std::remove(path.c_str());
}

// The program itself takes the conditions on its command line, and refuses a remote document
// it cannot read before anything runs.
TEST_F(LaunchConditionsTest, TheProgramTakesTheConditionsOnItsCommandLine) {
  {
    HeadlessProcess before({"--data", data.path});
    before.send("pref set int PrivacyPolicy 1\npref set int HelpShow 3\nquit");
    ASSERT_EQ(before.finish(), 0);
  }
  {
    HeadlessProcess app({"--data", data.path, "--size", "360", "640", "--net", "off", "--ads-fill", "off",
                         "--ads-latency", "0.2", "--date", "2025-02-28T23:59:50"});
    ASSERT_TRUE(app.started());
    app.send("wait 3");
    EXPECT_EQ(app.ask("screens")["stack"].size(), 1u) << "the menu";
    // The launch was counted at the given local time (2025-02-28 23:59:50 as Unix seconds).
    EXPECT_EQ(app.ask("prefs")["text"]["SessionLastOpenedTime"].text(), "1740787190");
    EXPECT_EQ(app.finish(), 0);
  }
  HeadlessProcess missing({"--data", data.path, "--remote", data.file("no-such.json")});
  ASSERT_TRUE(missing.started());
  EXPECT_EQ(missing.finish(), 2);
}

}  // namespace
}  // namespace ninefold::scenario
