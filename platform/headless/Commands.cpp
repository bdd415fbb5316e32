// The harness's own commands: time, player input, environment and inspection. Every command
// runs at least one frame, except `screenshot` and `quit`; inspection commands answer first
// and then run their frame, so the answer shows the state the previous command left.
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/input/KeyRouter.h"
#include "engine/scene/Layout.h"
#include "engine/services/Device.h"
#include "engine/ui/ScreenRenderer.h"
#include "platform/app/App.h"
#include "platform/headless/Harness.h"
#include "platform/headless/Inspect.h"
#include "engine/core/Json.h"

namespace nf {
namespace {

// Reads two neighbouring arguments, x at i and y at i + 1, so a command with two points passes 0
// and 2. The braces evaluate left to right, so x is read before y.
Vec2 point(const Command& c, size_t i) {
  return {static_cast<float>(c.number(i, "x")), static_cast<float>(c.number(i + 1, "y"))};
}

void timeCommands(Harness& h) {
  h.addCommand("wait", [](Command& c) {
    c.expectArgs(1, 1);
    double s = c.number(0, "seconds");
    if (s < 0) c.fail("seconds must not be negative");
    // The limit itself is accepted: 86400 passes and 86400.5 fails.
    if (s > 24 * 3600) c.fail("seconds must be at most a day");
    c.harness().waitSeconds(s);
  });
  h.addCommand("frames", [](Command& c) {
    c.expectArgs(1, 1);
    long long n = c.integer(0, "frame count");
    if (n < 0) c.fail("frame count must not be negative");
    // The range is checked on the long long, before the cast below: ten million fits a 32-bit int,
    // so the cast cannot change the count.
    if (n > 10'000'000) c.fail("frame count is too large");
    c.harness().frames(static_cast<int>(n));
  });
}

void inputCommands(Harness& h) {
  h.addCommand("tap", [](Command& c) {
    c.expectArgs(2, 2);
    c.harness().tap(point(c, 0));
  });
  // Sends the press alone. The script follows with its own `move` and `up`, so other commands can
  // run while the pointer is held.
  h.addCommand("down", [](Command& c) {
    c.expectArgs(2, 2);
    c.harness().pointerDown(point(c, 0));
  });
  h.addCommand("move", [](Command& c) {
    c.expectArgs(2, 2);
    c.harness().pointerMove(point(c, 0));
  });
  h.addCommand("up", [](Command& c) {
    c.expectArgs(2, 2);
    c.harness().pointerUp(point(c, 0));
  });
  h.addCommand("drag", [](Command& c) {
    c.expectArgs(5, 5);
    // Arguments 0 and 1 are the start, 2 and 3 the end, and 4 the duration: `drag 10 20 110 20
    // 0.5` goes from (10, 20) to (110, 20) in half a second.
    Vec2 from = point(c, 0), to = point(c, 2);
    double s = c.number(4, "seconds");
    if (s < 0) c.fail("seconds must not be negative");
    if (s > 3600) c.fail("seconds must be at most an hour");
    c.harness().drag(from, to, s);
  });
  h.addCommand("click", [](Command& c) {
    c.expectArgs(1, 2);
    const std::string& handler = c.word(0, "handler name");
    // Passed on beside arg, so the search is told whether an argument was given and need not infer
    // it from the text.
    bool withArg = c.argCount() > 1;
    std::string arg = withArg ? c.word(1, "argument") : std::string();
    std::optional<Rect> where = findButton(c.app().topScreenRoot(), handler, arg, withArg);
    // The code after this check dereferences the result, so it relies on fail() not returning. The
    // same holds for the other checks in these commands.
    if (!where)
      c.fail("no visible button with the press handler " + handler + (withArg ? " and the argument " + arg : ""));
    // Through the pointer router like a finger: the input gate may still refuse it.
    c.harness().tap(where->center());
  });
  h.addCommand("back", [](Command& c) {
    c.expectArgs(0, 0);
    c.app().backKey();
    c.harness().frame();
  });
  h.addCommand("key", [](Command& c) {
    c.expectArgs(1, 1);
    const std::string& name = c.word(0, "key name");
    const std::optional<Key> k = keyNamed(name);
    if (!k) c.fail("no key named \"" + name + "\" (Left, Right, Up, Down, Tab, Enter, Space, Escape)");
    c.app().key(*k);
    c.harness().frame();
  });
  h.addCommand("resize", [](Command& c) {
    c.expectArgs(2, 2);
    const long long w = c.integer(0, "width"), hgt = c.integer(1, "height");
    // Both sides are checked as integers before the conversion to float, which holds whole numbers
    // up to 16384 exactly.
    if (w < 1 || hgt < 1 || w > 16384 || hgt > 16384) c.fail("the window size must be 1 to 16384 pixels each way");
    // As the desktop and browser shells report a new window size: same dpi, whole window safe.
    App& app = c.app();
    app.setScreen({static_cast<float>(w), static_cast<float>(hgt)}, app.world().screen().dpi);
    c.harness().frame();
  });
  h.addCommand("background", [](Command& c) {
    c.expectArgs(1, 1);
    double s = c.number(0, "seconds");
    if (s < 0) c.fail("seconds must not be negative");
    App& app = c.app();
    // The order matters: the time is handed over between the two setPaused calls, so it passes
    // while the app is paused. It goes over in one call and a single frame follows, whatever its
    // length, where `wait` has the harness wait the time out.
    app.setPaused(true);
    app.passRealTime(s);
    app.setPaused(false);
    c.harness().frame();
  });
}

void environmentCommands(Harness& h) {
  h.addCommand("net", [](Command& c) {
    c.expectArgs(1, 1);
    c.app().network().setOnline(c.onOff(0, "network state"));
    c.harness().frame();
  });
  h.addCommand("date", [](Command& c) {
    c.expectArgs(1, 1);
    LocalDateTime d;
    // d is used only once the parse has succeeded; a text that does not parse ends the command
    // before the device clock is touched.
    if (!LocalDateTime::parseIso(c.word(0, "date"), d))
      c.fail("not a date and time YYYY-MM-DDTHH:MM:SS: \"" + c.word(0, "date") + "\"");
    c.app().device().setLocalDateTime(d);
    c.harness().frame();
  });
  h.addCommand("pref", [](Command& c) {
    PreferenceStore& prefs = c.app().prefs();
    // choice() gives the position in the list, so 1 is `del` and 0 is `set`. The argument count is
    // checked inside each branch because it differs: two for `del`, four for an int or a float,
    // and open-ended for a text.
    if (c.choice(0, "pref action", {"set", "del"}) == 1) {
      c.expectArgs(2, 2);
      prefs.deleteKey(c.word(1, "key"));
    } else {
      size_t type = c.choice(1, "value type", {"int", "float", "text"});
      const std::string& key = c.word(2, "key");
      if (type == 0) {
        c.expectArgs(4, 4);
        long long v = c.integer(3, "value");
        // Checked before the narrowing cast, which would otherwise store a different number:
        // 2147483647 is kept and 2147483648 is refused.
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
          c.fail("value does not fit a 32-bit integer: " + c.word(3, "value"));
        prefs.setInt(key, static_cast<int32_t>(v));
      } else if (type == 1) {
        c.expectArgs(4, 4);
        double v = c.number(3, "value");
        // The magnitude is compared, so one test covers both signs. 1e39 is refused, as the
        // largest float is about 3.4e38, and converting a double beyond that range is undefined.
        if (std::fabs(v) > std::numeric_limits<float>::max()) c.fail("value does not fit a float: " + c.word(3, "value"));
        prefs.setFloat(key, static_cast<float>(v));
      } else {
        // A text keeps its inner spaces; it may be empty.
        prefs.setString(key, c.rest(3));
      }
    }
    c.harness().frame();
  });
}

void inspectionCommands(Harness& h) {
  h.addCommand("screens", [](Command& c) {
    c.expectArgs(0, 0);
    JsonWriter j;
    j.beginObject().key("stack").beginArray();
    // The hook may be unset; the answer is then {"stack":[]} rather than an error.
    if (c.app().hooks.screenStack)
      for (const std::string& s : c.app().hooks.screenStack()) j.string(s);
    j.endArray().endObject();
    c.harness().print(j.str());
    c.harness().frame();
  });
  h.addCommand("prefs", [](Command& c) {
    c.expectArgs(0, 0);
    PreferenceStore& p = c.app().prefs();
    JsonWriter j;
    // The three objects are written even when they hold nothing, so a reader can rely on the keys
    // int, float and text being there.
    j.beginObject().key("int").beginObject();
    for (auto& [k, v] : p.ints()) j.key(k).integer(v);
    j.endObject().key("float").beginObject();
    for (auto& [k, v] : p.floats()) j.key(k).real(v);
    j.endObject().key("text").beginObject();
    for (auto& [k, v] : p.texts()) j.key(k).string(v);
    j.endObject().endObject();
    c.harness().print(j.str());
    c.harness().frame();
  });
  h.addCommand("node", [](Command& c) {
    c.expectArgs(1, 1);
    c.harness().print(nodeJson(c.app(), c.word(0, "path")));
    c.harness().frame();
  });
  h.addCommand("texts", [](Command& c) {
    c.expectArgs(0, 0);
    c.harness().print(textsJson(c.app()));
    c.harness().frame();
  });
  h.addCommand("log", [](Command& c) {
    c.expectArgs(0, 0);
    JsonWriter j;
    j.beginObject().key("log").beginArray();
    for (const std::string& l : Log::drain()) j.string(l);
    j.endArray().endObject();
    c.harness().print(j.str());
    c.harness().frame();
  });
  h.addCommand("urls", [](Command& c) {
    c.expectArgs(0, 0);
    JsonWriter j;
    j.beginObject().key("urls").beginArray();
    for (const std::string& u : c.app().urls().take()) j.string(u);
    j.endArray().endObject();
    c.harness().print(j.str());
    c.harness().frame();
  });
  h.addCommand("stats", [](Command& c) {
    c.expectArgs(0, 0);
    const ScreenRenderer& r = c.app().renderer();
    const Framebuffer& fb = r.framebuffer();
    // The size is in bytes, four for each pixel: 1080 x 1920 pixels give 8294400. takeJson()
    // clears the counts before the frame below runs, so that frame belongs to the next answer.
    c.harness().print(c.harness().frameStats().takeJson(fb.pixels.size() * sizeof(uint32_t)));
    c.harness().frame();
  });
  h.addCommand("screenshot", [](Command& c) {
    // The file name is the rest of the line, so it may hold spaces.
    std::string file = c.rest(0);
    if (file.empty()) c.fail("missing file name");
    // No frame runs before the write, so a script that wants a later state must run `frames` or
    // `wait` first.
    if (!c.app().writeScreenshot(file)) c.fail("could not write " + file);
  });
  h.addCommand("quit", [](Command& c) {
    c.expectArgs(0, 0);
    c.harness().quit();
  });
}

}  // namespace

// This only registers handlers. They capture nothing and reach the harness and the app through the
// Command they are given, so state that must last between commands has to live there.
void addBuiltinCommands(Harness& h) {
  timeCommands(h);
  inputCommands(h);
  environmentCommands(h);
  inspectionCommands(h);
}

}  // namespace nf
