// The JSON the stand-ins read and write: a strict parser with limits for documents that come
// from outside (the remote configuration), and the string and number writers of the analytics
// lines. A document that breaks the grammar or a limit is rejected whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nf {

struct JsonValue {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  std::string text;  // a string's decoded text, or a number's literal as written
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;  // in document order
  size_t begin = 0, end = 0;  // where the value stands in the document

  bool isInteger() const;  // a number written without fraction or exponent
  // The integer, saturated to the 64-bit range; 0 for anything that is not an integer.
  int64_t toInt64() const;
};

struct JsonLimits {
  size_t maxBytes = 1 << 20;
  int maxDepth = 64;
};

// Parses a whole document (surrounding white space allowed). On failure `error` says where and
// why, and `out` is left as it was.
bool parseJson(std::string_view text, JsonValue& out, std::string& error, const JsonLimits& limits = {});

// The text as a quoted JSON string; bytes that are not valid UTF-8 become U+FFFD.
std::string jsonQuote(std::string_view text);
// A double as JSON: the shortest of %.15g / %.17g that reads back the same; null when not finite.
std::string jsonDouble(double v);

}  // namespace nf
