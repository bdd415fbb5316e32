// Analytics lines (dropped before consent, escaped, identifiers hashed, one line per event in the
// file), the consent service's statuses, forms and stored decision, and the store's review and
// update answers.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "tests/platform/services/ServicesFixture.h"

namespace nf::test {
namespace {

// Text after the last newline counts as a line, while a trailing newline adds no empty one: "a\nb"
// gives two lines and "a\n" gives one. This keeps torn lines visible to the tests.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

class AnalyticsTest : public ServicesTest {
 protected:
  JsonlAnalytics& an() { return services->analytics(); }
  // A file that does not exist reads as empty, so tests can compare against "" before anything has
  // been written.
  std::string file() { return fs.read("/data/analytics.jsonl").value_or(""); }
};

TEST_F(AnalyticsTest, EventsBeforeConsentAreDroppedNotHeld) {
  an().logEvent("early");
  an().logScreenView("MainMenu", "MainMenu");
  an().setUserProperty("best_score", "10");
  frame();
  EXPECT_TRUE(an().takeEvents().empty());
  // A screen view and a user property are dropped and counted just as an event is, which makes
  // three.
  EXPECT_EQ(an().droppedCount(), 3u);
  EXPECT_EQ(file(), "");
  an().setCollectionEnabled(true);
  // The count of one below also shows that enabling collection does not bring back what was logged
  // before.
  an().logEvent("later", {{"score", int64_t{12}}});
  frame();
  std::vector<JsonlAnalytics::Event> got = an().takeEvents();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].name, "later");
  EXPECT_TRUE(an().takeEvents().empty()) << "a take empties the list";
  EXPECT_EQ(lines(file()).size(), 1u);
}

TEST_F(AnalyticsTest, EveryLineIsValidJsonWhateverTheTexts) {
  an().setCollectionEnabled(true);
  // Mixes quotes, control characters, a lead byte C3 followed by "(" instead of a continuation, a
  // lone FF, the valid separator U+2028 and a four-byte emoji. It serves as event name, parameter
  // key and value, so all three go through escaping.
  const std::string nasty = std::string("q\"b\\s/n\nr\rt\tc\x01\x1f del\x7f bad\xC3(\xFF ok\xE2\x80\xA8 end") + "\xF0\x9F\x98\x80";
  an().logEvent(nasty, {{nasty, nasty}, {"n", int64_t{-5}}, {"x", 0.1}, {"inf", 1.0 / 0.0}});
  an().logScreenView("Game\"Play", "GamePlay");
  an().setUserProperty("best_score", "1,234");
  frame();
  std::vector<std::string> ls = lines(file());
  // Three calls give three lines; a newline written raw from the text would have made more.
  ASSERT_EQ(ls.size(), 3u);
  for (const std::string& l : ls) {
    JsonValue v;
    std::string error;
    EXPECT_TRUE(parseJson(l, v, error)) << l << "\n" << error;
    EXPECT_EQ(v.type, JsonValue::Type::Object);
  }
  JsonValue first;
  std::string error;
  ASSERT_TRUE(parseJson(ls[0], first, error));
  // The checks below read the name by position, so it has to be the first member of the line.
  EXPECT_EQ(first.members[0].first, "name");
  // Valid text comes back as it was; the invalid bytes as U+FFFD.
  const std::string& name = first.members[0].second.text;
  EXPECT_NE(name.find("q\"b\\s/n\nr\rt\tc\x01\x1f del\x7f bad"), std::string::npos);
  // The parenthesis after C3 survives: the broken lead byte alone is replaced, without eating the
  // character behind it.
  EXPECT_NE(name.find("\xEF\xBF\xBD(\xEF\xBF\xBD ok\xE2\x80\xA8 end\xF0\x9F\x98\x80"), std::string::npos);
  EXPECT_EQ(ls[0].find('\n'), std::string::npos);
  // The parsed name above still contains this character, so the line must carry it as an escape
  // and not drop it.
  EXPECT_EQ(ls[0].find("\xE2\x80\xA8"), std::string::npos) << "U+2028 ends lines in some readers";
  // Infinity has no JSON form; the parameter is kept with a null value so that the line still
  // parses.
  EXPECT_NE(ls[0].find("\"inf\":null"), std::string::npos);
  EXPECT_NE(ls[0].find("\"x\":0.1"), std::string::npos);
  EXPECT_NE(ls[0].find("\"time\":"), std::string::npos);
  // A screen view is stored as an ordinary event named screen_view, with the two arguments as its
  // parameters.
  EXPECT_NE(ls[1].find(R"("name":"screen_view","params":{"screen_name":"Game\"Play","screen_class":"GamePlay"})"),
            std::string::npos);
  EXPECT_NE(ls[2].find(R"("user_property":"best_score","value":"1,234")"), std::string::npos);
}

