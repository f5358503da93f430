/*
 * Checks how JsonReader parses text, reports trouble, shortens values for messages and reads
 * numbers into C++ types. Parse returns a value, an error and warnings together: a failed parse
 * leaves the value null, while duplicate keys only warn. Excerpt and the Read functions then work
 * on json values, and the Read functions report a refusal as text, with an empty string for
 * success. Much of the input is deliberately huge or deep, because messages and stack use must
 * stay bounded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <string>

#include "platform/engine/JsonReader.h"

namespace {

using engine::JsonReader;
using nlohmann::json;
using ::testing::HasSubstr;

// With curly brackets the result is not valid JSON, since an object needs keys. That suits the
// depth tests, where the nesting must be refused before the grammar is looked at.
std::string Nested(std::size_t depth, char open = '[', char close = ']') {
  return std::string(depth, open) + std::string(depth, close);
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(JsonReaderTest, ErrorsNameLineAndColumn) {
  struct Case {
    std::string text;
    std::string position;
    std::string reason;
  };
  const Case cases[] = {
      {"{broken", "line 1, column 2: ", "invalid literal"},
      {"{\n  \"a\": 1,\n  \"b\" 2\n}", "line 3, column 7: ", "expected ':'"},
      {"", "line 1, column 1: ", "unexpected end of input"},
      {"[1, 2", "line 1, column 6: ", "unexpected end of input"},
      {"[1e400]", "line 1, column 2: ", "number overflow"},
      {"{} {}", "line 1, column 4: ", "expected end of input"},
      // The library quotes what it read; a long token is cut.
      {"[\"" + std::string(5000, 'x'), "line 1, column 5003: ", "missing closing quote; last read: '\"xxx"},
      {"[1" + std::string(5000, '0') + "]", "line 1, column 2: ", "number overflow parsing '1000"},
      {Nested(JsonReader::kMaxDepth + 1), "line 1, column 257: ", "nesting deeper than 256 levels"},
      {"{\"a\":\n" + Nested(300, '{', '}'), "line 2, column 256: ", "nesting deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    const engine::JsonReadResult r = JsonReader::Parse(c.text);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.value.is_null());
    EXPECT_TRUE(r.error.starts_with(c.position)) << r.error;
    EXPECT_THAT(r.error, HasSubstr(c.reason));
    // Holds for the 5000-character tokens too, so an error can go into a log line whatever the
    // input was.
    EXPECT_LT(r.error.size(), 200u) << r.error;
  }
}

TEST(JsonReaderTest, NestingUpToTheCapIsReadAndDeepInputNeverRecurses) {
  const engine::JsonReadResult atCap = JsonReader::Parse(Nested(JsonReader::kMaxDepth));
  ASSERT_TRUE(atCap.ok()) << atCap.error;
  const json* inner = &atCap.value;
  // Takes 255 steps inward from the outermost array, which ends at the 256th and empty one.
  for (int i = 1; i < JsonReader::kMaxDepth; ++i) inner = &(*inner)[0];
  EXPECT_EQ(*inner, json::array());

  // Brackets inside strings do not count; escaped quotes do not end the string.
  const std::string quoted = "[\"" + Nested(1000) + "\\\"" + Nested(1000) + "\"]";
  EXPECT_TRUE(JsonReader::Parse(quoted).ok());

  // The crash input: 200 KB of brackets, refused before any value is built, and far deeper.
  for (const std::size_t depth : {100'000u, 5'000'000u}) {
    // Inserts a key after the first bracket, so the text starts like a real object before the bare
    // brackets follow.
    const engine::JsonReadResult r = JsonReader::Parse(Nested(depth, '{', '}').replace(1, 0, "\"k\":"));
    EXPECT_THAT(r.error, HasSubstr("nesting deeper than 256 levels"));
  }
}

TEST(JsonReaderTest, DuplicateKeysKeepTheLastAndWarnWithThePointer) {
  // Covers a replaced array, a replaced number and a repeat at the top level, with keys that
  // contain the characters a JSON Pointer must escape: "/" is written ~1 and "~" is written ~0.
  const engine::JsonReadResult r = JsonReader::Parse(
      R"({"a": 1, "list": [{}, {"x/y": {"k": [1, [2]], "k": 3}}], "a": {"deep": [1]}, "s~": {"v": 1, "v": 2}})");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.value["a"], json::parse(R"({"deep": [1]})"));
  EXPECT_EQ(r.value["list"][1]["x/y"]["k"], 3);
  EXPECT_EQ(r.value["s~"]["v"], 2);
  ASSERT_EQ(r.warnings.size(), 3u);
  // Warnings come in the order in which the repeats are met. The second "a" stands after the list,
  // so the nested "k" is reported first.
  EXPECT_EQ(r.warnings[0].ToString(), "duplicate key \"k\", the last one is kept at /list/1/x~1y/k");
  EXPECT_EQ(r.warnings[1].pointer, "/a");
  EXPECT_EQ(r.warnings[2].pointer, "/s~0/v");
  // The same name in different objects is not a duplicate; keys are compared within one object
  // only.
  EXPECT_TRUE(JsonReader::Parse(R"({"a": {"b": 1}, "b": {"a": 2}})").warnings.empty());
}

TEST(JsonReaderTest, ExcerptsAreShortAndBuiltWithoutRecursion) {
  // A deep document built by hand, past the parser's cap: the excerpt must not walk it whole.
  json deep = json::array();
  // Moving the document into its new wrapper avoids copying the whole nest on each of the 200,000
  // rounds.
  for (int i = 0; i < 200'000; ++i) deep = json::array({std::move(deep)});
  const std::string deepExcerpt = JsonReader::Excerpt(deep);
  EXPECT_EQ(deepExcerpt.size(), JsonReader::kExcerptChars);
  EXPECT_TRUE(deepExcerpt.ends_with("[[..."));

  struct Case {
    json value;
    std::string excerpt;
  };
  // Object keys come out sorted, because the library's default object is an ordered map. A cut
  // text keeps 77 bytes before the dots: a quote and 76 letters, or a quote, "xx" and 24
  // characters of three bytes, which is 75, as a 25th would not fit.
  const Case cases[] = {
      {json::parse(R"({"b": [1, 2.5, null], "a": "x\"y"})"), R"({"a":"x\"y","b":[1,2.5,null]})"},
      {json::array(), "[]"},
      {json::object(), "{}"},
      {json(1e39), "1e+39"},
      {json(std::string(500, 'x')), "\"" + std::string(76, 'x') + "..."},
      // A cut multi-byte character is dropped whole.
      {json("xx" + Repeat("猎", 40)), "\"xx" + Repeat("猎", 24) + "..."},
  };
  for (const Case& c : cases) {
    const std::string e = JsonReader::Excerpt(c.value);
    EXPECT_LE(e.size(), JsonReader::kExcerptChars);
    EXPECT_EQ(e, c.excerpt);
  }
  json wide = json::array();
  for (int i = 0; i < 100'000; ++i) wide.push_back(i);
  EXPECT_EQ(JsonReader::Excerpt(wide).size(), JsonReader::kExcerptChars);
}

TEST(JsonReaderTest, NumbersOnlyIntoTypesThatHoldThem) {
  struct Case {
    const char* text;
    bool asFloat, asDouble, asInt32, asUint8;
  };
  // Integers must be written as integers, so 3.0 is refused. A float may lose precision or shrink
  // to zero, as 1e-50 does, but must not overflow: 3.4028235e38 rounds to FLT_MAX, while
  // 3.40282357e38 lies past the rounding limit.
  const Case cases[] = {
      {"0.5", true, true, false, false},
      {"-3", true, true, true, false},
      {"255", true, true, true, true},
      {"256", true, true, true, false},
      {"3.0", true, true, false, false},
      {"1e39", false, true, false, false},
      {"-1e39", false, true, false, false},
      {"1e300", false, true, false, false},
      {"3.4028235e38", true, true, false, false},  // the shortest text of FLT_MAX
      {"3.40282357e38", false, true, false, false},
      {"1e-50", true, true, false, false},
      {"2147483647", true, true, true, false},
      {"2147483648", true, true, false, false},
      {"-2147483649", true, true, false, false},
      {"18446744073709551615", true, true, false, false},
      {"\"5\"", false, false, false, false},
      {"true", false, false, false, false},
      {"null", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const json v = JsonReader::Parse(c.text).value;
    // The starting values are markers that a refused read must leave in place.
    float f = -7;
    double d = -7;
    std::int32_t i = -7;
    std::uint8_t u = 7;
    const std::string ef = JsonReader::ReadFloat(v, "speed", f);
    EXPECT_EQ(ef.empty(), c.asFloat) << ef;
    EXPECT_EQ(JsonReader::ReadDouble(v, "speed", d).empty(), c.asDouble);
    const std::string ei = JsonReader::ReadInt(v, "count", i);
    EXPECT_EQ(ei.empty(), c.asInt32) << ei;
    EXPECT_EQ(JsonReader::ReadInt(v, "alpha", u).empty(), c.asUint8);
    // A refusal names the field and leaves the value alone.
    if (!c.asFloat) {
      EXPECT_TRUE(ef.starts_with("speed: ")) << ef;
      EXPECT_EQ(f, -7);
    }
    if (!c.asInt32) {
      EXPECT_TRUE(ei.starts_with("count: ")) << ei;
      EXPECT_EQ(i, -7);
    }
  }
  float f = 0;
  EXPECT_EQ(JsonReader::ReadFloat(JsonReader::Parse("3.4028235e38").value, "f", f), "");
  // The text is slightly above FLT_MAX as a double, yet the stored result is exactly FLT_MAX and
  // not infinity.
  EXPECT_EQ(f, FLT_MAX);
  EXPECT_EQ(JsonReader::ReadFloat(JsonReader::Parse("1e39").value, "speed", f), "speed: 1e+39 does not fit a float");
  std::int32_t i = 0;
  EXPECT_EQ(JsonReader::ReadInt(JsonReader::Parse("2147483648").value, "count", i),
            "count: 2147483648 is out of range [-2147483648, 2147483647]");
}

}  // namespace
