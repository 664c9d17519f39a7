// The log: a line repeated in a row is written once, then its count when another line
// comes or when the repeats are flushed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

class LogTest : public ::testing::Test {
 protected:
  LogTest() {
    Log::SetEcho(false);
    hook_ = Log::AddHook([this](LogType t, const std::string& m, const std::string&) { lines.emplace_back(t, m); });
  }
  ~LogTest() override {
    Log::FlushRepeats();
    Log::RemoveHook(hook_);
    Log::SetEcho(true);
  }
  std::vector<std::pair<LogType, std::string>> lines;

 private:
  int hook_;
};

TEST_F(LogTest, ALineRepeatedInARowIsWrittenOnceThenCounted) {
  for (int i = 0; i < 2605; ++i) Log::Info("[VIDEO REWARD] Video is not loaded");
  ASSERT_EQ(lines.size(), 1u);
  Log::Warning("[VIDEO REWARD] Video is not loaded");  // another type is another line
  Log::Error("next");
  Log::Error("next");
  Log::Write(LogType::Error, "next", "at S");  // another stack is another line
  Log::Info("other");
  const std::vector<std::pair<LogType, std::string>> expected = {
      {LogType::Info, "[VIDEO REWARD] Video is not loaded"},
      {LogType::Info, "[VIDEO REWARD] Video is not loaded (repeated 2604 more times)"},
      {LogType::Warning, "[VIDEO REWARD] Video is not loaded"},
      {LogType::Error, "next"},
      {LogType::Info, "next (repeated 1 more time)"},
      {LogType::Error, "next"},
      {LogType::Info, "other"},
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(LogTest, AFlushWritesTheCountAndTheSameLineIsWrittenAgainAfterIt) {
  Log::Error("gone");
  Log::FlushRepeats();  // nothing repeated: nothing written
  Log::Error("gone");
  Log::Error("gone");
  Log::Error("gone");
  Log::FlushRepeats();
  Log::Error("gone");
  const std::vector<std::pair<LogType, std::string>> expected = {
      {LogType::Error, "gone"},
      {LogType::Error, "gone"},
      {LogType::Info, "gone (repeated 2 more times)"},
      {LogType::Error, "gone"},
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace engine
