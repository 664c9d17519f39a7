#include <gtest/gtest.h>

#include "engine/data/DataFile.h"
#include "engine/data/Json.h"
#include "support/TestWorld.h"

using engine::DataFile;
using engine::JsonValue;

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

TEST(Json, MalformedTextGivesNoValueAndSaysWhere) {
  for (const char* bad : {"", "{", "{\"a\": }", "[1, 2", "{\"a\": 1} trailing", "nul"}) {
    std::string error;
    EXPECT_FALSE(JsonValue::Parse(bad, &error)) << bad;
    EXPECT_NE(error.find("byte"), std::string::npos) << bad;
  }
  std::string deep(1000, '[');
  EXPECT_FALSE(JsonValue::Parse(deep + std::string(1000, ']')));
}

TEST(Json, IntegerReadsRefuseFractionsAndOverflow) {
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
  EXPECT_EQ(f.Enum("kind", {"None", "Spear"}, 0), 1);
  EXPECT_EQ(f.Enum("nested/xs", {"None", "Spear"}, 0), 0);
  EXPECT_EQ(f.Floats("nested/xs", {0, 0}), (std::vector<float>{1, 2}));
  EXPECT_EQ(f.Float("nested/xs/1", 0), 2.0f);
  EXPECT_EQ(f.Float("absent", 9, false), 9.0f);
  size_t before = log.Errors();
  EXPECT_EQ(f.Float("absent", 9), 9.0f);
  EXPECT_EQ(log.Errors(), before + 1);
  EXPECT_TRUE(log.Contains("data/Soldiers/Test.json /absent: missing"));
  EXPECT_EQ(f.problems(), 4);
}

TEST(DataFile, MissingOrMalformedFileIsNotOkAndLogsOnce) {
  castra::test::LogCapture log;
  DataFile missing = DataFile::Load("NoSuchFolder/NoSuchFile");
  EXPECT_FALSE(missing.ok());
  EXPECT_TRUE(log.Contains("NoSuchFolder/NoSuchFile"));
  size_t before = log.Errors();
  EXPECT_EQ(missing.Float("x", 2), 2.0f);  // reads on a failed file stay quiet
  EXPECT_EQ(log.Errors(), before);
  DataFile bad = DataFile::FromText("[1, 2]", "data/x.json");
  EXPECT_FALSE(bad.ok());
  EXPECT_TRUE(log.Contains("data/x.json: expected an object"));
}
