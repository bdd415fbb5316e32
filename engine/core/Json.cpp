// JSON text: the string escaping with UTF-8 validation, shortest round-trip numbers, the writer,
// and a strict recursive-descent parser with size and depth limits.
#include "engine/core/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace nf {
namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not valid (overlong
// forms, surrogates and values above U+10FFFF count as invalid).
size_t utf8Length(std::string_view s, size_t i) {
  // Reads bytes as unsigned, so that the range tests below work where char is signed.
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  size_t n;
  uint32_t cp;
  if (c < 0x80) return 1;
  // C0 and C1 could start only overlong forms of ASCII, so two-byte sequences begin at C2.
  if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
  else return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // The lead byte alone does not rule these out: E0 80 80 decodes to 0, which is overlong, and ED
  // A0 80 to the surrogate D800.
  if (n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
  if (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
  return n;
}

// Splits the code point into groups of six bits behind a lead byte that tells the length: U+00E9
// becomes C3 A9. Nothing is checked here; hex4 and the surrogate tests in string() keep cp within
// U+10FFFF and out of the surrogate range.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Tries ever more digits until the text reads back as the same T. Comparing as T is what keeps
// floats short: 0.1f stops at "0.1", although its double value is 0.100000001490116...
template <class T>
std::string shortest(T v, int maxDigits) {
  // JSON has no notation for NaN or infinity.
  if (!std::isfinite(v)) return "null";
  char buf[40];
  // Whole numbers (pixels, counts) read best without an exponent.
  if (std::fabs(static_cast<double>(v)) < 1e15 && std::floor(v) == v) {
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
    return buf;
  }
  for (int p = 1; p <= maxDigits; ++p) {
    std::snprintf(buf, sizeof buf, "%.*g", p, static_cast<double>(v));
    if (static_cast<T>(std::strtod(buf, nullptr)) == v) break;
  }
  return buf;
}

// Each method starts at i_ and leaves it just past what it consumed. Failure travels up as false,
// while the reason and its offset wait in why_ and errorAt_ until document() reports them.
class Parser {
 public:
  Parser(std::string_view s, const JsonLimits& l) : s_(s), limits_(l) {}

  bool document(JsonValue& out, std::string& error) {
    skipSpace();
    if (!value(out, 0)) return report(error);
    skipSpace();
    if (i_ != s_.size()) {
      fail("unexpected text after the document");
      return report(error);
    }
    return true;
  }

 private:
  bool report(std::string& error) {
    error = "offset " + std::to_string(errorAt_) + ": " + why_;
    return false;
  }
  bool fail(const char* why) {
    // The first failure wins, so a caller that fails again while unwinding cannot replace the
    // innermost reason and offset.
    if (why_.empty()) {
      why_ = why;
      errorAt_ = i_;
    }
    return false;
  }
  void skipSpace() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  bool literal(std::string_view word) {
    // substr cuts the word short at the end of the text, so "tr" simply compares unequal.
    if (s_.substr(i_, word.size()) != word) return fail("unknown literal");
    i_ += word.size();
    return true;
  }

  bool value(JsonValue& v, int depth) {
    // The root has depth 0 and scalars count as well: with maxDepth 1, [1] passes but the 1 in
    // [[1]] is at depth 2 and fails. This bounds the recursion, and so the stack, whatever the
    // input.
    if (depth > limits_.maxDepth) return fail("nested too deeply");
    if (i_ >= s_.size()) return fail("unexpected end of the document");
    // begin and end are byte offsets into the parsed text, end exclusive; for a string they
    // include the quotes.
    v.begin = i_;
    bool ok = false;
    switch (s_[i_]) {
      case '{': ok = object(v, depth); break;
      case '[': ok = array(v, depth); break;
      case '"':
        v.type = JsonValue::Type::String;
        ok = string(v.text);
        break;
      case 't':
        v.type = JsonValue::Type::Bool, v.boolean = true;
        ok = literal("true");
        break;
      case 'f':
        v.type = JsonValue::Type::Bool, v.boolean = false;
        ok = literal("false");
        break;
      case 'n':
        v.type = JsonValue::Type::Null;
        ok = literal("null");
        break;
      default: ok = number(v); break;
    }
    v.end = i_;
    return ok;
  }

  bool object(JsonValue& v, int depth) {
    v.type = JsonValue::Type::Object;
    ++i_;
    skipSpace();
    // An empty object is accepted here, before the loop. After a comma the loop insists on another
    // name, so {"a":1,} is an error.
    if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
    for (;;) {
      skipSpace();
      if (i_ >= s_.size() || s_[i_] != '"') return fail("expected a member name");
      std::string name;
      if (!string(name)) return false;
      skipSpace();
      if (i_ >= s_.size() || s_[i_] != ':') return fail("expected ':' after a member name");
      ++i_;
      skipSpace();
      JsonValue member;
      if (!value(member, depth + 1)) return false;
      // Duplicate names are all kept, in document order; find() answers the first.
      v.members.push_back(JsonMember{std::move(name), std::move(member)});
      skipSpace();
      if (i_ < s_.size() && s_[i_] == ',') {
        ++i_;
        continue;
      }
      if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
      return fail("expected ',' or '}' in an object");
    }
  }

  bool array(JsonValue& v, int depth) {
    v.type = JsonValue::Type::Array;
    ++i_;
    skipSpace();
    if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
    for (;;) {
      skipSpace();
      JsonValue item;
      // After a trailing comma, as in [1,], value() meets the ']' and falls through to number(),
      // which rejects it.
      if (!value(item, depth + 1)) return false;
      v.items.push_back(std::move(item));
      skipSpace();
      if (i_ < s_.size() && s_[i_] == ',') {
        ++i_;
        continue;
      }
      if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
      return fail("expected ',' or ']' in an array");
    }
  }

  bool hex4(uint32_t& out) {
    if (i_ + 4 > s_.size()) return fail("short \\u escape");
    out = 0;
    for (int k = 0; k < 4; ++k) {
      char c = s_[i_++];
      out <<= 4;
      if (c >= '0' && c <= '9') out |= static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') out |= static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') out |= static_cast<uint32_t>(c - 'A' + 10);
      else return fail("bad hex digit in a \\u escape");
    }
    return true;
  }

  bool string(std::string& out) {
    ++i_;  // the opening quote
    for (;;) {
      if (i_ >= s_.size()) return fail("unterminated string");
      unsigned char c = static_cast<unsigned char>(s_[i_]);
      if (c == '"') return ++i_, true;
      // Strict JSON wants control characters escaped, so a raw line break ends the parse.
      if (c < 0x20) return fail("control character in a string");
      if (c == '\\') {
        if (++i_ >= s_.size()) return fail("unterminated escape");
        char e = s_[i_++];
        switch (e) {
          case '"': out += '"'; break;
          case '\\': out += '\\'; break;
          case '/': out += '/'; break;
          case 'b': out += '\b'; break;
          case 'f': out += '\f'; break;
          case 'n': out += '\n'; break;
          case 'r': out += '\r'; break;
          case 't': out += '\t'; break;
          case 'u': {
            uint32_t cp = 0;
            if (!hex4(cp)) return false;
            // A low half is valid only straight after a high one, and that branch consumes it
            // itself.
            if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("lone low surrogate");
            if (cp >= 0xD800 && cp <= 0xDBFF) {
              uint32_t lo = 0;
              if (s_.substr(i_, 2) != "\\u") return fail("lone high surrogate");
              i_ += 2;
              if (!hex4(lo)) return false;
              if (lo < 0xDC00 || lo > 0xDFFF) return fail("bad surrogate pair");
              cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
            }
            appendUtf8(out, cp);
            break;
          }
          // Steps back so that the reported offset is that of the unknown letter.
          default: --i_; return fail("unknown escape");
        }
        continue;
      }
      // Plain characters come this way too, with length 1; longer sequences are copied whole once
      // validated.
      size_t n = utf8Length(s_, i_);
      if (n == 0) return fail("invalid UTF-8 in a string");
      out.append(s_.substr(i_, n));
      i_ += n;
    }
  }

  bool digits() {
    size_t start = i_;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
    return i_ > start;
  }

  // Checks the grammar and keeps the spelling without converting it, so that toInt64() can read
  // large integers exactly instead of through a double.
  bool number(JsonValue& v) {
    v.type = JsonValue::Type::Number;
    size_t start = i_;
    if (i_ < s_.size() && s_[i_] == '-') ++i_;
    if (i_ >= s_.size()) return fail("bad number");
    // A leading zero stands alone: for "01" the number ends after the 0, and the caller then fails
    // on the 1.
    if (s_[i_] == '0') {
      ++i_;
    } else if (s_[i_] >= '1' && s_[i_] <= '9') {
      digits();
    } else {
      // If i_ has not moved there was not even a minus sign, so the text is no number at all.
      return fail(i_ == start ? "unexpected character" : "bad number");
    }
    if (i_ < s_.size() && s_[i_] == '.') {
      ++i_;
      if (!digits()) return fail("bad fraction");
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      if (!digits()) return fail("bad exponent");
    }
    v.text = std::string(s_.substr(start, i_ - start));
    return true;
  }

  std::string_view s_;
  JsonLimits limits_;
  size_t i_ = 0;
  std::string why_;
  size_t errorAt_ = 0;
};

}  // namespace

// Gives valid JSON for any bytes: well-formed UTF-8 is copied, and what would break the syntax or
// the encoding is escaped.
std::string jsonString(std::string_view text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      size_t n = utf8Length(text, i);
      if (n == 0) {
        // Only one byte is skipped, so decoding picks up again at the next one, and a broken
        // sequence may yield several replacement characters.
        out += "\\ufffd";
        ++i;
      } else if (n == 3 && c == 0xE2 && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                 (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xA8) {
        // U+2028 and U+2029 (E2 80 A8 and E2 80 A9) are legal in JSON, but JavaScript before
        // ES2019 treats them as line ends inside string literals.
        out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
        i += n;
      } else {
        out.append(text.substr(i, n));
        i += n;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
  return out;
}

// 17 significant digits identify every double and 9 every float, so the search in shortest()
// always ends on a text that reads back exactly.
std::string jsonNumber(double v) { return shortest(v, 17); }
std::string jsonNumber(float v) { return shortest(v, 9); }

// Writes the comma owed before an item. first_ holds one flag per open container, true until its
// first item. A key takes the comma for its whole member and sets afterKey_, so the value that
// follows adds none; at the top level there is no flag and no comma.
void JsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
  }
}

JsonWriter& JsonWriter::beginObject() {
  beforeValue();
  out_ += '{';
  // Pushed after beforeValue(), which has to settle the comma of the enclosing container first.
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  out_ += '}';
  if (!first_.empty()) first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  beforeValue();
  out_ += '[';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  out_ += ']';
  if (!first_.empty()) first_.pop_back();
  return *this;
}

// Must be followed by exactly one value, since afterKey_ stays set until the next beforeValue().
JsonWriter& JsonWriter::key(std::string_view name) {
  beforeValue();
  out_ += jsonString(name);
  out_ += ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
  beforeValue();
  out_ += jsonString(text);
  return *this;
}

JsonWriter& JsonWriter::integer(int64_t v) {
  beforeValue();
  out_ += std::to_string(v);
  return *this;
}

JsonWriter& JsonWriter::real(double v) {
  beforeValue();
  out_ += jsonNumber(v);
  return *this;
}

JsonWriter& JsonWriter::real(float v) {
  beforeValue();
  out_ += jsonNumber(v);
  return *this;
}

JsonWriter& JsonWriter::boolean(bool v) {
  beforeValue();
  out_ += v ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::null() {
  beforeValue();
  out_ += "null";
  return *this;
}

// The text goes in unchecked, so it has to be one complete JSON value; the commas around it are
// still handled.
JsonWriter& JsonWriter::raw(std::string_view json) {
  beforeValue();
  out_.append(json);
  return *this;
}

// Goes by the spelling, not the value: 1e3 and 2.0 are not integers here.
bool JsonValue::isInteger() const {
  return type == Type::Number && text.find_first_of(".eE") == std::string::npos;
}

// Answers 0 for anything that is not an integer, and the nearest limit for one that does not fit.
int64_t JsonValue::toInt64() const {
  if (!isInteger()) return 0;
  bool negative = !text.empty() && text[0] == '-';
  // Accumulate towards the sign so that the most negative value fits, and stop at the limit.
  int64_t v = 0;
  for (size_t k = negative ? 1 : 0; k < text.size(); ++k) {
    int d = text[k] - '0';
    if (negative) {
      // Tests before multiplying, because signed overflow is undefined. With v at
      // -922337203685477580 a next digit of 8 gives exactly the minimum and passes; a 9 makes the
      // bound ...579, so the result stops at the limit.
      if (v < (std::numeric_limits<int64_t>::min() + d) / 10) return std::numeric_limits<int64_t>::min();
      v = v * 10 - d;
    } else {
      if (v > (std::numeric_limits<int64_t>::max() - d) / 10) return std::numeric_limits<int64_t>::max();
      v = v * 10 + d;
    }
  }
  return v;
}

double JsonValue::toDouble() const {
  return type == Type::Number ? std::strtod(text.c_str(), nullptr) : 0.0;
}

// A linear search. The pointer refers into members, so it is good only while this value stays
// alive and unchanged.
const JsonValue* JsonValue::find(std::string_view name) const {
  for (const auto& [k, v] : members)
    if (k == name) return &v;
  return nullptr;
}

bool parseJson(std::string_view text, JsonValue& out, std::string& error, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) {
    error = "document of " + std::to_string(text.size()) + " bytes is larger than the limit of " +
            std::to_string(limits.maxBytes);
    return false;
  }
  // Parses into a local value, so out keeps its old content when the document is rejected.
  JsonValue v;
  Parser p(text, limits);
  if (!p.document(v, error)) return false;
  out = std::move(v);
  return true;
}

}  // namespace nf
