// JSON for everything the app reads and writes as JSON: the harness answers, the analytics
// lines, the remote configuration document, session recordings and the tests that read them.
// One writer with one escaping rule and one strict parser with limits, so every producer and
// reader agrees on what a string holds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nf {

// The text as a quoted JSON string that is always one valid line of ASCII-safe JSON:
// quotes and backslashes escaped, control characters and DEL as \b \f \n \r \t or \u00XX,
// U+2028 and U+2029 as \u2028 and \u2029 (line ends to some readers), every byte that is not
// part of valid UTF-8 as \ufffd (overlong forms, surrogates and values above U+10FFFF count
// as invalid). All other valid UTF-8 passes through unchanged.
std::string jsonString(std::string_view text);
// The shortest text that reads back as the same value; whole numbers without an exponent;
// null for NaN and infinities.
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

struct JsonMember;

struct JsonValue {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  std::string text;  // a string's decoded text, or a number's literal as written
  std::vector<JsonValue> items;
  // In document order. (A vector of std::pair with this still incomplete type is refused by
  // clang with libstdc++; a vector of a declared struct is allowed.)
  std::vector<JsonMember> members;
  size_t begin = 0, end = 0;  // where the value stands in the document

  bool isInteger() const;  // a number written without fraction or exponent
  // The integer, saturated to the 64-bit range; 0 for anything that is not an integer.
  int64_t toInt64() const;
  // The number's value (fractions and exponents included); 0 for anything that is not a number.
  double toDouble() const;
  // The first member of that name, or nullptr (also when this is not an object).
  const JsonValue* find(std::string_view name) const;
};

// One member of an object, named as the std::pair it stands in for.
struct JsonMember {
  std::string first;   // the name
  JsonValue second;    // the value
};

struct JsonLimits {
  size_t maxBytes = 1 << 20;
  int maxDepth = 64;
};

// Parses a whole document (surrounding white space allowed) strictly: no control characters or
// invalid UTF-8 inside strings, no lone surrogates, no trailing text. A document that breaks the
// grammar or a limit is rejected whole: `error` says where and why, and `out` is left as it was.
bool parseJson(std::string_view text, JsonValue& out, std::string& error, const JsonLimits& limits = {});

}  // namespace nf
