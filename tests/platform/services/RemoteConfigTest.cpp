// The remote-configuration stand-in: the backend document read whole or not at all, big integers
// saturating, fetch latency, activation, the cache, throttling and failures that keep what was
// there.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "tests/platform/services/ServicesFixture.h"

namespace nf::test {
namespace {

using Values = std::map<std::string, std::string>;

TEST(RemoteDocument, ReadsEveryKindOfValue) {
  const std::string doc = R"({
    "on": true, "off": false, "count": 42, "negative": -7, "ratio": 1.5, "big": 1e3,
    "name": "caf\u00e9 \"x\"\n", "emoji": "\ud83d\ude00", "list": [1, {"a": null}], "gone": null,
    "max": 9223372036854775807, "over": 9223372036854775808, "huge": 123456789012345678901234567890,
    "min": -9223372036854775808, "under": -9223372036854775809
  })";
  Values v;
  std::string error;
  ASSERT_TRUE(SimulatedRemoteConfig::parseDocument(doc, 1 << 20, v, error)) << error;
  const int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
  // Values are kept as text. Numbers and lists keep their spelling, so 1e3 stays "1e3" and the
  // list keeps its space. Integers outside 64 bits are clamped: 9223372036854775808, one above the
  // maximum, reads as the maximum. Comparing the whole map also checks that the null key "gone" is
  // left out.
  const Values expected{{"on", "true"},
                        {"off", "false"},
                        {"count", "42"},
                        {"negative", "-7"},
                        {"ratio", "1.5"},
                        {"big", "1e3"},
                        {"name", "caf\xC3\xA9 \"x\"\n"},
                        {"emoji", "\xF0\x9F\x98\x80"},
                        {"list", R"([1, {"a": null}])"},
                        {"max", std::to_string(kMax)},
                        {"over", std::to_string(kMax)},
                        {"huge", std::to_string(kMax)},
                        {"min", std::to_string(kMin)},
                        {"under", std::to_string(kMin)}};
  EXPECT_EQ(v, expected);
  EXPECT_EQ(remoteTextToLong(v["huge"]), kMax);
  EXPECT_EQ(remoteTextToLong(v["under"]), kMin);
}

TEST(RemoteDocument, RejectsWhatCannotBeReadWhole) {
  // With its wrapping object this document is 207 bytes, below the 256 allowed in the loop, so its
  // depth is what must get it refused. The "too large" case is 309 bytes and otherwise well
  // formed.
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  // Cases that need real bytes use ordinary literals: the newline is an actual line break, 0x28
  // cannot continue the sequence begun by 0xC3, and C0 AF is a two-byte spelling of the one-byte
  // character '/'. The raw strings leave their backslashes for the parser to judge.
  const struct {
    const char* why;
    std::string doc;
  } cases[] = {
      {"empty", ""},
      {"not an object", "[1, 2]"},
      {"a bare value", "true"},
      {"trailing comma", R"({"a": 1,})"},
      {"comment", "{\"a\": 1 /* x */}"},
      {"single quotes", "{'a': 1}"},
      {"unterminated string", R"({"a": "x)"},
      {"raw newline in a string", "{\"a\": \"x\ny\"}"},
      {"bad escape", R"({"a": "\q"})"},
      {"lone surrogate", R"({"a": "\ud800"})"},
      {"invalid UTF-8", "{\"a\": \"\xC3\x28\"}"},
      {"overlong UTF-8", "{\"a\": \"\xC0\xAF\"}"},
      {"leading zero", R"({"a": 01})"},
      {"bare minus", R"({"a": -})"},
      {"missing colon", R"({"a" 1})"},
      {"text after the document", R"({"a": 1} x)"},
      {"nested too deeply", "{\"a\": " + deep + "}"},
      {"duplicate key", R"({"a": 1, "a": 2})"},
      {"too large", "{\"a\": \"" + std::string(300, 'x') + "\"}"},
  };
  for (const auto& c : cases) {
    // The map starts with an entry so that both clearing it and filling it part way would show up
    // as a change.
    Values v{{"kept", "yes"}};
    std::string error;
    EXPECT_FALSE(SimulatedRemoteConfig::parseDocument(c.doc, 256, v, error)) << c.why;
    EXPECT_FALSE(error.empty()) << c.why;
    EXPECT_EQ(v, (Values{{"kept", "yes"}})) << c.why << ": a rejected document changed the output";
  }
}

