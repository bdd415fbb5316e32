// A small JSON writer for the harness answers: one line per answer, strings escaped so that any
// text (control characters, quotes, backslashes, any UTF-8) comes out as valid JSON.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nf {

// The text as a quoted JSON string. Valid UTF-8 passes through unchanged; control characters
// are escaped; bytes that are not valid UTF-8 become U+FFFD, so the line always parses.
std::string jsonString(std::string_view text);
// The shortest text that reads back as the same value; null for NaN and infinities.
std::string jsonNumber(double v);
std::string jsonNumber(float v);

class JsonWriter {
 public:
  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  // The name of the next member of the open object.
  JsonWriter& key(std::string_view name);
  JsonWriter& string(std::string_view text);
  JsonWriter& integer(int64_t v);
  JsonWriter& real(double v);
  JsonWriter& real(float v);
  JsonWriter& boolean(bool v);
  JsonWriter& null();
  // A finished JSON value written as it is.
  JsonWriter& raw(std::string_view json);

  const std::string& str() const { return out_; }

 private:
  void beforeValue();
  std::string out_;
  std::vector<bool> first_;  // per open container: no member written yet
  bool afterKey_ = false;
};

}  // namespace nf
