// The debug log. Lines go to standard error (unless silenced) and into a capture buffer that
// the harness `log` command drains.
#pragma once
#include <string>
#include <vector>

namespace nf {

class Log {
 public:
  static void write(const std::string& line);
  static void warning(const std::string& line) { write("WARNING " + line); }
  static void error(const std::string& line) { write("ERROR " + line); }
  // Lines written since the last drain, oldest first.
  static std::vector<std::string> drain();
  static void setEcho(bool toStderr);
  static void setCapture(bool on);
};

}  // namespace nf