TEST_F(AnalyticsTest, IdentifiersNeverReachTheFileInTheClear) {
  an().setCollectionEnabled(true);
  // The key decides, not the value: user_id and deviceId are identifiers, while "paid" merely ends
  // in the same letters and keeps its text. The number shows that integer values are covered too.
  an().logEvent("login", {{"user_id", "player-4711"}, {"deviceId", int64_t{99887766}}, {"paid", "player-4711"}});
  an().setUserProperty("advertising_id", "cafe-0001");
  frame();
  const std::string text = file();
  // Equal first and last positions mean that the text occurs at most once.
  EXPECT_EQ(text.find("4711\""), text.rfind("4711\"")) << "only the non-identifier keeps the value";
  EXPECT_EQ(text.find("99887766"), std::string::npos);
  EXPECT_EQ(text.find("cafe-0001"), std::string::npos);
  EXPECT_NE(text.find(JsonlAnalytics::pseudonym("player-4711")), std::string::npos);
  std::vector<JsonlAnalytics::Event> got = an().takeEvents();
  // The user property reaches the file but is not an event, so the list holds the login alone.
  ASSERT_EQ(got.size(), 1u);
  // The hashing also applies to the events kept in memory, so no reader of takeEvents() sees the
  // raw identifier.
  EXPECT_EQ(std::get<std::string>(got[0].params[0].value), JsonlAnalytics::pseudonym("player-4711"));
  // The same input must give the same pseudonym, or lines about one player could no longer be
  // matched with each other.
  EXPECT_EQ(JsonlAnalytics::pseudonym("a"), JsonlAnalytics::pseudonym("a"));
  EXPECT_NE(JsonlAnalytics::pseudonym("a"), JsonlAnalytics::pseudonym("b"));
}

