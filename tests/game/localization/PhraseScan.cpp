// A small lexer over C++ source: enough of strings, characters, raw strings and comments to tell
// code from text.
#include "PhraseScan.h"

#include <cctype>

namespace ninefold::testing {
namespace {

bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

void skipSpace(std::string_view s, size_t& i) {
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
}

// Reads one ordinary string literal starting at its opening quote; false when none is there.
bool readLiteral(std::string_view s, size_t& i, std::string& out) {
  if (s.substr(i, 3) == "u8\"") i += 2;
  if (i >= s.size() || s[i] != '"') return false;
  ++i;
  while (i < s.size() && s[i] != '"') {
    char c = s[i++];
    if (c != '\\' || i >= s.size()) {
      out += c;
      continue;
    }
    char e = s[i++];
    switch (e) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'u':
      case 'U': {
        const size_t n = e == 'u' ? 4 : 8;
        appendUtf8(out, unsigned(std::stoul(std::string(s.substr(i, n)), nullptr, 16)));
        i += n;
        break;
      }
      case 'x': {
        size_t j = i;
        while (j < s.size() && std::isxdigit(static_cast<unsigned char>(s[j]))) ++j;
        out += char(std::stoul(std::string(s.substr(i, j - i)), nullptr, 16));
        i = j;
        break;
      }
      default: out += e; break;  // \" \\ \'
    }
  }
  ++i;
  return true;
}

// Adjacent literals, joined; false when the argument does not start with one.
bool readLiterals(std::string_view s, size_t& i, std::string& out) {
  skipSpace(s, i);
  if (!readLiteral(s, i, out)) return false;
  for (;;) {
    size_t j = i;
    skipSpace(s, j);
    if (!readLiteral(s, j, out)) break;
    i = j;
  }
  // A literal followed by more (tr("a" + b)) is not one phrase.
  skipSpace(s, i);
  return i < s.size() && (s[i] == ')' || s[i] == ',');
}

// Moves past the first argument of a call (nested brackets and strings respected) to its comma.
bool skipArgument(std::string_view s, size_t& i) {
  int depth = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == '"') {
      std::string ignored;
      readLiteral(s, i, ignored);
      continue;
    }
    if (c == '\'') {
      i += s[i + 1] == '\\' ? 4 : 3;
      continue;
    }
    if (c == '(' || c == '{' || c == '[') ++depth;
    if (c == ')' || c == '}' || c == ']') {
      if (depth == 0) return false;
      --depth;
    }
    if (c == ',' && depth == 0) {
      ++i;
      return true;
    }
    ++i;
  }
  return false;
}

}  // namespace

std::string stripComments(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i < s.size() && s[i] != '\n') out += ' ', ++i;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      out += "  ";
      i += 2;
      while (i < s.size() && !(s[i] == '*' && i + 1 < s.size() && s[i + 1] == '/')) out += s[i] == '\n' ? '\n' : ' ', ++i;
      out += "  ";
      i += 2;
    } else if (c == 'R' && i + 1 < s.size() && s[i + 1] == '"' && (i == 0 || !identChar(s[i - 1]))) {
      // Raw string R"delim( ... )delim": copied as it stands, never taken for a comment.
      const size_t open = s.find('(', i);
      const std::string close = ")" + std::string(s.substr(i + 2, open - i - 2)) + "\"";
      const size_t end = s.find(close, open);
      const size_t stop = end == std::string_view::npos ? s.size() : end + close.size();
      out.append(s.substr(i, stop - i));
      i = stop;
    } else if (c == '"' || c == '\'') {
      out += c;
      ++i;
      while (i < s.size() && s[i] != c && s[i] != '\n') {
        if (s[i] == '\\' && i + 1 < s.size()) out += s[i++];
        out += s[i++];
      }
      if (i < s.size()) out += s[i++];
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

std::vector<FoundPhrase> scanPhrases(std::string_view src) {
  const std::string code = stripComments(src);
  const std::string_view s(code);
  std::vector<FoundPhrase> found;
  int line = 1;
  size_t counted = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') {  // skip over literals so that a "tr(" inside text is not a call
      std::string ignored;
      size_t j = i;
      readLiteral(s, j, ignored);
      i = j - 1;
      continue;
    }
    if (s[i] == '\'' && (i == 0 || !identChar(s[i - 1]))) {  // a character literal such as '"'
      size_t j = i + 1;
      while (j < s.size() && s[j] != '\'' && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
      i = j;
      continue;
    }
    if (!identChar(s[i]) || (i > 0 && identChar(s[i - 1]))) continue;
    size_t end = i;
    while (end < s.size() && identChar(s[end])) ++end;
    const std::string_view word = s.substr(i, end - i);
    const bool direct = word == "tr" || word == "trf" || word == "trKey";
    if (!direct && word != "localize") {
      i = end - 1;
      continue;
    }
    size_t j = end;
    skipSpace(s, j);
    if (j >= s.size() || s[j] != '(') {
      i = end - 1;
      continue;
    }
    ++j;
    const size_t at = j;
    if (!direct && !skipArgument(s, j)) {
      i = end - 1;
      continue;
    }
    std::string text;
    if (readLiterals(s, j, text)) {
      for (; counted < at; ++counted) line += s[counted] == '\n';
      found.push_back({text, line});
    }
    i = end - 1;
  }
  return found;
}

}  // namespace ninefold::testing
