/*
 * Checks a builder that chains typed members into one line of JSON and can append that line to a
 * file in the data folder. Members are written in call order, text is escaped so that it cannot
 * break the line, and a failed append returns false.
 */
#include "engine/JsonRecord.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Files.h"
#include "engine/Paths.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

TEST(JsonRecord, MembersInOrderOnOneLine) {
  const std::string line = engine::JsonRecord()
                               .Text("event", "\tAds_Video_Offered")
                               .Object("params", {{"b", "1"}, {"a", "quote \" and\nline"}, {"b", "again"}})
                               .Texts("tags", {"Error", "ErrorCount_0"})
                               .Number("n", 2.5)
                               .Bool("ok", true)
                               .Dump();
  // The repeated "b" stays twice: the builder writes pairs as given and merges nothing.
  EXPECT_EQ(line, R"({"event":"\tAds_Video_Offered","params":{"b":"1","a":"quote \" and\nline"},)"
                  R"("tags":["Error","ErrorCount_0"],"n":2.5,"ok":true})");
}

TEST(JsonRecord, TextThatIsNotUtf8IsStillWritten) {
  const std::string line = engine::JsonRecord().Text("message", std::string("bad \xff\xfe byte")).Dump();
  // Each of the two bad bytes becomes its own replacement character, U+FFFD, which is EF BF BD in
  // UTF-8.
  EXPECT_EQ(line, "{\"message\":\"bad \xEF\xBF\xBD\xEF\xBF\xBD byte\"}");
}

TEST(JsonRecord, AppendsLinesToTheDataFolder) {
  const auto dir = std::filesystem::path(test::TestDataFolder()) / "jsonrecord";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::Paths::SetDataFolder(dir.string());
  EXPECT_TRUE(engine::JsonRecord().Text("a", "1").AppendToDataFile("x.jsonl"));
  EXPECT_TRUE(engine::JsonRecord().Text("a", "2").AppendToDataFile("x.jsonl"));
  EXPECT_EQ(engine::Files::Read((dir / "x.jsonl").string()).value_or(""), "{\"a\":\"1\"}\n{\"a\":\"2\"}\n");
  test::LogCapture log;
  // Appending creates the file but not its folder, so both calls fail.
  EXPECT_FALSE(engine::JsonRecord().Text("a", "3").AppendToDataFile("missing/x.jsonl"));
  EXPECT_FALSE(engine::JsonRecord().Text("a", "4").AppendToDataFile("missing/x.jsonl"));
  EXPECT_EQ(log.lines.size(), 1u);  // said once per file
  // The data folder is process-wide, so it is put back for later tests.
  engine::Paths::SetDataFolder(test::TestDataFolder());
}

}  // namespace
}  // namespace castra
