// The harness controls of the stand-in outside services (ads, remote, consent, store) and the
// `events` inspection. A harness run is a scripted run: consent forms answer by themselves with
// the outcome set by `consent form`, so a script never waits for a press on a form.
#include <limits>
#include <string>
#include <variant>

#include "platform/app/App.h"
#include "platform/headless/Harness.h"
#include "engine/core/Json.h"
#include "platform/services/PlatformServices.h"

namespace nf {
namespace {

PlatformServices& services(Command& c) { return c.app().platformServices(); }

// Both ends of the range are accepted: with a limit of 600, 0 and 600 pass and 600.5 is refused.
double seconds(Command& c, size_t i, double max) {
  double s = c.number(i, "seconds");
  if (s < 0) c.fail("seconds must not be negative");
  if (s > max) c.fail("seconds must be at most " + std::to_string(static_cast<int>(max)));
  return s;
}

// The rest of the line from argument i on, which must not be empty.
std::string message(Command& c, size_t i) {
  std::string m = c.rest(i);
  if (m.empty()) c.fail("missing message");
  return m;
}

void adsCommand(Command& c) {
  AdNetworkSettings& s = services(c).ads().settings;
  // choice gives the position of the word in this list, so the case numbers must keep the list's
  // order; a word inserted in the middle shifts the cases after it.
  switch (c.choice(0, "ads setting", {"fill", "error", "watch", "showfail", "length", "latency", "pausehost"})) {
    case 0:
      c.expectArgs(2, 2);
      s.fill = c.onOff(1, "fill");
      break;
    case 1: {
      const std::string& domain = c.word(1, "error domain");
      // Read wide and checked before it is narrowed, so 2147483648 is refused instead of turning
      // negative in the cast.
      long long code = c.integer(2, "error code");
      if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max())
        c.fail("error code does not fit a 32-bit integer: " + c.word(2, "error code"));
      // The message runs to the end of the line, so this case has no fixed argument count to
      // check.
      s.loadError = {domain, static_cast<int>(code), message(c, 3)};
      break;
    }
    case 2:
      c.expectArgs(2, 2);
      s.watchFull = c.choice(1, "watch", {"full", "early"}) == 0;
      break;
    case 3:
      c.expectArgs(2, 2);
      s.showFails = c.onOff(1, "showfail");
      break;
    case 4:
      c.expectArgs(2, 2);
      s.length = seconds(c, 1, 3600);
      break;
    case 5:
      c.expectArgs(2, 2);
      s.latency = seconds(c, 1, 600);
      break;
    case 6:
      c.expectArgs(2, 2);
      s.pauseHost = c.onOff(1, "pausehost");
      break;
  }
  c.harness().frame();
}

void remoteCommand(Command& c) {
  SimulatedRemoteConfig& r = services(c).remoteConfig();
  if (c.choice(0, "remote action", {"set", "fail"}) == 0) {
    c.expectArgs(3, 3);
    const std::string& key = c.word(1, "key");
    const std::string& value = c.word(2, "value");
    // Booleans and integers are the two kinds the published configuration holds, so a word that is
    // neither is left to the integer read to refuse.
    if (value == "true" || value == "false") {
      r.setBackendValue(key, value);
    } else {
      long long v = c.integer(2, "value (true, false or an integer)");
      r.setBackendValue(key, std::to_string(v));
    }
  } else {
    c.expectArgs(2, 2);
    r.settings.fail = c.onOff(1, "fail");
  }
  c.harness().frame();
}

void consentCommand(Command& c) {
  SimulatedConsent::Settings& s = services(c).consent().settings;
  switch (c.choice(0, "consent setting", {"required", "form", "options", "optionsfail"})) {
    case 0:
      c.expectArgs(2, 2);
      s.required = c.onOff(1, "required");
      break;
    case 1: {
      size_t how = c.choice(1, "form outcome", {"accept", "decline", "error"});
      if (how == 2) {
        // Read before the answer is switched, so a missing message leaves the previous answer in
        // force.
        s.formError = message(c, 2);
        s.scripted = SimulatedConsent::FormAnswer::Error;
      } else {
        c.expectArgs(2, 2);
        s.scripted = how == 0 ? SimulatedConsent::FormAnswer::Accept : SimulatedConsent::FormAnswer::Decline;
      }
      break;
    }
    case 2:
      c.expectArgs(2, 2);
      s.optionsRequired = c.onOff(1, "options");
      break;
    case 3: s.optionsFailure = message(c, 1); break;
  }
  c.harness().frame();
}

void storeCommand(Command& c) {
  PlatformServices& p = services(c);
  c.expectArgs(2, 2);
  switch (c.choice(0, "store setting", {"review", "update", "updateflow"})) {
    case 0: p.review().ok = c.choice(1, "review answer", {"ok", "error"}) == 0; break;
    case 1: {
      size_t k = c.choice(1, "update offer", {"none", "flexible", "immediate"});
      p.update().offer = k == 0   ? SimulatedUpdate::Offer::None
                         : k == 1 ? SimulatedUpdate::Offer::Flexible
                                  : SimulatedUpdate::Offer::Immediate;
      break;
    }
    case 2: {
      size_t k = c.choice(1, "update flow answer", {"accept", "decline", "fail"});
      p.update().flowAnswer = k == 0   ? UpdateFlowResult::Accepted
                              : k == 1 ? UpdateFlowResult::Declined
                                       : UpdateFlowResult::Failed;
      break;
    }
  }
  c.harness().frame();
}

void eventsCommand(Command& c) {
  c.expectArgs(0, 0);
  JsonWriter j;
  j.beginObject().key("events").beginArray();
  // Taking empties the sink: a second `events` with nothing logged in between prints an empty
  // list.
  for (const JsonlAnalytics::Event& e : services(c).analytics().takeEvents()) {
    j.beginObject().key("name").string(e.name).key("params").beginObject();
    for (const AnalyticsParam& p : e.params) {
      j.key(p.name);
      // A parameter that is neither text nor integer must be a double; std::get would throw on
      // another type.
      if (auto* s = std::get_if<std::string>(&p.value)) j.string(*s);
      else if (auto* i = std::get_if<int64_t>(&p.value)) j.integer(*i);
      else j.real(std::get<double>(p.value));
    }
    j.endObject().endObject();
  }
  j.endArray().endObject();
  // Printed before the frame, so events logged during that frame wait for the next `events`.
  c.harness().print(j.str());
  c.harness().frame();
}

}  // namespace

void addServiceCommands(Harness& h) {
  // Sets accepting as the form answer only where none is chosen yet, so an earlier choice stays;
  // `consent form` can replace it later.
  h.app().platformServices().setScripted(true);
  h.addCommand("ads", adsCommand);
  h.addCommand("remote", remoteCommand);
  h.addCommand("consent", consentCommand);
  h.addCommand("store", storeCommand);
  h.addCommand("events", eventsCommand);
}

}  // namespace nf
