/*
 * Runs the engine's whole start-up in a test world, from the builder through consent, sign-in and
 * the other services to server time and the main scene. Build creates the engine with a fake
 * platform and a fake time server, and each Step then moves the start-up on by a frame. The tests
 * follow it through the wait list in engineComponents, the recorded events and the active scene.
 * The hooks and the injector are static, so the fixture clears them for the next test.
 */
#include "services/LanternEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Prefs.h"
#include "engine/World.h"
#include "framework/LanternEngineConfiguration.h"
#include "framework/LanternInjector.h"
#include "framework/LanternTimeManager.h"
#include "framework/RecordingAnalytics.h"
#include "services/FakeGameServices.h"
#include "services/FakeTimeRetriever.h"
#include "services/LanternEngineBuilder.h"
#include "services/LanternEngineGameServices.h"
#include "services/LanternEngineAnalitics.h"
#include "services/LanternEngineGeoLocation.h"
#include "services/LanternEngineIAPService.h"
#include "services/LanternEngineLocalNotifications.h"
#include "services/LanternEnginePrivacy.h"
#include "services/LanternEngineRemoteConfigRetriever.h"
#include "services/LanternEngineSocial.h"
#include "services/MediationController.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class Boot : public test::TestWorld {
 protected:
  Boot() {
    LanternInjector::the().Reset();
    world.scenes().Register("SplashScene", [] {});
    // Each build of the scene is counted, so a second load would show as 2.
    world.scenes().Register("MainScene", [this] {
      ++mainSceneBuilds;
      engine::CreateObject("MainSceneMarker");
    });
    world.scenes().LoadScene("SplashScene");
    Step();
    // Installed before Build, since the play time is restored while the engine is being built.
    LanternEngine::hooks.frameStep = [this](float dt) { playTime += dt; };
    LanternEngine::hooks.restorePlayTime = [this] { ++restores; };
    // Static, so a value left by an earlier test would carry over.
    LanternEngineGameServices::cloudLegacyTry = false;
    platform = std::make_shared<FakeGameServices>();
  }
  ~Boot() override {
    // The hooks capture this fixture and must not outlive it.
    LanternEngine::hooks = {};
    LanternInjector::the().Reset();
  }
  void Build(bool consent = true) {
    // Written before the engine starts, which is when it decides whether to wait for the player.
    engine::Prefs::SetInt(LanternEnginePrivacy::keyAcceptance, consent ? 1 : 0);
    lantern = LanternEngineBuilder::Build({platform, false});
    time = dynamic_cast<FakeTimeRetriever*>(lantern->lanternEngineTimeRetriever.get());
    // Set after Build but still early enough: the engine initializes server time only once remote
    // configuration has finished.
    time->answerOnInitialize = 1767225600.0;
    analytics = lantern->gameObject()->AddComponent<test::RecordingAnalytics>();
    // In place before the first Step, so the events sent from Start on reach the recorder.
    LanternInjector::the().SetObject<IAnalytics>(analytics);
  }
  bool MainActive() { return world.scenes().activeSceneName() == "MainScene"; }
  std::vector<std::string> WaitList() const {
    std::vector<std::string> names;
    // Both sides of a comparison use typeid names, so their spelling, which differs between
    // compilers, does not matter. An entry whose component no longer exists reads "gone".
    for (auto& c : lantern->engineComponents) names.push_back(c ? typeid(*c.get()).name() : "gone");
    return names;
  }
  int CountEvents(const std::string& name) const {
    return static_cast<int>(std::count_if(analytics->events.begin(), analytics->events.end(),
                                          [&](const auto& e) { return e.name == name; }));
  }

  std::shared_ptr<FakeGameServices> platform;
  LanternEngine* lantern = nullptr;
  FakeTimeRetriever* time = nullptr;
  test::RecordingAnalytics* analytics = nullptr;
  float playTime = 0;
  int restores = 0;
  int mainSceneBuilds = 0;
};

TEST_F(Boot, StartUpOrderAndTheLoadingEnd) {
  Build();
  EXPECT_EQ(restores, 1);
  EXPECT_TRUE(LanternInjector::the().InjectInstance<LanternEngine>() == lantern);
  EXPECT_TRUE(LanternInjector::the().InjectInstance<ILanternEngineTimeRetriever>() == time);
  EXPECT_TRUE(lantern->initializing);
  const long long loadingFrom = world.time().frameCount;
  Step();  // Start: consent given, sign-in and the cloud load, then every other service
  EXPECT_EQ(platform->calls.front(), "Authenticate silent");
  // The order is checked too, because the wait list grows as each service is started.
  const std::vector<std::string> expected = {
      typeid(LanternEnginePrivacy).name(), typeid(LanternEngineAnalitics).name(),
      typeid(LanternEngineGameServices).name(), typeid(LanternEngineSocial).name(),
      typeid(LanternEngineGeoLocation).name(), typeid(LanternEngineLocalNotifications).name(),
      typeid(LanternEngineIAPService).name(), typeid(LanternEngineRemoteConfigRetriever).name(),
      typeid(MediationController).name()};
  EXPECT_EQ(WaitList(), expected);
  ASSERT_EQ(CountEvents("gameStarted"), 1);
  auto& started = *std::find_if(analytics->events.begin(), analytics->events.end(),
                                [](const auto& e) { return e.name == "gameStarted"; });
  EXPECT_EQ(started.params, (IAnalytics::Params{{"timeRetrieverStatus", "False"}, {"deviceConnectionStatus", "True"}}));
  Step();  // remote configuration answers on the game thread: server time starts, answers
  // Server time joins last, as the tenth entry, and is told that remote configuration is active.
  ASSERT_EQ(lantern->engineComponents.size(), expected.size() + 1);
  EXPECT_TRUE(lantern->engineComponents.back() == time);
  EXPECT_EQ(time->remoteActiveSeen, std::vector<bool>{true});
  int frames = 0;
  while (!MainActive() && frames < 300) {
    EXPECT_EQ(playTime, 0);  // nothing counts before the start-up ends
    Step();
    ++frames;
  }
  ASSERT_TRUE(MainActive());
  // At 30 frames a second, 30 frames make that second.
  EXPECT_GE(world.time().frameCount - loadingFrom, 30);  // at least 1 s of loading
  EXPECT_LT(frames, 60);
  EXPECT_FALSE(lantern->initializing);
  EXPECT_EQ(lantern->lanternTimeManager->status(), ComponentStatus::INITIALIZED);
  EXPECT_TRUE(LanternInjector::the().InjectInstance<LanternEngine>() == lantern);  // it survived the load
  EXPECT_EQ(lantern->mediationController->status(), ComponentStatus::INITIALIZED);
  world.time().timeScale = 0;  // paused: still counting, unscaled
  Run(30);
  // The 30 paused frames give 1 s, and the frame that ended the start-up may add 1/30 s, hence
  // about 1.033.
  EXPECT_NEAR(playTime, 1.0f + 1.0f / 30.0f, 0.05f);
}

