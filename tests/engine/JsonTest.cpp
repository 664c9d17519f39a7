/*
 * Checks the JSON value type and the data file reader built over it. Parsing gives either a whole
 * value or none with an error text, while reads on a parsed value never fail: a wrong type, a
 * missing name or an index out of range gives null or the caller's fallback. The data file adds
 * slash-separated paths, and logs the file and field when it has to fall back. Several tests dump
 * a value and parse it again, so writer and reader must agree on order, numbers and nesting.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/data/DataFile.h"
#include "engine/data/Json.h"
#include "support/TestWorld.h"

using engine::DataFile;
using engine::JsonValue;

// The result is optional, so it is asserted before use; a failed parse would otherwise be
// dereferenced below.
TEST(Json, ParsesKeepsMemberOrderAndRoundTrips) {
  auto v = JsonValue::Parse(R"({"b": 1, "a": [true, null, 2.5, "x"], "c": {"d": -3}})");
  ASSERT_TRUE(v);
  ASSERT_EQ(v->members().size(), 3u);
  EXPECT_EQ(v->members()[0].first, "b");
  EXPECT_EQ(v->members()[1].first, "a");
  EXPECT_TRUE((*v)["b"].IsInteger());
  EXPECT_FALSE((*v)["a"][2].IsInteger());
  EXPECT_EQ((*v)["c"]["d"].AsInt(), -3);
  EXPECT_TRUE((*v)["a"][9].IsNull());  // out of range reads as null, never throws
  EXPECT_TRUE((*v)["missing"]["deeper"].IsNull());
  auto again = JsonValue::Parse(v->Dump());
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *v);
  EXPECT_EQ(v->Dump(), R"({"b":1,"a":[true,null,2.5,"x"],"c":{"d":-3}})");
}

// A large object is read in one pass; a repeated name still replaces the first member's value
// in its place, in a small object and past the size where names get an index.
TEST(Json, ALargeObjectReadsWholeAndRepeatedNamesReplaceInPlace) {
  std::string text = "{";
  for (int i = 0; i < 200000; ++i) text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // The repeated names come after all 200,000 members, so replacing them needs a lookup across the
  // whole object. They add no members: 200,000 plus "small" makes 200,001.
  text += "\"m3\":-3,\"m150000\":-150000,\"small\":{\"a\":1,\"b\":2,\"a\":3}}";
  const auto v = engine::JsonValue::Parse(text);
  ASSERT_TRUE(v);
  ASSERT_EQ(v->size(), 200001u);
  EXPECT_EQ(v->members()[3].first, "m3");
  EXPECT_EQ(v->members()[3].second.AsInt(), -3);
  EXPECT_EQ(v->members()[150000].second.AsInt(), -150000);
  EXPECT_EQ((*v)["m199999"].AsInt(), 199999);
  EXPECT_EQ(v->members().back().first, "small");
  const engine::JsonValue& small = (*v)["small"];
  // "a" is given as 1 and then 3: it keeps its first place, takes the last value, and the size
  // stays 2.
  ASSERT_EQ(small.size(), 2u);
  EXPECT_EQ(small.members()[0].first, "a");
  EXPECT_EQ(small["a"].AsInt(), 3);
  EXPECT_EQ(engine::JsonValue::Parse(v->Dump()), v);
}

TEST(Json, MalformedTextGivesNoValueAndSaysWhere) {
  // The rows cover empty text, unclosed brackets, a missing value, text after a complete value and
  // a cut-off literal. Each error must give a byte position.
  for (const char* bad : {"", "{", "{\"a\": }", "[1, 2", "{\"a\": 1} trailing", "nul"}) {
    std::string error;
    EXPECT_FALSE(JsonValue::Parse(bad, &error)) << bad;
    EXPECT_NE(error.find("byte"), std::string::npos) << bad;
  }
  std::string deep(1000, '[');
  EXPECT_FALSE(JsonValue::Parse(deep + std::string(1000, ']')));
}

// Nesting is counted while the text is read: a hostile file 50,000 deep is refused before
// any recursion or deep tree can exhaust the stack.
TEST(Json, NestingPastTheLimitIsRefusedWhileParsing) {
  // Depth counts repeats of the opening text, so a pair such as an array holding an object adds
  // two levels each time: 25,000 repeats nest 50,000 deep.
  auto nested = [](int depth, const std::string& open, const std::string& close, bool closed) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += "1";
    if (closed)
      for (int i = 0; i < depth; ++i) s += close;
    return s;
  };
  struct Row {
    const char* name;
    int depth;
    const char* open;
    const char* close;
    bool closed;
    bool accepted;
  };
  // The limit is inclusive and the same for arrays and objects: 256 levels are read, 257 are not.
  // The row that never closes must fail for its depth, not for its missing brackets, which shows
  // that the count runs while reading.
  const Row rows[] = {
      {"arrays at the limit", 256, "[", "]", true, true},
      {"objects at the limit", 256, "{\"a\":", "}", true, true},
      {"arrays one past", 257, "[", "]", true, false},
      {"arrays 50,000 deep", 50000, "[", "]", true, false},
      {"objects 50,000 deep", 50000, "{\"a\":", "}", true, false},
      {"mixed 50,000 deep", 25000, "[{\"a\":", "}]", true, false},
      {"never closed", 50000, "[", "]", false, false},
  };
  for (const Row& r : rows) {
    std::string error;
    auto v = JsonValue::Parse(nested(r.depth, r.open, r.close, r.closed), &error);
    EXPECT_EQ(v.has_value(), r.accepted) << r.name;
    if (!r.accepted) {
      EXPECT_NE(error.find("nested deeper than 256"), std::string::npos) << r.name << ": " << error;
    }
  }

  castra::test::LogCapture log;
  // The same refusal must reach the log through a data file, with the file's name in front, so
  // that a bad file can be found.
  DataFile f = DataFile::FromText("{\"x\":" + nested(50000, "[", "]", true) + "}", "data/Soldiers/Deep.json");
  EXPECT_FALSE(f.ok());
  EXPECT_TRUE(log.Contains("data/Soldiers/Deep.json: JSON nested deeper than 256"));
}

TEST(Json, IntegersNearTheEndsOfSixtyFourBitsAreWrittenAndReadExactly) {
  const int64_t max = std::numeric_limits<int64_t>::max();
  const int64_t min = std::numeric_limits<int64_t>::min();
  EXPECT_EQ(JsonValue(max).Dump(), "9223372036854775807");
  EXPECT_EQ(JsonValue(min).Dump(), "-9223372036854775808");
  EXPECT_EQ(JsonValue(max - 1).Dump(), "9223372036854775806");  // not rounded to a double
  // The third number is 2^53 + 1, the first whole number a double cannot hold, so it survives only
  // if integers are kept apart from doubles. The last is 2^64 - 1, beyond int64, and is kept as a
  // rounded double.
  auto v = JsonValue::Parse("[9223372036854775807, -9223372036854775808, 9007199254740993, 18446744073709551615]");
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)[0].AsInt64(), max);
  EXPECT_EQ((*v)[1].AsInt64(), min);
  EXPECT_EQ((*v)[2].AsInt64(), 9007199254740993);
  EXPECT_EQ((*v)[0].AsInt(-1), -1);  // out of an int's range
  EXPECT_FALSE((*v)[3].IsInteger());  // past int64: a plain number, never wrapped
  EXPECT_EQ((*v)[3].AsInt64(-1), -1);
  EXPECT_EQ(v->Dump(), "[9223372036854775807,-9223372036854775808,9007199254740993,1.8446744073709552e+19]");
  // Both convert to the same double, so equality has to compare them as integers.
  EXPECT_FALSE(JsonValue(max) == JsonValue(max - 1));
}

TEST(Json, IntegerReadsRefuseFractionsAndOverflow) {
  // 1e12 is whole but too large for an int, and "7" is text that is not converted; both give the
  // fallback. -2147483648 is the lowest int and is still accepted.
  auto v = JsonValue::Parse(R"([3, 3.5, 1e12, -2147483648, "7"])");
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)[0].AsInt(-1), 3);
  EXPECT_EQ((*v)[1].AsInt(-1), -1);
  EXPECT_EQ((*v)[2].AsInt(-1), -1);
  EXPECT_EQ((*v)[3].AsInt(-1), -2147483648);
  EXPECT_EQ((*v)[4].AsInt(-1), -1);
}

TEST(DataFile, BadFieldsNameFileAndFieldAndFallBack) {
  castra::test::LogCapture log;
  DataFile f = DataFile::FromText(R"({"moveSpeed": "fast", "n": 2.5, "kind": "Spear", "nested": {"xs": [1, 2]}})",
                                  "data/Soldiers/Test.json");
  ASSERT_TRUE(f.ok());
  EXPECT_EQ(f.Float("moveSpeed", 1.5f), 1.5f);
  EXPECT_TRUE(log.Contains("data/Soldiers/Test.json /moveSpeed: expected a number"));
  EXPECT_TRUE(log.Contains("using 1.5"));
  EXPECT_EQ(f.Int("n", 4), 4);
  // An enum is read as the position of its name in the list: "Spear" is at 1.
  EXPECT_EQ(f.Enum("kind", {"None", "Spear"}, 0), 1);
  EXPECT_EQ(f.Enum("nested/xs", {"None", "Spear"}, 0), 0);
  EXPECT_EQ(f.Floats("nested/xs", {0, 0}), (std::vector<float>{1, 2}));
  // A number in a path indexes an array, so this is the second element of xs.
  EXPECT_EQ(f.Float("nested/xs/1", 0), 2.0f);
  // With false as the last argument a missing field is allowed: the fallback comes back and no
  // problem is counted.
  EXPECT_EQ(f.Float("absent", 9, false), 9.0f);
  size_t before = log.Errors();
  EXPECT_EQ(f.Float("absent", 9), 9.0f);
  EXPECT_EQ(log.Errors(), before + 1);
  EXPECT_TRUE(log.Contains("data/Soldiers/Test.json /absent: missing"));
  // The four are the text in moveSpeed, the fraction in n, the array read as an enum and the
  // required read of absent.
  EXPECT_EQ(f.problems(), 4);
}

TEST(DataFile, MissingOrMalformedFileIsNotOkAndLogsOnce) {
  castra::test::LogCapture log;
  DataFile missing = DataFile::Load("NoSuchFolder/NoSuchFile");
  EXPECT_FALSE(missing.ok());
  EXPECT_TRUE(log.Contains("NoSuchFolder/NoSuchFile"));
  size_t before = log.Errors();
  // The failed load has already been logged; a line for every field read after it would bury that
  // message.
  EXPECT_EQ(missing.Float("x", 2), 2.0f);  // reads on a failed file stay quiet
  EXPECT_EQ(log.Errors(), before);
  // An array is valid JSON, but fields are looked up by name, so the top level has to be an
  // object.
  DataFile bad = DataFile::FromText("[1, 2]", "data/x.json");
  EXPECT_FALSE(bad.ok());
  EXPECT_TRUE(log.Contains("data/x.json: expected an object"));
}
