// The launch session counter: launches and long returns counted, short returns not, day keys
// rolling over, damaged stored times, a clock set back, and a pause right after a return.
#include "tests/game/services/ServicesFixture.h"

namespace ninefold::testing {
namespace {

class Sessions : public ServicesApp {
 protected:
  LaunchSessionCounter* counter() { return LaunchSessionCounter::Instance(); }
  int count() { return prefs->getInt("currentSessionCount", 0); }
  // The local clock: 2024-02-05 10:00:00 (day 36 of the year).
  void SetUp() override {
    ServicesApp::SetUp();
    fakes.device.now = {2024, 2, 5, 10, 0, 0};
  }
};

TEST_F(Sessions, TheFirstLaunchAfterThePolicyCountsOneFreshSession) {
  acceptPrivacy();
  install();
  ASSERT_TRUE(counter()->currentSessionInfo);
  const auto& s = *counter()->currentSessionInfo;
  EXPECT_EQ(s.currentSessionCount, 1);
  EXPECT_EQ(s.sessionCountOfDay, 1);
  EXPECT_EQ(s.lastSessionLength.count(), 0);
  EXPECT_TRUE(s.isFreshLaunchSession);
  EXPECT_EQ(prefs->getInt("SD202436", 0), 1);
  EXPECT_EQ(count(), 1);
}

TEST_F(Sessions, NothingIsCountedBeforeThePolicyIsAccepted) {
  install();
  background(600);
  wait(0.2);
  EXPECT_FALSE(counter()->currentSessionInfo);
  EXPECT_EQ(count(), 0);
}

TEST_F(Sessions, AReturnCountsOnlyAfterTwoMinutesAway) {
  struct Case {
    int away;
    bool counted;
  };
  for (const Case& c : {Case{119, false}, Case{120, true}, Case{3600, true}}) {
    SCOPED_TRACE(c.away);
    acceptPrivacy();
    relaunch();
    const int before = count();
    background(c.away);
    wait(0.05);
    EXPECT_EQ(count(), before);  // judged 0.1 s after the return
    wait(0.1);
    EXPECT_EQ(count(), before + (c.counted ? 1 : 0));
    EXPECT_FALSE(prefs->hasKey("SessionPauseTime"));
    if (c.counted) {
      const auto& s = *counter()->currentSessionInfo;
      EXPECT_FALSE(s.isFreshLaunchSession);
      EXPECT_EQ(s.sessionBackgroundDuration.count(), c.away);
    }
  }
}

TEST_F(Sessions, ANewDayDropsTheDayKeyOfTheLastCloseAndStartsTodayAtOne) {
  acceptPrivacy();
  install();
  fakes.device.advance(600);
  background(60);  // closes at 10:10 on day 36
  wait(0.2);
  EXPECT_EQ(prefs->getInt("SD202436", 0), 1);
  dropWorld();  // the app closes at 10:11
  fakes.device.now = {2024, 2, 6, 9, 0, 0};
  newWorld();
  install();
  EXPECT_FALSE(prefs->hasKey("SD202436"));
  EXPECT_EQ(prefs->getInt("SD202437", 0), 1);
  const auto& s = *counter()->currentSessionInfo;
  EXPECT_EQ(s.currentSessionCount, 2);
  EXPECT_EQ(s.sessionCountOfDay, 1);
  EXPECT_EQ(s.lastSessionLength.count(), 660);  // opened 10:00, last closed 10:11
}

TEST_F(Sessions, TheSameDayOfTheYearAYearLaterKeepsTheOldKey) {
  acceptPrivacy();
  install();
  background(10);
  wait(0.2);
  dropWorld();
  fakes.device.now = {2025, 2, 5, 10, 0, 0};
  newWorld();
  install();
  EXPECT_TRUE(prefs->hasKey("SD202436"));
  EXPECT_EQ(prefs->getInt("SD202536", 0), 1);
}

TEST_F(Sessions, ADamagedStoredTimeCountsAsAbsent) {
  acceptPrivacy();
  prefs->setString("SessionLastOpenedTime", "12:00 yesterday");
  prefs->setString("SessionLastClosedTime", "1706000000");
  install();
  EXPECT_EQ(counter()->currentSessionInfo->lastSessionLength.count(), 0);
  // A damaged pause time: the return is not judged, and the key goes.
  prefs->setString("SessionPauseTime", "");
  world->setAppPaused(true);
  prefs->setString("SessionPauseTime", "nonsense");
  world->clock().advanceRealOnly(600);
  fakes.device.advance(600);
  world->setAppPaused(false);
  wait(0.2);
  EXPECT_EQ(count(), 1);
  EXPECT_FALSE(prefs->hasKey("SessionPauseTime"));
  for (const char* bad : {"", "-", "+5", " 5", "5x", "99999999999999999999999"})
    EXPECT_FALSE(LaunchSessionCounter::ParseStoredTime(bad).has_value()) << bad;
  EXPECT_EQ(LaunchSessionCounter::ParseStoredTime("-86400").value_or(0), -86400);
}

TEST_F(Sessions, AClockSetBackGivesNoNegativeSpans) {
  acceptPrivacy();
  install();
  fakes.device.advance(300);
  background(10);
  wait(0.2);
  EXPECT_EQ(counter()->GetCurrentSessionLength().count(), 310);
  fakes.device.advance(-7200);  // the player set the clock back two hours
  EXPECT_EQ(counter()->GetCurrentSessionLength().count(), 0);
  relaunch();  // closed "before" it opened
  EXPECT_EQ(counter()->currentSessionInfo->lastSessionLength.count(), 0);
  // Away "minus an hour" and back after a real 200 s: no session, the key still goes.
  world->setAppPaused(true);
  fakes.device.advance(-3600);
  world->clock().advanceRealOnly(200);
  world->setAppPaused(false);
  wait(0.2);
  EXPECT_EQ(count(), 2);
  EXPECT_FALSE(prefs->hasKey("SessionPauseTime"));
}

TEST_F(Sessions, APauseRightAfterAReturnSettlesThatReturnOnce) {
  acceptPrivacy();
  install();
  background(300);  // a long trip: a new session is due
  step();           // less than the 0.1 s check
  background(30);   // out again at once
  EXPECT_EQ(count(), 2);  // the long trip counted, when the app left again
  wait(0.3);
  EXPECT_EQ(count(), 2);  // the short one did not, and nothing counted twice
  EXPECT_FALSE(prefs->hasKey("SessionPauseTime"));
}

TEST_F(Sessions, TheEventCarriesTheNewRecord) {
  acceptPrivacy();
  install();
  std::vector<int> seen;
  nf::ScopedConnection c = LaunchSessionCounter::OnSessionChangedEvent.connect(
      [&](const Quorvane::Controllers::SessionInfo& s) { seen.push_back(s.currentSessionCount); });
  background(200);
  wait(0.2);
  EXPECT_EQ(seen, std::vector<int>{2});
}

}  // namespace
}  // namespace ninefold::testing
