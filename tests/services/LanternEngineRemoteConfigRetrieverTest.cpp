/*
 * Drives the remote configuration retriever through start, fetch and finish, first on a scripted
 * fake service and then on the HTTPS service against a local server. The fixture moves the data
 * folder to a temporary one and routes retrieved values into RemoteConfigTable, so the tests read
 * results from static fields of ConfigPrefsController. Start attaches a retriever and records its
 * completion in callbacks, and a later Step lets the game thread take the answer. Settings and the
 * injector outlive a test, so they are reset on both sides.
 */
#include "services/LanternEngineRemoteConfigRetriever.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "framework/LanternInjector.h"
#include "framework/RecordingAnalytics.h"
#include "services/FakeRemoteConfigService.h"
#include "services/HttpsRemoteConfigService.h"
#include "state/ConfigPrefsController.h"
#include "state/RemoteConfigTable.h"
#include "support/RemoteConstantsGuard.h"
#include "support/TestHttpServer.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using C = ConfigPrefsController;
using Status = IRemoteConfigService::FetchStatus;

class RemoteConfig : public test::TestWorld {
 protected:
  RemoteConfig() {
    LanternInjector::the().Reset();
    engine::Settings::Reload();
    // The process id keeps test processes that run at the same time from deleting each other's
    // folder.
    data = std::filesystem::temp_directory_path() / ("castra-remote-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::Paths::SetDataFolder(data.string());
    // The flag tells the origin of the values: true for the service's answer, false for the
    // defaults file.
    LanternEngineRemoteConfigRetriever::copyValues = [](const LanternEngineRemoteConfigRetriever::Values& v,
                                                        bool fromService) {
      RemoteConfigTable::Apply(v, fromService ? RemoteConfigTable::Source::Service : RemoteConfigTable::Source::File);
    };
    go = world.CreateObject("LanternEngine");
    analytics = go->AddComponent<test::RecordingAnalytics>();
    // Registered before any retriever starts, so the user property that a finished fetch sets
    // reaches this recorder.
    LanternInjector::the().SetObject<IAnalytics>(analytics);
  }
  ~RemoteConfig() override {
    // The hook is static and would stay installed for later tests.
    LanternEngineRemoteConfigRetriever::copyValues = nullptr;
    engine::Settings::Reload();
    LanternInjector::the().Reset();
    std::filesystem::remove_all(data);
  }
  // A retriever on the fake service (or the desktop's when `fake` is null).
  LanternEngineRemoteConfigRetriever* Start(std::shared_ptr<IRemoteConfigService> service, bool debug = false) {
    auto* r = go->AddComponent<LanternEngineRemoteConfigRetriever>();
    // Initialize starts the fetch, so the service has to be set first.
    r->service = std::move(service);
    r->Initialize(nullptr, debug, [this](bool ok) { callbacks.push_back(ok); });
    return r;
  }
  // Network answers arrive in real time while the world moves only by Step, so each turn sleeps 2
  // ms and then steps. After 2000 turns, about four seconds of sleep, it gives up and leaves the
  // failure to the caller's status check.
  void AwaitDone(LanternEngineRemoteConfigRetriever* r) {
    for (int i = 0; i < 2000 && r->status() == ComponentStatus::INITIALIZING; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Step();
    }
  }

  // As a member it exists before the constructor body and until after the destructor body, so it
  // spans each change a test makes to the static constants.
  test::RemoteConstantsGuard guard;
  std::filesystem::path data;
  engine::GameObject* go = nullptr;
  test::RecordingAnalytics* analytics = nullptr;
  // One entry per completion, true for success; empty means the callback has not run.
  std::vector<bool> callbacks;
};

// The defaults apply at once; the fetch's answer, even from another thread, changes
// nothing until the game thread takes it, then everything in one frame.
TEST_F(RemoteConfig, DefaultsAtOnceThenTheAnswerInOneStepOnTheGameThread) {
  auto fake = std::make_shared<FakeRemoteConfigService>();
  // hold keeps the answer back until Release, which gives the test a moment to look at the
  // defaults alone.
  fake->offThread = true;
  fake->hold = true;
  fake->values = {{"offer_waves", 30},  {"offer_duration", 2.5},         {"experiment_id", "exp-7"},
                  {"ads_experiment", "IOS"}, {"store_merc0_price", -3}};
  auto* r = Start(fake);
  EXPECT_EQ(C::store_heroroman_price, 400);  // the file's, not the compiled -1
  EXPECT_EQ(C::offerWaveFlag, 25);
  // Asked once, with a cache period of 21600 seconds.
  ASSERT_EQ(fake->cachePeriods, std::vector<double>{6 * 3600.0});
  EXPECT_EQ(r->defaultRemoteValues.at("ads_video_money_per_wave"), engine::JsonValue(0.9f));

  fake->Release();
  // Waits, without stepping, until the other thread has queued its answer. The checks that follow
  // therefore see an answer that has arrived but is not applied.
  for (int i = 0; i < 200 && world.mainThread().PendingCount() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(C::offerWaveFlag, 25);
  EXPECT_EQ(r->status(), ComponentStatus::INITIALIZING);
  EXPECT_TRUE(callbacks.empty());
  Step();
  EXPECT_EQ(r->status(), ComponentStatus::INITIALIZED);
  EXPECT_EQ(callbacks, std::vector<bool>{true});
  EXPECT_EQ(C::offerWaveFlag, 30);
  EXPECT_FLOAT_EQ(C::offerDuration, 2.5f);
  EXPECT_EQ(C::storePriceMercenary[0], 10);  // refused, the file's stays
  EXPECT_TRUE(log.Contains("store_merc0_price"));
  EXPECT_EQ(PlayerPrefsController::remoteAdModelToSet, AdModel::IOS);
  ASSERT_EQ(analytics->userProps.size(), 1u);
  EXPECT_EQ(analytics->userProps[0], (std::pair<std::string, std::string>{"Experiment_id", "exp-7"}));
}

// The time-out check is called directly with 10.5 against 10.0 while the fetch is still held. The
// late 30 for offer_waves then changes nothing: the file's 25 stays and the callback does not run.
TEST_F(RemoteConfig, ResultAfterTheTimeOutIsIgnored) {
  auto fake = std::make_shared<FakeRemoteConfigService>();
  fake->hold = true;
  fake->values = {{"offer_waves", 30}};
  auto* r = Start(fake);
  r->CheckStatusTimedout(10.5f, 10.0f);
  fake->Release();
  Run(3);
  EXPECT_EQ(r->status(), ComponentStatus::TIME_OUT);
  EXPECT_EQ(C::offerWaveFlag, 25);
  EXPECT_TRUE(callbacks.empty());
}

// A failed fetch, missing services, a debug start, and a defaults file that lacks a key.
TEST_F(RemoteConfig, FailuresAndSwitches) {
  auto failing = std::make_shared<FakeRemoteConfigService>();
  failing->outcome = Status::Failed;
  failing->failureReason = "no network";
  auto* r = Start(failing, /*debug*/ true);
  Step();
  EXPECT_EQ(r->status(), ComponentStatus::ERROR);
  EXPECT_EQ(callbacks, std::vector<bool>{false});
  EXPECT_TRUE(log.Contains("no network"));
  // A debug start asks with a period of zero, so a kept answer cannot serve.
  EXPECT_EQ(failing->cachePeriods, std::vector<double>{0});
  world.DestroyImmediate(r);

  callbacks.clear();
  auto unused = std::make_shared<FakeRemoteConfigService>();
  // Built by hand because Start would call Initialize before playServicesAvailable could be
  // cleared.
  auto* off = go->AddComponent<LanternEngineRemoteConfigRetriever>();
  off->service = unused;
  off->playServicesAvailable = false;
  off->Initialize(nullptr, false, [this](bool ok) { callbacks.push_back(ok); });
  Run(2);
  EXPECT_EQ(off->status(), ComponentStatus::ERROR);
  EXPECT_TRUE(unused->cachePeriods.empty());
  // Unlike a failed fetch, which reports false, this error leaves the callback silent.
  EXPECT_TRUE(callbacks.empty());
  EXPECT_EQ(C::store_heroroman_price, 400);
  world.DestroyImmediate(off);

  // Resources without "offer_start": said, the compiled value kept, the fetch still runs.
  const auto res = data / "res";
  std::filesystem::create_directories(res / "Data");
  std::string text = *engine::Resources::LoadText("Data/RemoteConfigDefaults");
  const size_t at = text.find("\"offer_start\"");
  // Cuts from the key's opening quote through the line break. The rest stays valid JSON as long as
  // another entry follows this one.
  text.erase(at, text.find('\n', at) - at + 1);
  std::ofstream(res / "Data" / "RemoteConfigDefaults.json") << text;
  const std::string before = engine::Paths::ResourceFolder();
  engine::Paths::SetResourceFolder(res.string());
  callbacks.clear();
  // A marker value: it survives only if the missing key leaves the field alone.
  C::offerMinWave = 21;
  auto ok = std::make_shared<FakeRemoteConfigService>();
  auto* missing = Start(ok);
  // The defaults are read inside Initialize, so the folder can be put back before the answer is
  // taken.
  engine::Paths::SetResourceFolder(before);
  Step();
  EXPECT_TRUE(log.Contains("offer_start is missing"));
  EXPECT_EQ(C::offerMinWave, 21);
  EXPECT_EQ(missing->status(), ComponentStatus::INITIALIZED);
  EXPECT_EQ(callbacks, std::vector<bool>{true});
}

// The desktop's service against the local HTTPS server: fetched, kept for 6 h in the data
// folder, fetched anew after that or when debugging; with no address, done at once.
TEST_F(RemoteConfig, FetchedOverHttpsAndKeptSixHours) {
  test::TestHttpServer secure(true);
  secure.Answer("/config", 200, R"({"offer_waves": 31, "time_retriever_https": "http://plain.example"})");
  engine::Settings::Set("ca_file", secure.certificateFile());
  // The key is a marker that the checks below look for in the kept file and in the log.
  engine::Settings::Set("remote_config_url", secure.base() + "/config?key=S3CRET");

  auto* r = Start(std::make_shared<HttpsRemoteConfigService>());
  AwaitDone(r);
  EXPECT_EQ(r->status(), ComponentStatus::INITIALIZED);
  EXPECT_EQ(C::offerWaveFlag, 31);
  EXPECT_EQ(C::TIMERETRIEVER_HTTPS, "");  // refused: not https
  EXPECT_EQ(secure.requestCount(), 1u);
  const std::string kept = *engine::Files::Read((data / HttpsRemoteConfigService::kCacheFile).string());
  EXPECT_EQ(kept.find("S3CRET"), std::string::npos);
  for (auto& [type, line] : log.lines) EXPECT_EQ(line.find("S3CRET"), std::string::npos) << line;

  // A later start within the period asks nothing; past it, or debugging, it asks again.
  struct Case {
    double after;
    bool debug;
    size_t requests;
  } cases[] = {{5 * 3600, false, 1}, {0, true, 2}, {6 * 3600 + 1, false, 3}};
  // Clock and kept file carry over between cases. Five hours is within the period, so the count
  // stays 1; the debug start makes it 2; 21601 seconds after that is past the period, which makes
  // it 3.
  for (const Case& c : cases) {
    clock->Advance(c.after);
    // Put back to 25 so that a 31 left by the round before cannot satisfy the check.
    C::offerWaveFlag = 25;
    world.DestroyImmediate(r);
    r = Start(std::make_shared<HttpsRemoteConfigService>(), c.debug);
    AwaitDone(r);
    EXPECT_EQ(C::offerWaveFlag, 31) << c.after;
    EXPECT_EQ(secure.requestCount(), c.requests) << c.after;
  }

  // Answers that are no configuration fail the fetch; a plain address is never asked.
  struct Bad {
    const char* path;
    int status;
    const char* body;
  } bad[] = {{"/config", 500, "{}"}, {"/config", 200, "[1,2]"}, {"/config", 200, "{\"a\":"}};
  // A good body under status 500, a top-level array and a truncated object each have to fail.
  for (const Bad& b : bad) {
    // A kept answer would spare the request, and the bad reply would never be read.
    std::filesystem::remove(data / HttpsRemoteConfigService::kCacheFile);
    secure.Answer(b.path, b.status, b.body);
    callbacks.clear();
    world.DestroyImmediate(r);
    r = Start(std::make_shared<HttpsRemoteConfigService>());
    AwaitDone(r);
    EXPECT_EQ(r->status(), ComponentStatus::ERROR) << b.body;
    EXPECT_EQ(callbacks, std::vector<bool>{false}) << b.body;
  }
  test::TestHttpServer plain(false);
  engine::Settings::Set("remote_config_url", plain.base() + "/config");
  world.DestroyImmediate(r);
  r = Start(std::make_shared<HttpsRemoteConfigService>());
  AwaitDone(r);
  EXPECT_EQ(r->status(), ComponentStatus::ERROR);
  EXPECT_EQ(plain.requestCount(), 0u);

  // No address: completes without remote values (the service reads its defaults).
  engine::Settings::Clear("remote_config_url");
  callbacks.clear();
  // Zeroed so that the 600 below has to be applied by this start.
  C::offerDuration = 0;
  world.DestroyImmediate(r);
  r = Start(std::make_shared<HttpsRemoteConfigService>());
  Step();
  EXPECT_EQ(r->status(), ComponentStatus::INITIALIZED);
  EXPECT_EQ(callbacks, std::vector<bool>{true});
  EXPECT_EQ(C::offerWaveFlag, 25);
  EXPECT_EQ(C::offerDuration, 600.0f);
}

}  // namespace
}  // namespace castra