TEST_F(Boot, MediationThatNeverStartsHoldsTheSceneUntilTheTimeOut) {
  Build();
  // Changed after Build and before the first Step, in which the engine starts the controller.
  lantern->mediationConfiguration->enableMediation = false;
  Step();
  int frames = 0;
  while (!MainActive() && frames < 600) {
    Step();
    ++frames;
  }
  ASSERT_TRUE(MainActive());
  // Ten seconds are 300 frames. The limit has to be passed, not just reached, so the scene may
  // come a few frames later.
  EXPECT_GE(frames, 300);  // 10 s strictly exceeded
  EXPECT_LE(frames, 310);
  EXPECT_EQ(lantern->mediationController->status(), ComponentStatus::TIME_OUT);
}

TEST_F(Boot, WithoutConsentNothingStartsUntilThePlayerAccepts) {
  Build(false);
  // 90 frames are 3 s, one more than the delay of the consent window.
  Run(90);
  EXPECT_TRUE(platform->calls.empty());
  EXPECT_EQ(lantern->engineComponents.size(), 2u);  // consent and analytics
  EXPECT_TRUE(log.Contains("--accept-terms"));      // the window was due after 2 s
  EXPECT_EQ(CountEvents("gdprRequest"), 1);
  // Accepting continues the start-up inside the call: the sign-in and the events are checked
  // without another Step.
  lantern->lanternEnginePrivacy->AcceptAndContinue();
  EXPECT_EQ(engine::Prefs::GetInt(LanternEnginePrivacy::keyAcceptance), 1);
  EXPECT_EQ(platform->calls.front(), "Authenticate silent");
  EXPECT_EQ(CountEvents("gdprAccepted"), 1);
  EXPECT_EQ(CountEvents("gameStarted"), 1);
}

TEST_F(Boot, GameServicesDisabledGoStraightToTheOtherServices) {
  Build();
  lantern->lanternEngineGameServicesConfiguration->enableGameServices = false;
  Step();
  EXPECT_TRUE(platform->calls.empty());
  EXPECT_EQ(CountEvents("gameStarted"), 1);
  // Nine entries would be waiting here with game services enabled.
  EXPECT_EQ(lantern->engineComponents.size(), 8u);  // no game services in the wait list
}

TEST_F(Boot, ASecondTryAfterStartUpOnlyRetriesTheSignIn) {
  Build();
  Step();
  platform->calls.clear();
  // Both tries reach the sign-in, but the other services are not started again, so gameStarted
  // stays at one.
  lantern->TryGameServicesConnection(true);
  lantern->TryGameServicesConnection(false);
  EXPECT_EQ(CountEvents("gameStarted"), 1);
  EXPECT_EQ(std::count(platform->calls.begin(), platform->calls.end(), "Authenticate silent"), 2);
  world.RunUntil([&] { return MainActive(); }, 300);
  // With the main scene up, another try must not load it a second time.
  lantern->TryGameServicesConnection(true);
  Run(10);
  EXPECT_EQ(mainSceneBuilds, 1);
  EXPECT_EQ(CountEvents("gameStarted"), 1);
}

TEST_F(Boot, ASecondEngineDestroysItself) {
  Build();
  Step();
  world.RunUntil([&] { return MainActive(); }, 300);
  const float before = playTime;
  LanternEngine* second = LanternEngineBuilder::Build({platform, false});
  // The second engine knows it is a duplicate as soon as it is built; the frames that follow
  // remove it.
  EXPECT_TRUE(second->duplicate());
  Run(3);
  EXPECT_TRUE(LanternInjector::the().InjectInstance<LanternEngine>() == lantern);
  // Three frames add 0.1 s; two engines counting would add 0.2.
  EXPECT_NEAR(playTime - before, 3.0f / 30.0f, 1e-4);  // counted once per frame
  EXPECT_EQ(world.FindObjectsOfType<LanternEngine>().size(), 1u);
}

}  // namespace
}  // namespace castra
