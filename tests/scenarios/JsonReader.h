// A small JSON reader for the harness's answers, so the scenarios can look at what an inspection
// command printed without any other library. Strict enough to catch a malformed line.
#pragma once
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ninefold::scenario {

class Json {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool boolean() const { return type_ == Type::Bool && b_; }
  double number() const { return n_; }
  int integer() const { return static_cast<int>(n_); }
  const std::string& text() const { return s_; }
  size_t size() const { return type_ == Type::Object ? members_.size() : items_.size(); }
  const std::vector<Json>& items() const { return items_; }
  const std::vector<std::pair<std::string, Json>>& members() const { return members_; }
  bool has(std::string_view key) const {
    for (const auto& [k, v] : members_)
      if (k == key) return true;
    return false;
  }
  // A missing member or item reads as null, so chains such as j["a"]["b"] never throw.
  const Json& operator[](std::string_view key) const {
    for (const auto& [k, v] : members_)
      if (k == key) return v;
    return nullValue();
  }
  const Json& operator[](size_t i) const { return i < items_.size() ? items_[i] : nullValue(); }

  static Json parse(std::string_view text) {
    size_t i = 0;
    Json v = parseValue(text, i);
    skipSpace(text, i);
    if (i != text.size()) fail(text, i, "text after the value");
    return v;
  }

 private:
  static const Json& nullValue() {
    static const Json n;
    return n;
  }
  [[noreturn]] static void fail(std::string_view text, size_t i, const char* why) {
    throw std::runtime_error(std::string("bad JSON (") + why + ") at " + std::to_string(i) + ": " + std::string(text));
  }
  static void skipSpace(std::string_view t, size_t& i) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
  }
  static void expect(std::string_view t, size_t& i, std::string_view word) {
    if (t.substr(i, word.size()) != word) fail(t, i, "unexpected word");
    i += word.size();
  }
  static void appendUtf8(std::string& out, unsigned cp) {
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
  static unsigned hex4(std::string_view t, size_t& i) {
    if (i + 4 > t.size()) fail(t, i, "short escape");
    unsigned v = 0;
    for (int k = 0; k < 4; ++k) {
      char c = t[i++];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
      else fail(t, i, "bad escape");
    }
    return v;
  }
  static std::string parseString(std::string_view t, size_t& i) {
    if (i >= t.size() || t[i] != '"') fail(t, i, "string expected");
    ++i;
    std::string out;
    while (true) {
      if (i >= t.size()) fail(t, i, "open string");
      char c = t[i++];
      if (c == '"') return out;
      if (static_cast<unsigned char>(c) < 0x20) fail(t, i, "control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i >= t.size()) fail(t, i, "open escape");
      char e = t[i++];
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
          unsigned cp = hex4(t, i);
          if (cp >= 0xD800 && cp < 0xDC00 && t.substr(i, 2) == "\\u") {
            i += 2;
            unsigned lo = hex4(t, i);
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          }
          appendUtf8(out, cp);
          break;
        }
        default: fail(t, i, "bad escape");
      }
    }
  }
  static Json parseValue(std::string_view t, size_t& i) {
    skipSpace(t, i);
    if (i >= t.size()) fail(t, i, "value expected");
    Json v;
    char c = t[i];
    if (c == 'n') {
      expect(t, i, "null");
    } else if (c == 't') {
      expect(t, i, "true");
      v.type_ = Type::Bool, v.b_ = true;
    } else if (c == 'f') {
      expect(t, i, "false");
      v.type_ = Type::Bool;
    } else if (c == '"') {
      v.type_ = Type::String;
      v.s_ = parseString(t, i);
    } else if (c == '[') {
      v.type_ = Type::Array;
      ++i;
      skipSpace(t, i);
      if (i < t.size() && t[i] == ']') {
        ++i;
        return v;
      }
      while (true) {
        v.items_.push_back(parseValue(t, i));
        skipSpace(t, i);
        if (i < t.size() && t[i] == ',') {
          ++i;
        } else if (i < t.size() && t[i] == ']') {
          ++i;
          return v;
        } else {
          fail(t, i, "',' or ']' expected");
        }
      }
    } else if (c == '{') {
      v.type_ = Type::Object;
      ++i;
      skipSpace(t, i);
      if (i < t.size() && t[i] == '}') {
        ++i;
        return v;
      }
      while (true) {
        skipSpace(t, i);
        std::string key = parseString(t, i);
        skipSpace(t, i);
        if (i >= t.size() || t[i] != ':') fail(t, i, "':' expected");
        ++i;
        v.members_.emplace_back(std::move(key), parseValue(t, i));
        skipSpace(t, i);
        if (i < t.size() && t[i] == ',') {
          ++i;
        } else if (i < t.size() && t[i] == '}') {
          ++i;
          return v;
        } else {
          fail(t, i, "',' or '}' expected");
        }
      }
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::string num;
      while (i < t.size() && (std::string_view("+-.eE0123456789").find(t[i]) != std::string_view::npos)) num += t[i++];
      char* end = nullptr;
      v.type_ = Type::Number;
      v.n_ = std::strtod(num.c_str(), &end);
      if (end != num.c_str() + num.size()) fail(t, i, "bad number");
    } else {
      fail(t, i, "value expected");
    }
    return v;
  }

  Type type_ = Type::Null;
  bool b_ = false;
  double n_ = 0;
  std::string s_;
  std::vector<Json> items_;
  std::vector<std::pair<std::string, Json>> members_;
};

}  // namespace ninefold::scenario
