// Strict reading of the harness's command line: counts and sizes whole and in range, seconds
// finite and in range, switches on or off, dates real.
#include "platform/headless/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace nf {
namespace {

// Reads the command line from left to right into a HeadlessOptions. Each option checks through
// need() that its values are present, converts them with a strict reader and moves the index past
// them; a word that is no option becomes the script. The first problem fills error and returns
// false. Options read before it are already stored by then, so the result is meaningful only when
// parsing returns true.
bool readInt(const std::string& s, long long min, long long max, long long& out) {
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // Accepts the number only when the whole string was used and it lies within both limits; out
  // stays untouched otherwise.
  if (end == s.c_str() || *end != '\0' || errno == ERANGE || v < min || v > max) return false;
  out = v;
  return true;
}

bool readOnOff(const std::string& s, std::optional<bool>& out) {
  if (s != "on" && s != "off") return false;
  out = s == "on";
  return true;
}

// Seconds as the harness commands take them: a finite number from 0 to `max`.
bool readSeconds(const std::string& s, double max, std::optional<double>& out) {
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (end == s.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v) || v < 0 || v > max) return false;
  out = v;
  return true;
}

}  // namespace

bool parseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& out, std::string& error) {
  auto need = [&](size_t i, size_t n, const std::string& opt) {
    // With "--size 800" as the only arguments, i is 0 and n is 2; 0 + 2 is not below 2, so the
    // option is refused before args[i + 2] is read.
    if (i + n < args.size()) return true;
    error = opt + " needs " + std::to_string(n) + (n == 1 ? " value" : " values");
    return false;
  };
  bool haveScript = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    long long v = 0;
    if (a == "--data") {
      if (!need(i, 1, a)) return false;
      out.dataDir = args[++i];
      // The comma expression sets the message and then returns false; the same form is used for
      // the errors below.
      if (out.dataDir.empty()) return error = "--data needs a folder", false;
    } else if (a == "--size") {
      if (!need(i, 2, a)) return false;
      long long w = 0, h = 0;
      if (!readInt(args[i + 1], 1, 16384, w) || !readInt(args[i + 2], 1, 16384, h))
        return error = "--size needs two whole numbers from 1 to 16384, got " + args[i + 1] + " " + args[i + 2], false;
      out.width = static_cast<int>(w), out.height = static_cast<int>(h);
      // Leaves the index on the second value; the loop's own increment then moves to the next
      // option.
      i += 2;
    } else if (a == "--dpi") {
      if (!need(i, 1, a)) return false;
      if (!readInt(args[i + 1], 1, 10000, v)) return error = "--dpi needs a whole number from 1 to 10000, got " + args[i + 1], false;
      out.dpi = static_cast<float>(v);
      ++i;
    } else if (a == "--seed") {
      if (!need(i, 1, a)) return false;
      errno = 0;
      char* end = nullptr;
      const std::string& s = args[i + 1];
      unsigned long long seed = std::strtoull(s.c_str(), &end, 10);
      // The minus sign is refused because strtoull would turn -1 into 18446744073709551615 without
      // an error.
      if (s.empty() || s[0] == '-' || *end != '\0' || errno == ERANGE)
        return error = "--seed needs a whole number, got " + s, false;
      out.seed = seed;
      ++i;
    } else if (a == "--groups") {
      out.groups = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later in the line still fails.
      out.help = true;
    } else if (a == "--replay") {
      if (!need(i, 1, a)) return false;
      out.replay = args[++i];
      if (out.replay.empty()) return error = "--replay needs a file", false;
    } else if (a == "--net" || a == "--ads-fill") {
      if (!need(i, 1, a)) return false;
      // Binds to the field the option names, so both switches share one reader and one message.
      std::optional<bool>& flag = a == "--net" ? out.launch.net : out.launch.adsFill;
      if (!readOnOff(args[i + 1], flag)) return error = a + " needs on or off, got " + args[i + 1], false;
      ++i;
    } else if (a == "--ads-latency") {
      if (!need(i, 1, a)) return false;
      if (!readSeconds(args[i + 1], 600, out.launch.adsLatency))
        return error = "--ads-latency needs seconds from 0 to 600, got " + args[i + 1], false;
      ++i;
    } else if (a == "--remote") {
      if (!need(i, 1, a)) return false;
      out.launch.remoteFile = args[++i];
      if (out.launch.remoteFile.empty()) return error = "--remote needs a file", false;
    } else if (a == "--date") {
      if (!need(i, 1, a)) return false;
      LocalDateTime d;
      if (!LocalDateTime::parseIso(args[i + 1], d))
        return error = "--date needs a date and time YYYY-MM-DDTHH:MM:SS, got " + args[i + 1], false;
      out.launch.date = d;
      ++i;
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      // A lone "-" is let through to the script branch, where it stands for standard input.
      return error = "unknown option " + a, false;
    } else {
      // A repeated option replaces its earlier value, but a second script is an error.
      if (haveScript) return error = "more than one script given: " + out.script + " and " + a, false;
      out.script = a;
      haveScript = true;
    }
  }
  return true;
}

}  // namespace nf
