/*
 * Checks the analytics component, which feeds two back ends: a custom one, whose events wait in a
 * bounded queue until the start, and a named one, whose events and properties are dropped before
 * it. Initialize starts both, and each can fail without stopping the other. Events sent once per
 * install are remembered in the preferences as soon as they are sent. Most tests put recording
 * fakes in place before Start; the last one lets the component use its own back ends, which write
 * files.
 */
#include "services/LanternEngineAnalitics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>

#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "framework/LanternInjector.h"
#include "services/FakeAnalyticsBackend.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using Params = IAnalytics::Params;
// Has 20 characters, the length of the key that a first run writes for itself.
const std::string kKey = "ABCDEFGHIJ0123456789";

class Analytics : public test::TestWorld {
 protected:
  Analytics() {
    // The injector is emptied before Make, because a new component registers itself there.
    LanternInjector::the().Reset();
    engine::Settings::Reload();
    engine::Settings::Set(LanternEngineAnalitics::kApiKeySetting, kKey);
    analytics = Make();
  }
  ~Analytics() override {
    engine::Settings::Reload();
    LanternInjector::the().Reset();
  }
  // A component over fresh fake back ends (the last made is the registered one).
  LanternEngineAnalitics* Make() {
    custom = std::make_shared<FakeAnalyticsBackend>();
    named = std::make_shared<FakeAnalyticsBackend>();
    auto* a = world.CreateObject("LanternEngine")->AddComponent<LanternEngineAnalitics>();
    // The fakes have to be in place before Initialize; a component without them uses the back ends
    // that write files.
    a->customBackend = custom;
    a->namedBackend = named;
    return a;
  }
  // Kept out of the constructor, so that a test can send events or set up a failure before the
  // start.
  void Start() { analytics->Initialize(nullptr, false); }

  LanternEngineAnalitics* analytics = nullptr;
  std::shared_ptr<FakeAnalyticsBackend> custom, named;
};

TEST_F(Analytics, CustomEventsBeforeStartGoOutInOrderOnceStarted) {
  // Registered on creation, so callers can reach it and fill the queue before it is started.
  EXPECT_TRUE(LanternInjector::the().InjectInstance<IAnalytics>() == analytics);
  analytics->SendCustomAnalitic("waveStarted", Params{{"currentWave", "3"}});
  analytics->SendUniqueAnalitic("TutorialStep_1");
  analytics->SendCustomAnalitic("gdprRequest");
  analytics->SendNamedAnalitic("Accepted_GDPR");  // never queued
  analytics->SetUserProp("VIPUser", "True");       // nor this
  EXPECT_TRUE(custom->events.empty());
  Start();
  EXPECT_EQ(analytics->customBackendStatus, ComponentStatus::INITIALIZED);
  EXPECT_EQ(analytics->status(), ComponentStatus::INITIALIZED);
  EXPECT_EQ(custom->key, kKey);
  EXPECT_EQ(custom->user, engine::Device::Info().uniqueId);
  EXPECT_EQ(custom->version, engine::Device::Info().appVersion);
  ASSERT_EQ(custom->Names(), (std::vector<std::string>{"waveStarted", "TutorialStep_1", "gdprRequest"}));
  // The parameters wait in the queue together with their event.
  EXPECT_EQ(custom->events[0].params, (Params{{"currentWave", "3"}}));
  EXPECT_TRUE(custom->events[2].params.empty());
  EXPECT_TRUE(analytics->queuedAnalitics.empty());
  EXPECT_TRUE(named->events.empty());
  // These three are set by the start itself. VIPUser is missing because it was sent too early and
  // not kept.
  EXPECT_EQ(named->properties, (std::vector<std::pair<std::string, std::string>>{
                                   {"sign_up_method", "Google"}, {"SFX_Enable", "ON"}, {"Music_Enable", "ON"}}));
  analytics->SendNamedAnalitic("Promo_Wave_50");
  analytics->SendNamedAnalitic("TimeServerAWSOK", "a", "b");
  EXPECT_EQ(named->Names(), (std::vector<std::string>{"Promo_Wave_50", "TimeServerAWSOK"}));
  EXPECT_EQ(named->events[1].params, (Params{{"a", "b"}}));
}

TEST_F(Analytics, AValueWithoutANameGoesUnderValueAndItsIndex) {
  Start();
  // Two names for three values: "x" at index 2 has no name and becomes "Value2".
  analytics->SendCustomAnalitic("levelUp", {"playerLevel", "currentWave"}, {"2", "7", "x"});
  ASSERT_EQ(custom->events.size(), 1u);
  EXPECT_EQ(custom->events[0].params, (Params{{"playerLevel", "2"}, {"currentWave", "7"}, {"Value2", "x"}}));
  analytics->SendUniqueAnalitic("firstScore", 12.5f);
  // Negative infinity stands for no value, so the event goes out without parameters, while 12.5
  // above goes under plain "Value".
  analytics->SendUniqueAnalitic("noValue", -std::numeric_limits<float>::infinity());
  EXPECT_EQ(custom->events[1].params, (Params{{"Value", "12.5"}}));
  EXPECT_TRUE(custom->events[2].params.empty());
}

