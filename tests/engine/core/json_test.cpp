// The JSON module: one escaping rule for every writer (the harness prints any text the game
// shows, the analytics lines carry any text a caller passes), what the strict parser accepts
// and refuses, and numbers that read back as they were.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Json.h"

namespace nf {
namespace {

// These tests check the writing and reading halves of the JSON module, partly against each other.
// Escaped strings are compared with exact text and then parsed back, numbers and nested containers
// are compared as written, and the parser gets a table of good and bad documents. No state is
// shared between the tests.
TEST(JsonString, EscapesWhatJsonForbidsAndKeepsUtf8) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\b", "\"a\\\\b\""},
      {"l1\nl2\r\t", "\"l1\\nl2\\r\\t\""},
      {"\b\f", "\"\\b\\f\""},
      {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
      {std::string("nul\0x", 5), "\"nul\\u0000x\""},
      {"\x7f/", "\"\\u007f/\""},
      {"Fran\xc3\xa7" "ais \xe2\x82\xac \xf0\x9f\x98\x80 \xe4\xb8\xad", "\"Fran\xc3\xa7" "ais \xe2\x82\xac \xf0\x9f\x98\x80 \xe4\xb8\xad\""},
      {"line\xe2\x80\xa8para\xe2\x80\xa9", "\"line\\u2028para\\u2029\""},
      {"\xe2\x80\xa7\xe2\x80\xaa", "\"\xe2\x80\xa7\xe2\x80\xaa\""},
      {"bad\xff", "\"bad\\ufffd\""},
      {"cut\xe2\x82", "\"cut\\ufffd\\ufffd\""},
      {"overlong\xc0\xaf", "\"overlong\\ufffd\\ufffd\""},
      {"overlong3\xe0\x80\xaf", "\"overlong3\\ufffd\\ufffd\\ufffd\""},
      {"surrogate\xed\xa0\x80", "\"surrogate\\ufffd\\ufffd\\ufffd\""},
      {"too big\xf4\x90\x80\x80", "\"too big\\ufffd\\ufffd\\ufffd\\ufffd\""},
      {"lone tail\x80", "\"lone tail\\ufffd\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(jsonString(c.in), c.out) << c.in;
    // Whatever went in, the parser reads the output back: valid text as it was.
    JsonValue v;
    std::string error;
    ASSERT_TRUE(parseJson(c.out, v, error)) << c.out << ": " << error;
    EXPECT_EQ(v.type, JsonValue::Type::String);
    // A replaced byte cannot be recovered, so only output without a replacement is compared with
    // the input.
    if (c.out.find("ufffd") == std::string::npos) {
      EXPECT_EQ(v.text, c.in);
    }
  }
}

TEST(JsonNumber, ShortestTextThatReadsBack) {
  EXPECT_EQ(jsonNumber(490.0), "490");
  EXPECT_EQ(jsonNumber(-2.0), "-2");
  EXPECT_EQ(jsonNumber(1.5), "1.5");
  // Widened to double, 0.3f is 0.30000001192092896, so the short text shows that float precision
  // is respected.
  EXPECT_EQ(jsonNumber(0.3f), "0.3");
  EXPECT_EQ(jsonNumber(0.1), "0.1");
  EXPECT_EQ(jsonNumber(1.0 / 3.0), "0.3333333333333333");
  // JSON has no spelling for NaN or infinity.
  EXPECT_EQ(jsonNumber(std::nan("")), "null");
  EXPECT_EQ(jsonNumber(INFINITY), "null");
}

TEST(JsonWriter, SeparatesMembersAndElements) {
  JsonWriter j;
  j.beginObject().key("a").integer(1).key("list").beginArray().string("x").boolean(true).null();
  j.beginObject().endObject().beginArray().endArray().endArray().key("r").real(0.5).endObject();
  EXPECT_EQ(j.str(), R"({"a":1,"list":["x",true,null,{},[]],"r":0.5})");
}

TEST(JsonParse, AcceptsTheGrammarAndRefusesTheRestWhole) {
  // The last entry is balanced and well formed; its 70 levels of nesting alone get it refused.
  struct Case {
    std::string in;
    bool ok;
  } cases[] = {
      {R"( {"a":[1,-2.5e3,true,false,null,"\u00e9\ud83d\ude00"]} )", true},
      {"[]", true},
      {"\"\\/\"", true},
      {"{\"a\":1,}", false},
      {"[1 2]", false},
      {"01", false},
      {"1.", false},
      {"tru", false},
      {"\"open", false},
      {"\"tab\tinside\"", false},
      {"\"bad\xff\"", false},
      {R"("\ud800")", false},
      {R"("\udc00")", false},
      {R"("\x")", false},
      {"{} {}", false},
      {std::string(70, '[') + std::string(70, ']'), false},
  };
  for (const Case& c : cases) {
    JsonValue v;
    // A marker that shows whether a failed parse wrote to the result.
    v.text = "untouched";
    std::string error;
    EXPECT_EQ(parseJson(c.in, v, error), c.ok) << c.in;
    if (!c.ok) {
      EXPECT_EQ(v.text, "untouched") << "a refused document leaves the value as it was";
      EXPECT_NE(error.find("offset"), std::string::npos) << error;
    }
  }
  JsonValue v;
  std::string error;
  ASSERT_TRUE(parseJson(R"({"n":-12,"x":0.25,"s":"\u00e9\ud83d\ude00"})", v, error));
  EXPECT_EQ(v.find("n")->toInt64(), -12);
  EXPECT_EQ(v.find("x")->toDouble(), 0.25);
  EXPECT_EQ(v.find("s")->text, "\xc3\xa9\xf0\x9f\x98\x80");
  EXPECT_EQ(v.find("missing"), nullptr);
  // The text is three bytes long against a limit of two.
  EXPECT_FALSE(parseJson("[1]", v, error, JsonLimits{2, 64})) << "larger than the byte limit";
}

}  // namespace
}  // namespace nf
