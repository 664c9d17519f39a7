/*
 * Drives the crash reporter through the engine log and checks what reaches a fake client. The
 * tests build the component with Make, write log lines, then read the reports, tags and user that
 * the fake recorded. The fake is handed over through the static clientForNextStart, so it has to
 * be in place before the component starts. A line counts as a repeat by its stack trace, or by its
 * message when it has no trace.
 */
#include "services/LanternEngineCrashReports.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "services/FakeCrashReportClient.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using engine::LogType;
using Tags = std::vector<std::string>;

class CrashReports : public test::TestWorld {
 protected:
  // The settings and clientForNextStart are static and outlive a test, so the constructor sets
  // them up and the destructor puts them back.
  CrashReports() {
    engine::Settings::Reload();
    engine::Settings::Set(LanternEngineCrashReports::kApiKeySetting, "abcdefghij0123456789Z");
    client = std::make_shared<FakeCrashReportClient>();
    LanternEngineCrashReports::clientForNextStart = client;
  }
  ~CrashReports() override {
    LanternEngineCrashReports::clientForNextStart = nullptr;
    engine::Settings::Reload();
  }
  LanternEngineCrashReports* Make(bool release) {
    // The application id decides whether the component reports at all, so it is set before the
    // component exists.
    engine::Device::Info().applicationId = release ? LanternEngineCrashReports::kDefaultReleaseId : "org.castra.game.dev";
    auto* c = world.CreateObject("CrashReports")->AddComponent<LanternEngineCrashReports>();
    Step();  // Start: the log hook
    return c;
  }
  std::shared_ptr<FakeCrashReportClient> client;
};

TEST_F(CrashReports, ADeveloperBuildReportsNothing) {
  LanternEngineCrashReports* c = Make(false);
  EXPECT_FALSE(c->active());
  engine::Log::Error("MAIN - something broke");
  EXPECT_TRUE(client->reports.empty());
  EXPECT_TRUE(client->user.empty());  // no client was started
}

TEST_F(CrashReports, TheReleasePackageReportsEachStackOnceWithTagsInOrder) {
  LanternEngineCrashReports* c = Make(true);
  ASSERT_TRUE(c->active());
  EXPECT_EQ(client->user, engine::Device::Info().uniqueId);
  EXPECT_TRUE(client->anonymous);
  engine::Log::Write(LogType::Exception, "null reference", "at A\nat B");
  engine::Log::Write(LogType::Exception, "null reference", "at A\nat B");  // same stack: once
  engine::Log::Write(LogType::Warning, "slow frame", "at W");
  engine::Log::Write(LogType::Warning, "improper JSON formatting: x", "at J");  // filtered
  engine::Log::Write(LogType::Info, "hello", "at I");
  engine::Log::Write(LogType::Assert, "assert", "at S");
  engine::Log::Write(LogType::Error, "other", "at C");
  // Seven lines go in and three come out: the repeated exception, the filtered warning, the Info
  // and the Assert line leave no report.
  ASSERT_EQ(client->reports.size(), 3u);
  // The ErrorCount tag holds the count before the line itself is added. The exception reads 0 and
  // raises it to 1, the warning reads 1 and leaves it, the error reads 1 and raises it to 2.
  EXPECT_EQ(client->reports[0].tags, (Tags{"Exception", "ErrorCount_0", "Android", "VC_423"}));
  EXPECT_EQ(client->reports[0].stackTrace, "at A\nat B");
  EXPECT_EQ(client->reports[1].tags, (Tags{"Warning", "ErrorCount_1", "Android", "VC_423"}));
  EXPECT_EQ(client->reports[2].tags, (Tags{"Error", "ErrorCount_1", "Android", "VC_423"}));  // warnings do not count
  EXPECT_EQ(c->logErrorCounter(), 2);
  // The return value is the count before the call: Warning leaves it at 2, Error returns 2 and
  // moves it on to 3.
  EXPECT_EQ(c->IncreaseLogCounter(LogType::Warning), 2);
  EXPECT_EQ(c->IncreaseLogCounter(LogType::Error), 2);
  EXPECT_EQ(c->logErrorCounter(), 3);
}

TEST_F(CrashReports, TracelessLinesStandForThemselvesByMessage) {
  Make(true);
  engine::Log::Error("first");
  engine::Log::Error("second");
  engine::Log::Error("first");
  ASSERT_EQ(client->reports.size(), 2u);
  EXPECT_EQ(client->reports[0].message, "first");
  EXPECT_EQ(client->reports[1].message, "second");
  // A traced line with the same text is a report of its own.
  engine::Log::Write(LogType::Error, "first", "at X");
  EXPECT_EQ(client->reports.size(), 3u);
}

TEST_F(CrashReports, PluginLinesAreShortenedOnlyWhereTheirWordIs) {
  struct Case {
    const char* line;
    const char* shortened;
  };
  const Case cases[] = {
      {"[GameServices] W 12:00:01 WARNING: token expired", "[GameServices] WARNING: token expired"},
      {"[GameServices] E 12:00:02 ERROR: sign-in failed", "[GameServices] ERROR: sign-in failed"},
      {"[GameServices] W 12:00:03 token expired", "[GameServices] W 12:00:03 token expired"},  // no word
      {"[GameServices] E 12:00:04", "[GameServices] E 12:00:04"},
      {"plain ERROR line", "plain ERROR line"},  // not the plug-in's
  };
  for (const Case& c : cases) EXPECT_EQ(LanternEngineCrashReports::ShortenPluginLine(c.line), c.shortened) << c.line;
  Make(true);
  engine::Log::Write(LogType::Warning, cases[2].line, "");
  ASSERT_EQ(client->reports.size(), 1u);
  // The line arrives whole, time included: a missing word must not cut or drop the text.
  EXPECT_EQ(client->reports[0].message, cases[2].shortened);
}

TEST_F(CrashReports, LinesFromOtherThreadsAreReportedOnce) {
  Make(true);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      // 200 lines share one trace and make one report, and the four closing lines differ by
      // message, which gives 5. No Step follows the join, so the reports must already be there
      // when the writes return.
      for (int i = 0; i < 50; ++i) engine::Log::Write(LogType::Error, "worker failed", "at Worker::Run");
      engine::Log::Error("thread " + std::to_string(t));
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(client->reports.size(), 5u);
}

TEST_F(CrashReports, NoLongerListensOnceDestroyed) {
  LanternEngineCrashReports* c = Make(true);
  // The test still holds the client, so a log hook left behind would show up as a report.
  world.DestroyImmediate(c->gameObject());
  engine::Log::Error("after");
  EXPECT_TRUE(client->reports.empty());
}

}  // namespace
}  // namespace castra
