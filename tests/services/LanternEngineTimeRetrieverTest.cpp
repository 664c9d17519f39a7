/*
 * Exercises the server time component: asking a primary and a fallback server, reading the time
 * stamp, retrying after errors and making up for time spent in the background. Requests go either
 * to a local server over real sockets or to the scripted backend that UseFake installs. Addresses
 * have to be set before Start, because Initialize picks them up and sends the first request;
 * AwaitNetwork or plain Steps then let the answer in. The time stamp, the recorded events and the
 * two callbacks show the outcome.
 */
#include "services/LanternEngineTimeRetriever.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/Device.h"
#include "engine/FakeHttpBackend.h"
#include "engine/Http.h"
#include "engine/Settings.h"
#include "framework/LanternEngineConfiguration.h"
#include "framework/LanternInjector.h"
#include "framework/RecordingAnalytics.h"
#include "support/TestHttpServer.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

// A marker the tests can search for in request lines and logs.
const std::string kKey = "K3YT3ST12345";

class ServerTime : public test::TestWorld {
 protected:
  ServerTime() {
    LanternInjector::the().Reset();
    engine::Settings::Reload();
    engine::GameObject* go = world.CreateObject("LanternEngine");
    analytics = go->AddComponent<test::RecordingAnalytics>();
    LanternInjector::the().SetObject<IAnalytics>(analytics);
    time = go->AddComponent<LanternEngineTimeRetriever>();
    // Registered before any Start, because an answer can come inside Initialize, as it does when
    // the device clock is read.
    time->onTimeRetrieved.AddCallback([this] { ++retrieved; });
    time->onTimeFix.AddCallback([this](float f) { fixes.push_back(f); });
    config = go->AddComponent<LanternEngineConfiguration>();
    // Off, so the addresses come from the settings; tests of the remote addresses turn it on.
    config->remoteServicesDependency = false;
  }
  ~ServerTime() override {
    // Both hooks are static and would steer the servers of later tests.
    LanternEngineTimeRetriever::forcedLegacyTimeRetriever = nullptr;
    LanternEngineTimeRetriever::remoteAddresses = nullptr;
    engine::Settings::Reload();
    LanternInjector::the().Reset();
  }
  // Http owns the backend and the returned pointer is only borrowed. Another call installs a fresh
  // backend with an empty record, after which only the newest pointer should be used.
  engine::FakeHttpBackend* UseFake() {
    fake = new engine::FakeHttpBackend;
    world.System<engine::Http>().SetBackend(std::unique_ptr<engine::HttpBackend>(fake));
    engine::Settings::Set("time_server_https", "https://primary.test");
    engine::Settings::Set("time_fallback_https", "https://fallback.test");
    engine::Settings::Set("time_fallback_http", "http://fallback.test");
    engine::Settings::Set("time_fallback_key", kKey);
    return fake;
  }
  void Start(bool remoteActive = true) { time->Initialize(nullptr, *config, false, remoteActive); }
  // For real sockets: each turn sleeps 2 ms and steps, until the component is neither busy nor
  // initializing. After 2000 turns it returns anyway, and the caller's checks fail.
  void AwaitNetwork() {
    for (int i = 0; i < 2000 && (time->isBusy || time->status() == ComponentStatus::INITIALIZING); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Step();
    }
  }
  // Each time event goes to both back ends, in the same order.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> custom = analytics->Names("custom");
    EXPECT_EQ(analytics->Names("named"), custom);
    return custom;
  }

  test::RecordingAnalytics* analytics = nullptr;
  LanternEngineTimeRetriever* time = nullptr;
  LanternEngineConfiguration* config = nullptr;
  engine::FakeHttpBackend* fake = nullptr;
  int retrieved = 0;
  std::vector<float> fixes;
};

