// The `stats` answer: its shape, which frames it counts, the pixels they wrote, and the
// percentiles it reports (from recorded values, never from a clock).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HarnessFixture.h"
#include "tests/scenarios/JsonReader.h"

namespace nf::test {
namespace {

using ninefold::scenario::Json;

std::vector<Json> answers(const std::string& out) {
  std::vector<Json> lines;
  size_t start = 0;
  for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(Json::parse(std::string_view(out).substr(start, end - start)));
  return lines;
}

void expectShape(const Json& s) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : s.members()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"frames", "workMs", "pixels", "memsetMs", "rssKiB"}));
  std::vector<std::string> work;
  for (const auto& [k, v] : s["workMs"].members()) {
    work.push_back(k);
    EXPECT_EQ(v.type(), Json::Type::Number) << k;
    EXPECT_GE(v.number(), 0) << k;
  }
  EXPECT_EQ(work, (std::vector<std::string>{"p50", "p90", "p99", "max"}));
  EXPECT_LE(s["workMs"]["p50"].number(), s["workMs"]["p90"].number());
  EXPECT_LE(s["workMs"]["p90"].number(), s["workMs"]["p99"].number());
  EXPECT_LE(s["workMs"]["p99"].number(), s["workMs"]["max"].number());
  EXPECT_GE(s["memsetMs"].number(), 0);
  EXPECT_GT(s["rssKiB"].integer(), 0);
}

// Each answer counts the frames since the previous one, its own answer's frame included in the
// next; the first frame redraws the whole (empty) screen with its clear, idle frames write none.
TEST_F(HarnessTest, StatsCountTheFramesAndPixelsSinceTheLastAnswer) {
  RunResult r = run("stats\nframes 4\nstats\nwait 0.5\nstats\nstats\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<Json> s = answers(r.out);
  ASSERT_EQ(s.size(), 4u);
  for (const Json& j : s) expectShape(j);
  const int screenPixels = 1080 * 1920;
  struct Expected {
    int frames, pixels;
  } expected[] = {{0, 0}, {1 + 4, screenPixels}, {1 + 30, 0}, {1, 0}};
  for (size_t i = 0; i < s.size(); ++i) {
    EXPECT_EQ(s[i]["frames"].integer(), expected[i].frames) << i;
    EXPECT_EQ(s[i]["pixels"].integer(), expected[i].pixels) << i;
  }
  EXPECT_EQ(s[0]["workMs"]["max"].number(), 0);  // no frame yet
  EXPECT_GT(s[1]["workMs"]["max"].number(), 0);
  EXPECT_EQ(run("stats now").status, 2);
}

TEST(FrameStatsPercentiles, NearestRankOverTheRecordedFrames) {
  FrameStats stats;
  for (int ms = 100; ms >= 1; --ms) stats.record(ms, 10);
  Json s = Json::parse(stats.takeJson(4096));
  EXPECT_EQ(s["frames"].integer(), 100);
  EXPECT_EQ(s["pixels"].integer(), 1000);
  EXPECT_EQ(s["workMs"]["p50"].number(), 50);
  EXPECT_EQ(s["workMs"]["p90"].number(), 90);
  EXPECT_EQ(s["workMs"]["p99"].number(), 99);
  EXPECT_EQ(s["workMs"]["max"].number(), 100);
  stats.record(7, 3);  // counting starts again after an answer
  s = Json::parse(stats.takeJson(4096));
  EXPECT_EQ(s["frames"].integer(), 1);
  EXPECT_EQ(s["pixels"].integer(), 3);
  EXPECT_EQ(s["workMs"]["p50"].number(), 7);
  EXPECT_EQ(s["workMs"]["max"].number(), 7);
}

}  // namespace
}  // namespace nf::test
