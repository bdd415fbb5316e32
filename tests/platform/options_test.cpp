// The command line of ninefold-headless.
#include <gtest/gtest.h>

#include "platform/headless/Options.h"

namespace nf {
namespace {

TEST(HeadlessOptions, ReadsEveryOption) {
  HeadlessOptions o;
  std::string err;
  ASSERT_TRUE(parseHeadlessOptions({"--data", "/d", "--size", "1536", "2048", "--dpi", "264", "--seed", "77",
                                    "--groups", "--replay", "s.replay", "script.txt"},
                                   o, err))
      << err;
  EXPECT_EQ(o.dataDir, "/d");
  EXPECT_EQ(o.width, 1536);
  EXPECT_EQ(o.height, 2048);
  EXPECT_EQ(o.dpi, 264);
  EXPECT_EQ(o.seed, 77u);
  EXPECT_TRUE(o.groups);
  EXPECT_EQ(o.script, "script.txt");
  EXPECT_EQ(o.replay, "s.replay");
  EXPECT_FALSE(o.help);
  // Asking for help counts as a successful parse, so the caller has to look at the help flag and
  // not at the return value. The options object is reused here, still holding the values read
  // above.
  ASSERT_TRUE(parseHeadlessOptions({"--help"}, o, err));
  EXPECT_TRUE(o.help);
}

TEST(HeadlessOptions, ReadsTheLaunchConditions) {
  HeadlessOptions o;
  std::string err;
  ASSERT_TRUE(parseHeadlessOptions({}, o, err));
  // With no arguments none of the launch conditions tests true, and the date in particular stays
  // empty until --date supplies one.
  EXPECT_FALSE(o.launch.net || o.launch.adsFill || o.launch.adsLatency || o.launch.date);
  EXPECT_EQ(o.launch.remoteFile, "");
  ASSERT_TRUE(parseHeadlessOptions({"--net", "off", "--ads-fill", "on", "--ads-latency", "2.5", "--remote", "r.json",
                                    "--date", "2025-02-28T23:59:50"},
                                   o, err))
      << err;
  EXPECT_EQ(o.launch.net, false);
  EXPECT_EQ(o.launch.adsFill, true);
  EXPECT_EQ(o.launch.adsLatency, 2.5);
  EXPECT_EQ(o.launch.remoteFile, "r.json");
  // Stops the test here if no date was stored, since the next line dereferences it.
  ASSERT_TRUE(o.launch.date);
  EXPECT_EQ(*o.launch.date, (LocalDateTime{2025, 2, 28, 23, 59, 50}));
}

TEST(HeadlessOptions, DefaultsAreAPhoneScreenAndStandardInput) {
  HeadlessOptions o;
  std::string err;
  ASSERT_TRUE(parseHeadlessOptions({}, o, err));
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 1920);
  EXPECT_EQ(o.dpi, 420);
  EXPECT_FALSE(o.groups);
  EXPECT_EQ(o.script, "");
  // A lone dash is accepted as a script name, not rejected as an unknown option, and is stored as
  // it stands, distinct from the empty default.
  ASSERT_TRUE(parseHeadlessOptions({"-"}, o, err));
  EXPECT_EQ(o.script, "-");
}

TEST(HeadlessOptions, RejectsWhatItCannotRead) {
  // The table covers missing values, trailing characters (10x, 2s), numbers out of range (size 0,
  // seed -1, latency 601), nan, an empty file name, an unknown option and a second script.
  // February 30 is refused as a day that does not exist, and a date without a time of day is
  // refused too.
  const std::vector<std::vector<std::string>> bad = {
      {"--size", "1080"}, {"--size", "10x", "20"}, {"--size", "0", "20"}, {"--size", "-5", "20"},
      {"--dpi"},          {"--dpi", "4.2.0"},      {"--seed", "-1"},      {"--seed", "abc"},
      {"--data"},         {"--frobnicate"},        {"--replay"},        {"a.txt", "b.txt"},
      {"--net"},          {"--net", "yes"},        {"--ads-fill", "1"}, {"--ads-latency", "-1"},
      {"--ads-latency", "601"}, {"--ads-latency", "nan"}, {"--ads-latency", "2s"}, {"--remote"},
      {"--remote", ""},   {"--date", "2025-02-30T10:00:00"}, {"--date", "2025-02-28"}, {"--date"},
  };
  for (const auto& args : bad) {
    // Fresh objects for each case keep an error text from an earlier case from satisfying the
    // check that this one explained itself.
    HeadlessOptions o;
    std::string err;
    EXPECT_FALSE(parseHeadlessOptions(args, o, err)) << args[0];
    EXPECT_FALSE(err.empty()) << args[0];
  }
}

}  // namespace
}  // namespace nf
