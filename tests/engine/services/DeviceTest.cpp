// Local date and time arithmetic, ISO texts and English calendar names.
#include "engine/services/Device.h"

#include <gtest/gtest.h>

#include "engine/services/FakeDevice.h"

namespace nf {
namespace {

// Checks the conversions of LocalDateTime between calendar fields, seconds counted from the start
// of 1970 and ISO text, with dates picked around leap days, year ends and times before 1970. The
// English month and weekday names are checked as well. The last test covers the fake device, URL
// opener and network, which record requests or hold a state that a test sets.
TEST(LocalDateTime, DaysOfTheWeek) {
  struct Case {
    LocalDateTime t;
    const char* day;
  } cases[] = {{{1970, 1, 1}, "Thursday"},  {{2000, 2, 29}, "Tuesday"}, {{2024, 3, 5}, "Tuesday"},
               {{2024, 12, 31}, "Tuesday"}, {{1969, 12, 31}, "Wednesday"}, {{2100, 3, 1}, "Monday"}};
  for (auto& c : cases) EXPECT_STREQ(dayOfWeekName(c.t.dayOfWeek()), c.day) << c.t.toIso();
}

TEST(LocalDateTime, SecondsRoundTripAcrossMonthYearAndLeapDays) {
  // 951782399 and 951782400 are the two sides of midnight before 29 February 2000. 4102444800 does
  // not fit a signed 32-bit number, and the negative values lie before 1970.
  for (int64_t s : {int64_t{0}, int64_t{-1}, int64_t{951782399}, int64_t{951782400}, int64_t{1709596800},
                    int64_t{4102444800}, int64_t{-86400 * 365}}) {
    EXPECT_EQ(LocalDateTime::fromSeconds(s).toSeconds(), s);
  }
  EXPECT_EQ(LocalDateTime::fromSeconds(951782400).toIso(), "2000-02-29T00:00:00");
  EXPECT_EQ(LocalDateTime::fromSeconds(-1).toIso(), "1969-12-31T23:59:59");
  FakeDevice d;
  d.now = {2024, 2, 28, 23, 59, 30};
  // 23:59:30 plus 31 seconds passes midnight by one second, and 2024 is a leap year, so the day is
  // 29 February.
  d.advance(31);
  EXPECT_EQ(d.localDateTime().toIso(), "2024-02-29T00:00:01");
}

TEST(LocalDateTime, IsoTexts) {
  LocalDateTime t;
  ASSERT_TRUE(LocalDateTime::parseIso("2024-03-05T07:08:09", t));
  EXPECT_EQ(t, (LocalDateTime{2024, 3, 5, 7, 8, 9}));
  EXPECT_EQ(t.toIso(), "2024-03-05T07:08:09");
  // A space is accepted in place of the T.
  ASSERT_TRUE(LocalDateTime::parseIso("2024-02-29 23:59:59", t));
  // Among these are fields without leading zeros, days the month does not have, hour 24, minute
  // 60, a wrong separator, a letter among the digits and a trailing Z.
  for (const char* bad : {"", "2024-3-5T07:08:09", "2023-02-29T00:00:00", "2024-13-01T00:00:00",
                          "2024-04-31T00:00:00", "2024-01-01T24:00:00", "2024-01-01T00:60:00",
                          "2024-01-01X00:00:00", "2024-01-01T00:00:0a", "2024-01-01T00:00:00Z"}) {
    EXPECT_FALSE(LocalDateTime::parseIso(bad, t)) << bad;
  }
}

TEST(LocalDateTime, EnglishNames) {
  // Months count from 1, weekdays from 0 with Sunday first.
  EXPECT_STREQ(monthName(1), "January");
  EXPECT_STREQ(monthName(3), "March");
  EXPECT_STREQ(monthName(12), "December");
  EXPECT_STREQ(monthName(0), "");
  EXPECT_STREQ(monthName(13), "");
  EXPECT_STREQ(dayOfWeekName(0), "Sunday");
  EXPECT_STREQ(dayOfWeekName(7), "");
}

TEST(FakeDevice, RecordsRequests) {
  FakeDevice d;
  d.requestFrameRate(60);
  d.moveToBackground();
  EXPECT_EQ(d.frameRates, std::vector<int>{60});
  EXPECT_EQ(d.backgroundRequests, 1);
  RecordingUrlOpener u;
  u.open("market://details?id=a");
  u.open("https://example.com/privacy");
  // take hands over the addresses in the order they were opened and empties the list.
  EXPECT_EQ(u.take(), (std::vector<std::string>{"market://details?id=a", "https://example.com/privacy"}));
  EXPECT_TRUE(u.urls().empty());
  FakeNetwork n;
  n.state = Reachability::None;
  EXPECT_FALSE(n.reachable());
  n.state = Reachability::CarrierData;
  EXPECT_TRUE(n.reachable());
}

}  // namespace
}  // namespace nf