TEST_F(ServerTime, PrimaryAnswerOverVerifiedHttps) {
  test::TestHttpServer primary(true);
  primary.Answer("/GetKilnTimestamp", 200, R"({"timestamp":1767225600})");
  engine::Settings::Set("time_server_https", primary.base());
  engine::Settings::Set("ca_file", primary.certificateFile());
  Start();
  AwaitNetwork();
  EXPECT_EQ(time->status(), ComponentStatus::INITIALIZED);
  // Not an equality, since the time goes on counting with the frames after the answer.
  EXPECT_GE(time->lastTimeStamp(), 1767225600.0);
  EXPECT_EQ(retrieved, 1);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"TimeServerRequestTime", "TimeServerAWSOK"}));
}

// The key travels only over HTTPS: an old device uses the secure fallback, the plain port
// never sees a request, and no log line holds the key.
TEST_F(ServerTime, OldDeviceUsesTheSecureFallbackAndTheKeyStaysOutOfPlainTextAndLogs) {
  test::TestHttpServer plain(false), secure(true);
  plain.Answer("/v2.1/get-time-zone", 200, R"({"status":"OK","timestamp":1767225600,"zone":"x"})");
  secure.Answer("/v2.1/get-time-zone", 200, R"({"status":"OK","timestamp":1767225600,"zone":"x"})");
  engine::Settings::Set("time_server_https", "https://127.0.0.1:1");  // refused: not used anyway
  engine::Settings::Set("time_fallback_http", plain.base());
  engine::Settings::Set("time_fallback_https", secure.base());
  engine::Settings::Set("time_fallback_key", kKey);
  engine::Settings::Set("ca_file", secure.certificateFile());
  // This API level makes the component pass over the primary server, so no TimeServerRequestTime
  // event is sent.
  engine::Device::Info().apiLevel = 19;
  Start();
  AwaitNetwork();
  EXPECT_EQ(time->status(), ComponentStatus::INITIALIZED);
  EXPECT_EQ(EventNames(), std::vector<std::string>{"TimeServerLegacyOK"});
  EXPECT_EQ(plain.requestCount(), 0u);
  ASSERT_EQ(secure.requestCount(), 1u);
  // Pins the whole request: the key goes into the query, and the zone's slash stays unescaped.
  EXPECT_EQ(secure.requests()[0],
            "/v2.1/get-time-zone?key=" + kKey + "&format=json&by=zone&zone=Africa/Abidjan");
  for (auto& line : log.lines) EXPECT_EQ(line.second.find(kKey), std::string::npos) << line.second;
}

TEST_F(ServerTime, NetworkErrorTriesTheFallbackAtOnce) {
  test::TestHttpServer secure(true);
  // A fallback's stamp is read up to a comma, so the answer needs a second field.
  secure.Answer("/v2.1/get-time-zone", 200, R"({"timestamp":1767225601,"x":1})");
  // Nothing is expected to listen on port 1, so the connection fails without a long wait.
  engine::Settings::Set("time_server_https", "https://127.0.0.1:1");
  engine::Settings::Set("time_fallback_https", secure.base());
  engine::Settings::Set("ca_file", secure.certificateFile());
  Start();
  AwaitNetwork();
  EXPECT_EQ(time->status(), ComponentStatus::INITIALIZED);
  EXPECT_GE(time->lastTimeStamp(), 1767225601.0);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"TimeServerRequestTime", "TimeServerLegacyOK"}));
}