TEST_F(AnalyticsTest, TheCollectionSwitchIsKeptAcrossLaunches) {
  struct Case {
    const char* name;
    std::optional<bool> switchedTo;      // what the launch before set, if anything
    std::optional<std::string> stored;   // else: what the data folder holds
    bool collects;
  };
  const Case cases[] = {
      {"a new install", std::nullopt, std::nullopt, false},
      {"switched on", true, std::nullopt, true},
      {"switched on, then off", false, std::nullopt, false},
      {"an unreadable switch", std::nullopt, std::string("maybe"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a folder without a switch; otherwise the state left by the previous
    // case would decide the result.
    fs.remove("/data/" + std::string(JsonlAnalytics::kSwitchFile));
    make();
    if (c.switchedTo) {
      // Collection is switched on first even in the off case, so that the later off has a stored
      // on to overwrite.
      an().setCollectionEnabled(true);
      if (!*c.switchedTo) an().setCollectionEnabled(false);
    }
    // Written while the previous launch is still up, so the next make() is the first to read it.
    // Text it does not understand must count as off.
    if (c.stored) fs.writeAtomic("/data/" + std::string(JsonlAnalytics::kSwitchFile), *c.stored);
    make();  // the next launch: its first event comes before anything switches collection
    an().logEvent("first");
    EXPECT_EQ(an().collectionEnabled(), c.collects);
    EXPECT_EQ(an().takeEvents().size(), c.collects ? 1u : 0u);
  }
}

TEST_F(AnalyticsTest, TheFileGrowsByWholeLinesAcrossLaunches) {
  an().setCollectionEnabled(true);
  an().logEvent("a");
  an().logEvent("b");
  frame();
  make();  // the next launch appends
  an().setCollectionEnabled(true);
  an().logEvent("c");
  // No frame has run since "c" was logged, so this line reaches the file only through the
  // shutdown.
  services.reset();  // closing writes what is waiting
  std::vector<std::string> ls = lines(file());
  ASSERT_EQ(ls.size(), 3u);
  EXPECT_NE(ls[2].find("\"name\":\"c\""), std::string::npos);
}

TEST_F(AnalyticsTest, ALongRunningInstallRotatesTheFileByWholeLines) {
  an().setCollectionEnabled(true);
  // The torn line has no newline at its end, so the first line appended later must not be glued to
  // it.
  fs.writeAtomic("/data/analytics.jsonl", "{\"name\":\"torn\"");  // an earlier launch died mid-line
  const std::string filler(300, 'x');
  // Each line holds at least the 300 filler bytes, so 3000 of them come to over 900,000 bytes,
  // enough to force a rotation. A frame after every 50 events writes them in batches, so the size
  // limit is met between batches and not in one huge write.
  for (int i = 0; i < 3000; ++i) {
    an().logEvent("e" + std::to_string(i), {{"filler", filler}});
    if (i % 50 == 49) frame();
  }
  frame();
  const std::string current = file(), older = fs.read("/data/analytics.jsonl.1").value_or("");
  EXPECT_FALSE(older.empty());
  // The limit holds for the file after the last write, so room has to be made before a batch is
  // added and not after it.
  EXPECT_LE(current.size(), JsonlAnalytics::kRotateBytes);
  std::vector<std::string> ls = lines(current);
  ASSERT_FALSE(ls.empty());
  // The torn line would not parse, so it must have moved to the older file, and no rotation may
  // have cut a line in two.
  for (const std::string& l : ls) {
    JsonValue v;
    std::string error;
    ASSERT_TRUE(parseJson(l, v, error)) << l.substr(0, 80);
  }
  // Rotation moves old lines away; the newest event has to be in the current file.
  EXPECT_NE(ls.back().find("\"e2999\""), std::string::npos);
}

// Each frame's lines are added at the end of the file; the file is never read back or written
// again, a torn line left by an earlier launch or by a write cut short stays on its own line,
// and the lines after it are whole.
TEST_F(AnalyticsTest, LinesAreAppendedAndATornLineStaysApart) {
  fs.writeAtomic("/data/analytics.jsonl", "{\"name\":\"old\"}\n{\"name\":\"to");  // a launch died mid-line
  an().setCollectionEnabled(true);
  // Taken after the collection switch is set, so that any write made for the switch is not charged
  // to the logging below.
  const int rewrites = fs.completedWrites();
  for (int i = 0; i < 5; ++i) {
    an().logEvent("e" + std::to_string(i));
    frame();
  }
  EXPECT_EQ(fs.completedWrites(), rewrites);
  // Five frames with one event each make five appends, and no full rewrite of the file took place.
  EXPECT_EQ(fs.appends(), 5);
  fs.failNextAppends(1);
  // The filler follows the name, which makes the line long enough that the half that gets written
  // still contains "cut".
  an().logEvent("cut", {{"filler", std::string(40, 'x')}});
  frame();
  an().logEvent("after");
  frame();
  std::vector<std::string> ls = lines(file());
  // The nine are the old line, its torn neighbour, e0 to e4, the cut line and the one after it.
  // Indexes 1 and 7 are the damaged ones, so the parse check below skips them.
  ASSERT_EQ(ls.size(), 9u);
  EXPECT_EQ(ls[0], "{\"name\":\"old\"}");
  EXPECT_EQ(ls[1], "{\"name\":\"to");
  for (int i : {2, 3, 4, 5, 6, 8}) {
    JsonValue v;
    std::string error;
    EXPECT_TRUE(parseJson(ls[size_t(i)], v, error)) << i << ": " << ls[size_t(i)];
  }
  EXPECT_NE(ls[2].find("\"e0\""), std::string::npos);
  EXPECT_NE(ls[7].find("\"cut\""), std::string::npos);  // the half that reached the file
  EXPECT_NE(ls[8].find("\"after\""), std::string::npos);
}

// ---- Consent ----

class ConsentTest : public ServicesTest {
 protected:
  SimulatedConsent& consent() { return services->consent(); }
  // Returns the error, or nothing on success. The starting text "no answer" separates a callback
  // that never came from one that reported success, since success is itself an empty value.
  std::optional<std::string> update() {
    std::optional<std::string> error = std::string("no answer");
    consent().requestInfoUpdate(false, [&](std::optional<std::string> e) { error = e; });
    EXPECT_EQ(error, std::string("no answer")) << "answered inside the call";
    wait(1);
    return error;
  }
  // Shows either the form that consent requires or the privacy options form and returns its error
  // by the same convention as update(). If the form is left waiting for the player, the result is
  // still "no answer" after two seconds.
  std::optional<std::string> form(bool privacyOptions = false) {
    std::optional<std::string> error = std::string("no answer");
    auto done = [&](std::optional<std::string> e) { error = e; };
    if (privacyOptions) consent().showPrivacyOptionsForm(done);
    else consent().loadAndShowFormIfRequired(done);
    EXPECT_EQ(error, std::string("no answer")) << "answered inside the call";
    wait(2);
    return error;
  }
};

TEST_F(ConsentTest, TheFormEndsAsScriptedAndTheDecisionIsKept) {
  // Accepting and declining both end in Obtained and both allow ads; they differ in
  // personalization alone. A form that fails leaves the status at Required and ads forbidden.
  struct Case {
    const char* name;
    bool required;
    SimulatedConsent::FormAnswer answer;
    std::optional<std::string> error;
    ConsentStatus after;
    bool canRequestAds, personalized;
  };
  using A = SimulatedConsent::FormAnswer;
  const Case cases[] = {
      {"not required", false, A::Accept, std::nullopt, ConsentStatus::NotRequired, true, false},
      {"accepted", true, A::Accept, std::nullopt, ConsentStatus::Obtained, true, true},
      {"declined", true, A::Decline, std::nullopt, ConsentStatus::Obtained, true, false},
      {"form fails", true, A::Error, std::string("form broke"), ConsentStatus::Required, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs.remove("/data/consent_state");
    make();
    // The settings belong to the service that make() has just built, so they have to be set after
    // it and again after each later launch.
    consent().settings.required = c.required;
    consent().settings.scripted = c.answer;
    consent().settings.formError = "form broke";
    EXPECT_EQ(consent().status(), ConsentStatus::Unknown);
    EXPECT_EQ(update(), std::nullopt);
    // Before any form has run, ads are allowed only where consent is not required.
    EXPECT_EQ(consent().canRequestAds(), !c.required);
    EXPECT_EQ(form(), c.error);
    EXPECT_EQ(consent().status(), c.after);
    EXPECT_EQ(consent().canRequestAds(), c.canRequestAds);
    EXPECT_EQ(consent().personalized(), c.personalized);
    EXPECT_FALSE(services->overlay()->formShown());
    // The next launch on this device remembers a decision and asks no more.
    make();
    consent().settings.required = c.required;
    update();
    // Just a given decision survives the launch. After a failed form nothing was decided, so the
    // status is Required again and the player would be asked once more.
    EXPECT_EQ(consent().status(), c.after == ConsentStatus::Obtained ? ConsentStatus::Obtained
                                                                     : (c.required ? ConsentStatus::Required
                                                                                   : ConsentStatus::NotRequired));
  }
}

TEST_F(ConsentTest, TheFormIsOnScreenUntilItIsAnswered) {
  consent().settings.required = true;
  // With no scripted answer the form stays open until someone answers it, which nobody does in
  // this test.
  consent().settings.scripted.reset();  // the player answers
  update();
  std::optional<std::string> error = std::string("no answer");
  consent().loadAndShowFormIfRequired([&](std::optional<std::string> e) { error = e; });
  wait(30);
  EXPECT_TRUE(services->overlay()->formShown());
  EXPECT_EQ(error, std::string("no answer"));
  backSeenByGame = 0;
  BackKey::press();
  frames(2);
  // The form swallows the press: the game does not see it, and the form does not treat it as an
  // answer.
  EXPECT_EQ(backSeenByGame, 0);
  EXPECT_TRUE(services->overlay()->formShown()) << "back does not dismiss the form";
  // A second request while it is up fails instead of stacking forms.
  EXPECT_EQ(form(), std::string("A consent form is already showing."));
}

TEST_F(ConsentTest, PrivacyOptionsAreRequiredOrNotAndTheirFormCanFail) {
  consent().settings.scripted = SimulatedConsent::FormAnswer::Decline;
  update();
  EXPECT_EQ(consent().privacyOptionsRequirement(), PrivacyOptionsRequirement::NotRequired);
  // While the options are not required, asking for their form is an error and not a silent
  // success.
  EXPECT_EQ(form(true), std::string("Privacy options form is not required."));
  consent().settings.optionsRequired = true;
  // The requirement is checked after a new information update, the step by which the service
  // learns what applies.
  update();
  EXPECT_EQ(consent().privacyOptionsRequirement(), PrivacyOptionsRequirement::Required);
  consent().settings.optionsFailure = "options broke";
  EXPECT_EQ(form(true), std::string("options broke"));
  // The injected failure was used up by the call before, so this form runs to its scripted
  // Decline, which is why personalization stays off below.
  EXPECT_EQ(form(true), std::nullopt) << "the failure is for the next form only";
  EXPECT_FALSE(consent().personalized());
}

TEST_F(ConsentTest, AStoredDecisionThatCannotBeReadIsAskedAgain) {
  fs.writeAtomic("/data/consent_state", "garbage");
  // The service reads the stored decision when it is built, so the damaged file has to be in place
  // before this call.
  make();
  // Kept aside for a later look, as every damaged file of the data folder is.
  EXPECT_EQ(fs.read("/data/consent_state.corrupt-1"), std::optional<std::string>("garbage"));
  consent().settings.required = true;
  update();
  EXPECT_EQ(consent().status(), ConsentStatus::Required);
  consent().settings.scripted = SimulatedConsent::FormAnswer::Accept;
  form();
  // Resetting must remove the stored file as well as the status, or the next launch would bring
  // the accepted decision back.
  consent().reset();
  EXPECT_EQ(consent().status(), ConsentStatus::Unknown);
  EXPECT_FALSE(fs.exists("/data/consent_state"));
}

TEST_F(ConsentTest, NoNetworkFailsTheInformationUpdate) {
  network.setOnline(false);
  std::optional<std::string> e = update();
  ASSERT_TRUE(e);
  EXPECT_NE(e->find("network"), std::string::npos);
  // A failed update leaves the status as it was and does not guess that consent is unnecessary.
  EXPECT_EQ(consent().status(), ConsentStatus::Unknown);
}

// ---- Store ----

TEST_F(ServicesTest, TheStoreAnswersReviewAndUpdateAsSet) {
  SimulatedReview& review = services->review();
  SimulatedUpdate& update = services->update();
  // One switch governs both steps: with ok off the request and the launch each report an error.
  for (bool ok : {true, false}) {
    review.ok = ok;
    std::optional<ReviewFlowInfo> info;
    std::optional<ServiceError> requestError, launchError;
    bool requested = false, launched = false;
    review.requestReviewFlow([&](std::optional<ReviewFlowInfo> i, std::optional<ServiceError> e) {
      requested = true;
      info = i;
      requestError = e;
    });
    EXPECT_FALSE(requested);
    wait(0.5);
    ASSERT_TRUE(requested);
    EXPECT_EQ(info.has_value(), ok);
    EXPECT_EQ(requestError.has_value(), !ok);
    // After a failed request there is no info, so an empty one is passed to reach the launch and
    // see its own error. Both steps answer later and never inside the call.
    review.launchReviewFlow(info.value_or(ReviewFlowInfo{}), [&](std::optional<ServiceError> e) {
      launched = true;
      launchError = e;
    });
    wait(0.5);
    ASSERT_TRUE(launched);
    EXPECT_EQ(launchError.has_value(), !ok);
  }

  using O = SimulatedUpdate::Offer;
  // An immediate offer allows the flexible flow as well, but a flexible offer does not allow the
  // immediate one.
  const struct {
    O offer;
    UpdateAvailability availability;
    bool immediate, flexible;
  } offers[] = {{O::None, UpdateAvailability::NotAvailable, false, false},
                {O::Flexible, UpdateAvailability::Available, false, true},
                {O::Immediate, UpdateAvailability::Available, true, true}};
  for (const auto& o : offers) {
    update.offer = o.offer;
    std::optional<UpdateCheck> check;
    update.checkForUpdate([&](const UpdateCheck& c) { check = c; });
    EXPECT_FALSE(check);
    wait(0.5);
    ASSERT_TRUE(check);
    // Having no update on offer is still a successful check; the availability tells the two apart.
    EXPECT_TRUE(check->succeeded);
    EXPECT_EQ(check->info.availability, o.availability);
    EXPECT_EQ(check->info.immediateAllowed, o.immediate);
    EXPECT_EQ(check->info.flexibleAllowed, o.flexible);
    // Each answer is tried against each offer through the immediate flow, so the scripted answer
    // shows just where that flow is allowed. For the other two offers even a scripted Accepted
    // must come back as Failed.
    for (UpdateFlowResult answer : {UpdateFlowResult::Accepted, UpdateFlowResult::Declined, UpdateFlowResult::Failed}) {
      update.flowAnswer = answer;
      std::optional<UpdateFlowResult> result;
      update.startUpdate(check->info, UpdateType::Immediate, [&](UpdateFlowResult r) { result = r; });
      wait(0.5);
      // A flow the offer does not allow fails as a store refuses it.
      EXPECT_EQ(result, o.immediate ? answer : UpdateFlowResult::Failed);
    }
  }
}

}  // namespace
}  // namespace nf::test