// The custom back end's start, by its key and its platform: where it does not start,
// custom events are dropped and what was queued stays unsent.
TEST_F(Analytics, CustomBackEndThatCannotStartDropsEvents) {
  struct Case {
    const char* what;
    std::string key;
    std::string failStart;
  };
  const Case cases[] = {
      {"empty key", "", ""},
      {"malformed key", "abc", ""},
      {"platform refuses", kKey, "no network stack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Forgets TutorialStep_2 from the case before; otherwise the check for its key would pass
    // without this case having stored it.
    engine::Prefs::DeleteAll();
    engine::Settings::Set(LanternEngineAnalitics::kApiKeySetting, c.key);
    analytics = Make();
    custom->failStart = c.failStart;
    // Sent before the start, this is the one event that stays in the queue. The two sent after the
    // failure are not added to it.
    analytics->SendCustomAnalitic("queued", Params{});
    Start();
    EXPECT_EQ(analytics->customBackendStatus, ComponentStatus::ERROR);
    EXPECT_EQ(analytics->status(), ComponentStatus::INITIALIZED);  // the named side is fine
    analytics->SendCustomAnalitic("dropped", Params{});
    analytics->SendUniqueAnalitic("TutorialStep_2");
    EXPECT_TRUE(custom->events.empty());
    EXPECT_EQ(analytics->queuedAnalitics.size(), 1u);
    // Remembered all the same: a later run with a working back end does not send it.
    EXPECT_TRUE(engine::Prefs::HasKey("TutorialStep_2"));
  }
  // The last case fails with a well-formed key, and even then the key must not show up in the log.
  EXPECT_FALSE(log.Contains(kKey));
}

TEST_F(Analytics, NamedBackEndThatFailsDropsNamedEventsAndProperties) {
  named->failStart = "collection disabled";
  Start();
  // The component's overall status follows the named back end; the custom one reports in its own
  // field.
  EXPECT_EQ(analytics->status(), ComponentStatus::ERROR);
  EXPECT_EQ(analytics->customBackendStatus, ComponentStatus::INITIALIZED);
  analytics->SendNamedAnalitic("Promo_Wave_100");
  analytics->SetUserProp("SFX_Enable", "OFF");
  // A broadcast still reaches the custom back end when the named one is down.
  analytics->BroadCastAnalytic("\tAds_Video_Offered", {{"Source", "Waves"}});
  EXPECT_TRUE(named->events.empty());
  EXPECT_TRUE(named->properties.empty());
  EXPECT_EQ(custom->Names(), std::vector<std::string>{"\tAds_Video_Offered"});
}

TEST_F(Analytics, OncePerInstallEventsAreRememberedPerKind) {
  analytics->SendUniqueAnalitic("firstLoadingComplete");  // queued, and remembered at once
  EXPECT_EQ(engine::Prefs::GetString("firstLoadingComplete"), "firstLoadingComplete");
  EXPECT_EQ(engine::Prefs::PendingChanges(), 0u);  // flushed
  // The memory is written when the event is queued, so this repeat does not enter the queue a
  // second time.
  analytics->SendUniqueAnalitic("firstLoadingComplete");
  Start();
  analytics->SendUniqueAnalitic("firstLoadingComplete");
  analytics->SendUniqueAnalitic("waves5");
  analytics->SendUniqueAnalitic("waves5");
  // A named event of the same name has its own memory.
  analytics->SendNamedUniqueAnalitic("waves5");
  analytics->SendNamedUniqueAnalitic("waves5");
  // Five calls, three for the loading event and two for waves5, leave two events.
  EXPECT_EQ(custom->Names(), (std::vector<std::string>{"firstLoadingComplete", "waves5"}));
  EXPECT_EQ(named->Names(), std::vector<std::string>{"waves5"});
}

TEST_F(Analytics, CheckTutorialResetReportsTheFurthestStepOnce) {
  Start();
  analytics->CheckTutorialReset();
  EXPECT_TRUE(custom->events.empty());  // no step was ever sent
  // Twelve steps take the numbers past one digit: compared as text, step 9 would come after step
  // 12.
  for (int i = 1; i <= 12; ++i) analytics->SendUniqueAnalitic("TutorialStep_" + std::to_string(i));
  // Clears the twelve steps, so that just the report is left to compare.
  custom->events.clear();
  analytics->CheckTutorialReset();
  analytics->CheckTutorialReset();
  EXPECT_EQ(custom->Names(), std::vector<std::string>{"Reset_TutorialStep_12"});
}

TEST_F(Analytics, TheQueueBeforeStartIsBoundedWithOneLine) {
  const size_t extra = 40;
  for (size_t i = 0; i < LanternEngineAnalitics::kQueueLimit + extra; ++i)
    analytics->SendCustomAnalitic("e" + std::to_string(i), Params{});
  // The queue stops at its limit, and the 40 events beyond it are counted, not stored.
  EXPECT_EQ(analytics->queuedAnalitics.size(), LanternEngineAnalitics::kQueueLimit);
  EXPECT_EQ(analytics->overflowed(), extra);
  size_t lines = 0;
  // Adds 1 for each log line with this text: 40 lost events must give one warning, not 40.
  for (const auto& l : log.lines) lines += l.second.find("wait for the custom back end") != std::string::npos;
  EXPECT_EQ(lines, 1u);
  Start();
  ASSERT_EQ(custom->events.size(), LanternEngineAnalitics::kQueueLimit);
  EXPECT_EQ(custom->events.front().name, "e0");  // the first ones are the ones kept
  // After the start events go straight out, so the queue's limit no longer holds them back.
  analytics->SendCustomAnalitic("after", Params{});
  EXPECT_EQ(custom->events.back().name, "after");
}

TEST_F(Analytics, BroadCastGoesToBothAndToTheEngineLog) {
  Start();
  analytics->BroadCastAnalytic("\tAds_Video_Request", {{"Source", "Bank"}});
  // The log line joins the name, the parameter's name and its value with commas; the leading tab
  // of the name is kept.
  EXPECT_TRUE(log.Contains("BroadCastAnalytic - \tAds_Video_Request,Source,Bank"));
  EXPECT_EQ(custom->Names(), std::vector<std::string>{"\tAds_Video_Request"});
  EXPECT_EQ(named->Names(), std::vector<std::string>{"\tAds_Video_Request"});
  EXPECT_EQ(named->events[0].params, (Params{{"Source", "Bank"}}));
}

// The desktop's own back ends on a fresh data folder: the first run writes a local key to
// the settings, both record JSON lines, and the key is in neither record nor the log.
class AnalyticsRecords : public test::TestWorld {
 protected:
  AnalyticsRecords() {
    LanternInjector::the().Reset();
    dir = std::filesystem::path(test::TestDataFolder()) / "records";
    // A folder left by an earlier run would already hold a key, and this would not be a first run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Paths::SetDataFolder(dir.string());
    // Reloaded after the folder is switched, because the settings are read from the current data
    // folder.
    engine::Settings::Reload();
  }
  ~AnalyticsRecords() override {
    // The folder goes back before the reload; the other way round, later tests would keep the
    // settings of this one.
    engine::Paths::SetDataFolder(test::TestDataFolder());
    engine::Settings::Reload();
    LanternInjector::the().Reset();
  }
  // A missing file reads as empty text, so the searches for recorded lines fail normally.
  std::string Read(const char* file) { return engine::Files::Read((dir / file).string()).value_or(""); }
  std::filesystem::path dir;
};

TEST_F(AnalyticsRecords, FirstRunWritesALocalKeyAndBothBackEndsRecord) {
  auto* a = world.CreateObject("LanternEngine")->AddComponent<LanternEngineAnalitics>();
  a->Initialize(nullptr, false);
  EXPECT_EQ(a->customBackendStatus, ComponentStatus::INITIALIZED);
  EXPECT_EQ(a->status(), ComponentStatus::INITIALIZED);
  a->SendCustomAnalitic("waveCompleted", Params{{"lastWave", "4"}});
  a->SendNamedAnalitic("Promo_Wave_50");

  engine::Settings::Reload();  // read back from the file
  const std::string key = engine::Settings::GetOr(LanternEngineAnalitics::kApiKeySetting, "");
  // The searches below mean something only with a real key in hand, so the test stops here without
  // one.
  ASSERT_EQ(key.size(), 20u);
  EXPECT_TRUE(Read("settings.json").find(key) != std::string::npos);
  const std::string custom = Read(LanternEngineAnalitics::kCustomSinkFile);
  const std::string named = Read(LanternEngineAnalitics::kNamedSinkFile);
  // The newline is a separate literal because a raw string would keep the backslash and the n as
  // they are. It shows that a record ends its line.
  EXPECT_NE(custom.find(R"({"event":"waveCompleted","params":{"lastWave":"4"}})" "\n"), std::string::npos);
  EXPECT_NE(named.find(R"({"event":"Promo_Wave_50","params":{}})" "\n"), std::string::npos);
  EXPECT_NE(named.find(R"({"property":"sign_up_method","value":"Google"})"), std::string::npos);
  // Empty text would pass these two checks as well; the records found above rule that out.
  EXPECT_EQ(custom.find(key), std::string::npos);
  EXPECT_EQ(named.find(key), std::string::npos);
  EXPECT_FALSE(log.Contains(key));

  // The next run keeps the key it finds.
  LanternInjector::the().Reset();
  auto* again = world.CreateObject("LanternEngine")->AddComponent<LanternEngineAnalitics>();
  again->Initialize(nullptr, false);
  // Read from the file again, so that a key overwritten by the second start would be noticed.
  engine::Settings::Reload();
  EXPECT_EQ(engine::Settings::GetOr(LanternEngineAnalitics::kApiKeySetting, ""), key);
}

}  // namespace
}  // namespace castra