TEST_F(ServerTime, AnswerParsing) {
  struct Case {
    const char* answer;
    bool fallback;
    double value;
  };
  // A result of 0 means no usable stamp. The number ends at the closing brace in a primary answer
  // and at a comma in a fallback one, so the same {"timestamp":1767225600} reads as 1767225600
  // from the primary and as 0 from the fallback.
  const Case cases[] = {
      {R"({"timestamp":1767225600})", false, 1767225600},
      {R"({"a":1,"timestamp": 1767225600.25 })", false, 1767225600.25},
      {R"({"timestamp":1767225600,"zone":"x"})", true, 1767225600},
      {R"({"timestamp":1767225600)", false, 0},      // no "}" after the number
      {R"({"timestamp":1767225600})", true, 0},      // a fallback answer needs its ","
      {R"({"timestamp":0})", false, 0},
      {R"({"timestamp":-5})", false, 0},
      {R"({"timestamp":"soon"})", false, 0},
      {R"({"timestamp":1767225600,5})", false, 0},   // a culture's decimal comma is not a number
      {R"({"time":1767225600})", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LanternEngineTimeRetriever::ReadTimestamp(c.answer, c.fallback), c.value) << c.answer;
}

TEST_F(ServerTime, RetryLadderAfterFailures) {
  UseFake();  // no script: every address is unreachable
  Start();
  std::vector<std::pair<int, std::string>> asks;  // (second, host)
  size_t seen = 0;
  // 400 s at 30 frames a second, enough to include the try at 360 s.
  for (int frame = 0; frame < 30 * 400; ++frame) {
    Step();
    for (; seen < fake->asked.size(); ++seen)
      asks.emplace_back(frame / 30, fake->asked[seen].substr(8, fake->asked[seen].find('/', 8) - 8));
  }
  std::vector<int> primaries;
  for (size_t i = 0; i < asks.size(); ++i)
    if (asks[i].second == "primary.test") {
      primaries.push_back(asks[i].first);
      // Stops here if the record ends on a primary request, before the next line would read past
      // the end.
      ASSERT_LT(i + 1, asks.size());
      EXPECT_EQ(asks[i + 1].second, "fallback.test");  // each retry: primary, then fallback
    }
  // 0, then after 10, 20, 30, 60, 120, 120 s of ERROR (each wait starts one frame late).
  ASSERT_GE(primaries.size(), 6u);
  // Running sums of the waits: 10, 10 + 20 = 30, 30 + 30 = 60, 60 + 60 = 120, then 240 and 360.
  // The tolerance of one second absorbs the late frames and the rounding down to whole seconds.
  const int expected[] = {0, 10, 30, 60, 120, 240, 360};
  for (size_t i = 0; i < primaries.size() && i < 7; ++i) EXPECT_NEAR(primaries[i], expected[i], 1) << i;
  EXPECT_EQ(time->lastTimeStamp(), 0);
  EXPECT_EQ(retrieved, 0);
}

// Whatever failed, the fallback is asked at once and the log says what went wrong (never
// where it was asked); when both fail, the ladder retries.
TEST_F(ServerTime, EveryFailedAnswerIsLoggedAndTriesTheFallback) {
  struct Case {
    int status;
    const char* body;
    const char* line;
  } cases[] = {
      {200, R"({"timestamp":0})", "the primary time server gave an answer with no time stamp that can be read"},
      {500, R"({"timestamp":1767225600})", "the primary time server gave an answer with status 500"},
      {0, "", "the primary time server gave no answer (Couldn't connect to server)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    log.lines.clear();
    // One component serves all the cases, so its status and retry flag are put back before it is
    // initialized again.
    time->SetStatus(ComponentStatus::OFF);
    time->retryRequest = true;
    engine::FakeHttpBackend* f = UseFake();
    // Status 0 leaves the primary without a script, which the fake treats as unreachable.
    if (c.status) f->Answer("https://primary.test", c.status, c.body);
    f->Answer("https://fallback.test", 503, "");
    Start();
    // Two steps cover both failures, the primary's and then the fallback's.
    Step();
    Step();
    EXPECT_EQ(time->status(), ComponentStatus::ERROR);
    ASSERT_EQ(f->asked.size(), 2u);
    EXPECT_EQ(f->asked[1].rfind("https://fallback.test", 0), 0u);
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_TRUE(log.Contains("the fallback time server gave an answer with status 503"));
    for (auto& line : log.lines) EXPECT_EQ(line.second.find(kKey), std::string::npos) << line.second;
  }
  // The backend of the last case now answers. The first wait of the ladder is 10 s, so 10.1 s is
  // just enough for the retry.
  fake->Answer("https://primary.test", 200, R"({"timestamp":1767225600})");
  RunSeconds(10.1f);
  EXPECT_EQ(time->status(), ComponentStatus::INITIALIZED);
}

TEST_F(ServerTime, BackgroundGapIsAddedOncePerResume) {
  UseFake()->Answer("https://primary.test", 200, R"({"timestamp":1000000})");
  // A pause from before the first answer is already in the server's time.
  world.SendPause(true);
  // Moved by hand between pause and resume, this clock is what makes the time in the background.
  world.time().realtimeSinceStartup += 50;
  world.SendPause(false);
  Start();
  Step();
  Step(0.05f);
  // The early 50 s must not be added on top of a stamp that was fetched after them.
  EXPECT_TRUE(fixes.empty());

  const double before = time->lastTimeStamp();
  world.SendPause(true);
  world.time().realtimeSinceStartup += 300;
  world.SendPause(false);
  EXPECT_TRUE(time->IsPaused());
  Step(0.05f);
  ASSERT_EQ(fixes.size(), 1u);
  // The frame after the resume counts its own 0.05 s as usual, so the fix is 300 - 0.05 = 299.95
  // and the stamp moves by exactly 300 in all. Adding the full gap would count that frame twice.
  EXPECT_NEAR(fixes[0], 299.95f, 1e-3);
  EXPECT_NEAR(time->lastTimeStamp() - before, 300.0, 1e-3);
  EXPECT_FALSE(time->IsPaused());
  Run(5);
  EXPECT_EQ(fixes.size(), 1u);

  world.SendPause(true);
  // A gap this short brings no fix; the list keeps its single entry.
  world.time().realtimeSinceStartup += 0.8;
  world.SendPause(false);
  Step(0.05f);
  EXPECT_EQ(fixes.size(), 1u);
}

TEST_F(ServerTime, DisabledForcedLegacyAndNoAddress) {
  UseFake();
  config->enableTimeRetriever = false;
  Start();
  Step();
  // A disabled retriever reads -1, which differs from the 0 left when every request failed.
  EXPECT_EQ(time->lastTimeStamp(), -1);
  EXPECT_TRUE(fake->asked.empty());

  config->enableTimeRetriever = true;
  LanternEngineTimeRetriever::forcedLegacyTimeRetriever = [] { return true; };
  Start();
  // Forced to the fallback, it sends a single request and leaves the primary out. Initialize sends
  // it, so no Step is needed before counting.
  ASSERT_EQ(fake->asked.size(), 1u);
  EXPECT_EQ(fake->asked[0].rfind("https://fallback.test/", 0), 0u);
}

TEST_F(ServerTime, NoAddressInForceReadsTheClockOnce) {
  // Remote configuration is in charge but gives no address, which leaves the device clock as the
  // only source.
  LanternEngineTimeRetriever::remoteAddresses = [] { return LanternEngineTimeRetriever::Addresses{}; };
  config->remoteServicesDependency = true;
  clock->SetUnix(1767225600.0);
  Start(false);
  EXPECT_EQ(time->status(), ComponentStatus::INITIALIZED);
  EXPECT_EQ(time->lastTimeStamp(), 1767225600.0);
  EXPECT_EQ(retrieved, 1);
  EXPECT_TRUE(log.Contains("device clock"));
  clock->SetUnix(1767229999.0);  // the device clock is not read again
  Step(0.5f);
  // After that one reading only frame time is added: 1767225600 + 0.5, although the device clock
  // has jumped ahead by 4399 s.
  EXPECT_EQ(time->lastTimeStamp(), 1767225600.5);
}

TEST_F(ServerTime, RemoteAddressesWinWhenRemoteConfigurationLeads) {
  UseFake();
  LanternEngineTimeRetriever::remoteAddresses = [] {
    LanternEngineTimeRetriever::Addresses a;
    // A remote address is used as it stands, path included, while the settings hold only the
    // server and the component appends the path.
    a.primaryHttps = "https://remote.test/GetKilnTimestamp";
    return a;
  };
  config->remoteServicesDependency = true;
  Start(true);
  ASSERT_EQ(fake->asked.size(), 1u);
  EXPECT_EQ(fake->asked[0], "https://remote.test/GetKilnTimestamp");
  EXPECT_EQ(time->FALLBACK_HTTPS.rfind("https://fallback.test/", 0), 0u);  // the settings fill the gaps
}

}  // namespace
}  // namespace castra
