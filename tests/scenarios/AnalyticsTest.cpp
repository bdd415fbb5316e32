// What reaches analytics over the launches of one install: nothing before the player has
// agreed, and, once collection is on, everything from the first frame of every later launch
// (the loading scene, the app-open ad, the ad start-up), in `events` and in the file alike.
#include "platform/services/PlatformServices.h"
#include "tests/scenarios/ScenarioFixture.h"

namespace ninefold::scenario {
namespace {

class AnalyticsTest : public ScenarioTest {
 protected:
  AnalyticsTest() { standInServices = true; }
  std::vector<std::string> eventNames() {
    std::vector<std::string> names;
    const Json answer = ask("events");
    for (const Json& e : answer["events"].items()) names.push_back(e["name"].text());
    return names;
  }
  // The event names of analytics.jsonl, oldest first (user properties left out).
  std::vector<std::string> fileNames() {
    std::vector<std::string> names;
    std::istringstream in(data.read("analytics.jsonl"));
    for (std::string line; std::getline(in, line);) {
      const Json j = Json::parse(line);
      if (j.has("name")) names.push_back(j["name"].text());
    }
    return names;
  }
  static bool has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  static int count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
};

TEST_F(AnalyticsTest, AConsentedInstallReportsTheFirstSecondOfEveryLaunch) {
  // First launch: nothing is collected until the privacy prompt has been accepted.
  launch();
  run("wait 3");
  ASSERT_EQ(top(), "PrivacyPolicyAsk");
  EXPECT_TRUE(eventNames().empty());
  // Accepting starts the services; collection is on from then on, and what came before is gone.
  run("click BtnAcceptClick\nwait 3");
  const std::vector<std::string> afterAccept = eventNames();
  EXPECT_FALSE(afterAccept.empty());
  EXPECT_FALSE(has(afterAccept, "LoadingScene"));

  // Later launches choose an app-open ad (counted launch 3); each ends its own way.
  struct Case {
    const char* name;
    bool fill, showFails;
    std::vector<std::string> appOpen;  // the app-open events, in order
  };
  const std::vector<Case> cases = {
      {"shown and closed", true, false,
       {"app_open_request", "app_open_loaded", "app_open_show", "app_open_present", "app_open_impression",
        "app_open_paid", "app_open_close"}},
      {"load fails", false, false, {"app_open_request", "app_open_fail"}},
      {"show fails", true, true, {"app_open_request", "app_open_loaded", "app_open_show", "app_open_failedtoshow"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> before = fileNames();
    launch([&](nf::App& a) {
      a.prefs().setInt("HelpShow", 3);
      a.prefs().setInt("open_ads_occurence", 2);
      a.platformServices().ads().settings.fill = c.fill;
      a.platformServices().ads().settings.showFails = c.showFails;
    });
    run("wait 8");
    const std::vector<std::string> seen = eventNames();
    std::vector<std::string> appOpen;
    for (const std::string& n : seen)
      if (n.rfind("app_open_", 0) == 0) appOpen.push_back(n);
    EXPECT_EQ(appOpen, c.appOpen);
    EXPECT_EQ(count(seen, "LoadingScene"), 1);
    EXPECT_EQ(count(seen, "ads_init_start"), 1);
    EXPECT_EQ(count(seen, "ads_init_done"), 1);
    EXPECT_TRUE(has(seen, "ads_banner_request"));
    EXPECT_TRUE(has(seen, "MainScene"));
    // The file holds the same events, after those of the earlier launches.
    const std::vector<std::string> file = fileNames();
    ASSERT_GE(file.size(), before.size());
    EXPECT_EQ(std::vector<std::string>(file.begin(), file.begin() + static_cast<long>(before.size())), before);
    EXPECT_EQ(std::vector<std::string>(file.begin() + static_cast<long>(before.size()), file.end()), seen);
  }
}

TEST_F(AnalyticsTest, LaunchesBeforeConsentCollectNothing) {
  for (int i = 0; i < 2; ++i) {
    launch([](nf::App& a) { a.prefs().setInt("open_ads_occurence", 2); });
    run("wait 6");
    EXPECT_EQ(top(), "PrivacyPolicyAsk");
    EXPECT_TRUE(eventNames().empty()) << "launch " << i;
  }
  EXPECT_TRUE(fileNames().empty());
}

}  // namespace
}  // namespace ninefold::scenario
