// The JSON writer: string escaping (the harness prints any text the game shows) and numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/Json.h"

namespace nf {
namespace {

// Ill-formed UTF-8 turns into one U+FFFD for each rejected byte rather than one for the whole
// sequence: the surrogate ED A0 80 gives three and F4 90 80 80, above U+10FFFF, gives four. DEL
// and the slash pass through unescaped.
TEST(JsonString, EscapesWhatJsonForbidsAndKeepsUtf8) {
  struct Case {
    // Inputs are std::string because one holds a zero byte, which needs an explicit length to
    // survive construction. The French literal is split after \xa7 since the hex escape would
    // otherwise swallow the following "a".
    std::string in, out;
  } cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\b", "\"a\\\\b\""},
      {"l1\nl2\r\t", "\"l1\\nl2\\r\\t\""},
      {"\b\f", "\"\\b\\f\""},
      {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
      {std::string("nul\0x", 5), "\"nul\\u0000x\""},
      {"\x7f/", "\"\x7f/\""},
      {"Fran\xc3\xa7" "ais \xe2\x82\xac \xf0\x9f\x98\x80 \xe4\xb8\xad", "\"Fran\xc3\xa7" "ais \xe2\x82\xac \xf0\x9f\x98\x80 \xe4\xb8\xad\""},
      {"bad\xff", "\"bad\\ufffd\""},
      {"cut\xe2\x82", "\"cut\\ufffd\\ufffd\""},
      {"overlong\xc0\xaf", "\"overlong\\ufffd\\ufffd\""},
      {"surrogate\xed\xa0\x80", "\"surrogate\\ufffd\\ufffd\\ufffd\""},
      {"too big\xf4\x90\x80\x80", "\"too big\\ufffd\\ufffd\\ufffd\\ufffd\""},
  };
  for (const Case& c : cases) EXPECT_EQ(jsonString(c.in), c.out) << c.in;
}

TEST(JsonNumber, ShortestTextThatReadsBack) {
  EXPECT_EQ(jsonNumber(490.0), "490");
  EXPECT_EQ(jsonNumber(-2.0), "-2");
  EXPECT_EQ(jsonNumber(1.5), "1.5");
  // Widened to double, 0.3f is about 0.3000000119, so "0.3" comes out only when the value is
  // shortened at float precision.
  EXPECT_EQ(jsonNumber(0.3f), "0.3");
  EXPECT_EQ(jsonNumber(0.1), "0.1");
  EXPECT_EQ(jsonNumber(1.0 / 3.0), "0.3333333333333333");
  // JSON has no spelling for NaN or infinity, so both become null and the document stays
  // parseable.
  EXPECT_EQ(jsonNumber(std::nan("")), "null");
  EXPECT_EQ(jsonNumber(INFINITY), "null");
}

TEST(JsonWriter, SeparatesMembersAndElements) {
  JsonWriter j;
  // No comma may follow a key or an opening bracket, and closing an empty container must still
  // leave the outer array expecting a comma before its next element.
  j.beginObject().key("a").integer(1).key("list").beginArray().string("x").boolean(true).null();
  j.beginObject().endObject().beginArray().endArray().endArray().key("r").real(0.5).endObject();
  EXPECT_EQ(j.str(), R"({"a":1,"list":["x",true,null,{},[]],"r":0.5})");
}

}  // namespace
}  // namespace nf