TEST(RemoteDocument, HoldsTypedParametersToTheirKind) {
  using Kind = SimulatedRemoteConfig::ValueKind;
  // Keys without an entry here may hold any kind, as "free" does below with a string and then a
  // number.
  const SimulatedRemoteConfig::ValueKinds kinds{{"flag", Kind::Bool}, {"cap", Kind::Integer}};
  Values v;
  std::string error;
  ASSERT_TRUE(SimulatedRemoteConfig::parseDocument(R"({"flag": false, "cap": -3, "free": "any"})", 256, v, error, kinds))
      << error;
  EXPECT_EQ(v, (Values{{"flag", "false"}, {"cap", "-3"}, {"free", "any"}}));
  EXPECT_TRUE(SimulatedRemoteConfig::parseDocument(R"({"free": 1})", 256, v, error, kinds)) << "a key may be left out";
  // The kind is judged by how the value is written, not by what it could convert to: "30" in
  // quotes and 1e3 are both refused for an integer, and 1 is refused for a flag.
  for (const char* doc : {R"({"flag": "true"})", R"({"flag": 1})", R"({"flag": null})", R"({"cap": 2.5})",
                          R"({"cap": "30"})", R"({"cap": 1e3})", R"({"cap": [30]})", R"({"cap": true})"}) {
    Values kept{{"kept", "yes"}};
    EXPECT_FALSE(SimulatedRemoteConfig::parseDocument(doc, 256, kept, error, kinds)) << doc;
    // The word in the message shows that the kind check refused the document, not a syntax error.
    EXPECT_NE(error.find("belongs"), std::string::npos) << doc << ": " << error;
    EXPECT_EQ(kept, (Values{{"kept", "yes"}})) << doc;
  }
  EXPECT_FALSE(SimulatedRemoteConfig::parseDocument("\xEF\xBB\xBF{}", 256, v, error));
  EXPECT_NE(error.find("byte-order mark"), std::string::npos) << error;
}

TEST(RemoteDocument, ThePublishedConfigurationTypesEveryKeyItPublishes) {
  const SimulatedRemoteConfig::ValueKinds kinds = PlatformServices::publishedKinds();
  EXPECT_EQ(kinds.at("IsReviewEnable"), SimulatedRemoteConfig::ValueKind::Bool);
  EXPECT_EQ(kinds.at("ads_inter_cap_sec"), SimulatedRemoteConfig::ValueKind::Integer);
  Values v;
  std::string error;
  // publishedSource() returns a function; calling it yields an optional text, which is
  // dereferenced here. Passing the kinds makes the parse fail if a published value does not match
  // its declared kind.
  EXPECT_TRUE(SimulatedRemoteConfig::parseDocument(*PlatformServices::publishedSource()(), 4096, v, error, kinds))
      << error;
  // A key added only to the document or only to the kinds makes the two counts differ.
  EXPECT_EQ(kinds.size(), v.size()) << "every published key has its kind";
}

class RemoteConfigTest : public ServicesTest {
 protected:
  RemoteConfigTest() {
    // The source reads `document` each time it is called, so a test changes what the backend
    // serves by assigning to the member, and resetting it means there is no document.
    rc().setDocumentSource([this]() -> std::optional<std::string> { return document; });
  }
  SimulatedRemoteConfig& rc() { return services->remoteConfig(); }
  // Runs one fetch to its end and returns the outcome. It also checks that the answer never
  // arrives inside fetch() and that the status is Pending meanwhile. The default of 0 cache
  // seconds makes the fetch go to the backend.
  TaskOutcome fetched(double cacheSeconds = 0) {
    std::optional<TaskOutcome> outcome;
    rc().fetch(cacheSeconds, [&](TaskOutcome o) { outcome = o; });
    EXPECT_FALSE(outcome) << "answered inside fetch()";
    EXPECT_EQ(rc().info().lastStatus, FetchStatus::Pending);
    // Two frames beyond the latency leave room for the answer to be queued in one frame and
    // delivered when a later frame drains the queue. The callback writes to a local, so it has to
    // arrive before this returns.
    wait(rc().settings.latency + 2 * kStep);
    EXPECT_TRUE(outcome);
    return outcome.value_or(TaskOutcome::Canceled);
  }
  // True only when activation reported a change. An answer that has not come after two frames also
  // reads as false.
  bool activated() {
    std::optional<bool> changed;
    rc().activate([&](bool c) { changed = c; });
    EXPECT_FALSE(changed);
    frames(2);
    return changed.value_or(false);
  }
  std::optional<std::string> document = std::string(R"({"flag": true, "cap": 30})");
};

TEST_F(RemoteConfigTest, FetchedValuesWaitForActivation) {
  rc().setDefaults({{"flag", "false"}, {"cap", "90"}, {"other", "5"}});
  EXPECT_EQ(fetched(), TaskOutcome::Completed);
  EXPECT_EQ(rc().info().lastStatus, FetchStatus::Success);
  EXPECT_GT(rc().info().lastFetchTimeMs, baseMs);
  // The fetch has succeeded, but the getters still read the defaults until activate() puts the
  // fetched values in force.
  EXPECT_FALSE(rc().getBool("flag"));
  EXPECT_EQ(rc().getLong("cap"), 90);
  EXPECT_TRUE(activated());
  EXPECT_TRUE(rc().getBool("flag"));
  EXPECT_EQ(rc().getLong("cap"), 30);
  EXPECT_EQ(rc().getLong("other"), 5) << "a key the backend lacks reads its default";
  EXPECT_EQ(rc().getString("missing"), "");
  EXPECT_FALSE(activated()) << "nothing new";
  // A value set on the backend wins over the document.
  rc().setBackendValue("cap", "45");
  fetched();
  EXPECT_TRUE(activated());
  EXPECT_EQ(rc().getLong("cap"), 45);
}

TEST_F(RemoteConfigTest, AFetchWithinTheCacheExpirationAnswersFromTheCache) {
  fetched(7200);
  activated();
  EXPECT_EQ(rc().backendFetches(), 1);
  document = R"({"flag": false})";
  // The document has changed, but the first fetch is far younger than 7200 s, so this one is
  // answered from the cache and leaves nothing to activate.
  fetched(7200);
  EXPECT_EQ(rc().backendFetches(), 1);
  EXPECT_FALSE(activated());
  EXPECT_TRUE(rc().getBool("flag"));
  fetched(0);  // expired at once: the backend is asked
  EXPECT_EQ(rc().backendFetches(), 2);
  EXPECT_TRUE(activated());
  EXPECT_FALSE(rc().getBool("flag"));
}

TEST_F(RemoteConfigTest, TooManyFetchesAreThrottledUntilTheWindowPasses) {
  // Three fetches are allowed in a 20 s window, so the fourth in a row is refused.
  rc().settings.throttleFetches = 3;
  rc().settings.throttleWindowSeconds = 20;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(fetched(), TaskOutcome::Completed);
  EXPECT_EQ(fetched(), TaskOutcome::Faulted);
  FetchInfo info = rc().info();
  EXPECT_EQ(info.lastStatus, FetchStatus::Failure);
  EXPECT_EQ(info.failureReason, FetchFailureReason::Throttled);
  EXPECT_GT(info.throttledUntilMs, baseMs);
  // The end of the throttling may lie at most the 20 s window plus one second of slack after the
  // base time.
  EXPECT_LE(info.throttledUntilMs, baseMs + 20 * 1000 + 1000);
  wait(10);
  EXPECT_EQ(fetched(), TaskOutcome::Faulted) << "still throttled";
  // Together with the 10 s above, at least 22 s have passed since the first three fetches, so they
  // are all outside the window.
  wait(12);
  EXPECT_EQ(fetched(), TaskOutcome::Completed);
  // Three fetches before the throttling and one after it; the two refused ones never reached the
  // backend.
  EXPECT_EQ(rc().backendFetches(), 4);
}

TEST_F(RemoteConfigTest, FailedFetchesKeepWhatWasThere) {
  fetched();
  activated();
  const int64_t lastGood = rc().info().lastFetchTimeMs;
  struct Case {
    const char* name;
    bool fail, online;
    std::optional<std::string> doc;
  };
  // Each failure has its own cause: the fail switch while online, no network, broken text, and 300
  // KiB of data. The first three documents carry flag=false, so a value leaking from a failed
  // fetch would show in the checks below, even one read before the text broke off.
  for (const Case& c : {Case{"remote fail on", true, true, R"({"flag": false})"},
                        Case{"offline", false, false, R"({"flag": false})"},
                        Case{"malformed document", false, true, R"({"flag": false, "cap": )"},
                        Case{"oversized document", false, true, "{\"x\": \"" + std::string(300 * 1024, 'y') + "\"}"}}) {
    SCOPED_TRACE(c.name);
    rc().settings.fail = c.fail;
    network.setOnline(c.online);
    document = c.doc;
    EXPECT_EQ(fetched(), TaskOutcome::Faulted);
    EXPECT_EQ(rc().info().lastStatus, FetchStatus::Failure);
    EXPECT_EQ(rc().info().failureReason, FetchFailureReason::Error);
    // The fetch time belongs to the last success, and a failure must not move it.
    EXPECT_EQ(rc().info().lastFetchTimeMs, lastGood);
    EXPECT_FALSE(activated());
    EXPECT_TRUE(rc().getBool("flag"));
    EXPECT_EQ(rc().getLong("cap"), 30);
  }
  // No document at all is an empty configuration, not a failure.
  rc().settings.fail = false;
  network.setOnline(true);
  document.reset();
  EXPECT_EQ(fetched(), TaskOutcome::Completed);
  // Going from flag and cap to no values counts as a change. This test sets no defaults, so the
  // flag then reads false.
  EXPECT_TRUE(activated());
  EXPECT_FALSE(rc().getBool("flag"));
}

TEST(RemoteDocumentPath, SitsBesideTheDataFolder) {
  // The file goes in the parent of the data folder. A trailing slash does not count as a level, a
  // folder directly under the root gives a file in the root, and a bare relative name gives a bare
  // file name.
  EXPECT_EQ(PlatformServices::remoteConfigPathFor("/home/p/.local/share/ninefold"),
            "/home/p/.local/share/remote_config.json");
  EXPECT_EQ(PlatformServices::remoteConfigPathFor("/home/p/data/"), "/home/p/remote_config.json");
  EXPECT_EQ(PlatformServices::remoteConfigPathFor("/data"), "/remote_config.json");
  EXPECT_EQ(PlatformServices::remoteConfigPathFor("data"), "remote_config.json");
}

}  // namespace
}  // namespace nf::test
