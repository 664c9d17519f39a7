// The engine facade's policy: the autosave gates, cloud saves, game services refused while
// disabled, and the ad entry points with their impression events.
#include "game/LanternEngineFacade.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "FlowFixture.h"
#include "engine/Device.h"
#include "framework/LanternInjector.h"
#include "game/HeadlessBattle.h"
#include "game/StandIns.h"
#include "game/StartupHooks.h"
#include "services/FakeAdsSdk.h"
#include "services/FakeGameServices.h"
#include "services/FakeTimeRetriever.h"
#include "services/LanternEngine.h"
#include "services/LanternEngineBuilder.h"
#include "services/LanternEngineGameServices.h"
#include "services/MediationController.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"

namespace castra {
namespace {

using P = PlayerPrefsController;

class Facade : public test::TestWorld {
 protected:
  Facade() {
    HeadlessBattle::ResetProcessState();
    WireStartupHooks();
    Rebuild();
  }
  // A fresh engine object (the API level is read when it starts).
  void Rebuild() {
    if (lantern) {
      world.DestroyImmediate(lantern->gameObject());
      for (const char* n : {"LanternEngineConfigGeneral", "LanternEngineConfigAndroid"})
        if (auto* go = world.Find(n)) world.DestroyImmediate(go);
    }
    LanternInjector::the().Reset();
    platform = std::make_shared<FakeGameServices>();
    ads = std::make_shared<FakeAdsSdk>();
    ads->loadAtOnce = true;
    lantern = LanternEngineBuilder::Build({.gameServices = platform, .realServerTime = false, .ads = ads});
    facade = lantern->gameObject()->AddComponent<LanternEngineFacade>();
    analytics = lantern->gameObject()->AddComponent<AnalyticsStandIn>();
    platform->Authenticate(true, nullptr);
    mediation = lantern->mediationController.get();
    // As its start would: the component knows its leaderboards.
    lantern->lanternEngineGameServices->lanternEngineGameServicesConfiguration = lantern->lanternEngineGameServicesConfiguration;
    Step();  // the engine starts; consent is not given, so nothing more
  }
  ~Facade() override {
    HeadlessBattle::ResetProcessState();
    LanternInjector::the().Reset();
  }
  int Commits() const { return static_cast<int>(std::count(platform->calls.begin(), platform->calls.end(), "Commit castra_nv")); }
  bool Heard(const std::string& e) const {
    return std::find(analytics->lastEvents.begin(), analytics->lastEvents.end(), e) != analytics->lastEvents.end();
  }
  // Server time is known, the SDK starts and the first frame asks for the ads.
  void MediationReady() {
    static_cast<FakeTimeRetriever*>(lantern->lanternEngineTimeRetriever.get())->Answer(1.8e9);
    mediation->TryInit(lantern->mediationConfiguration.get());
    Step();
    ASSERT_EQ(mediation->status(), ComponentStatus::INITIALIZED);
  }

  std::shared_ptr<FakeGameServices> platform;
  std::shared_ptr<FakeAdsSdk> ads;
  LanternEngine* lantern = nullptr;
  LanternEngineFacade* facade = nullptr;
  AnalyticsStandIn* analytics = nullptr;
  MediationController* mediation = nullptr;
};

TEST_F(Facade, AutoSaveNeedsTheIntervalAndTheTutorialStep) {
  EXPECT_TRUE(LanternInjector::the().InjectInstance<ILanternEngine>() == facade);
  P::timeSaveCounter = ConfigPrefsController::autoSaveTime + 1;
  facade->AutoSave();  // tutorial step 26 not reached
  EXPECT_EQ(Commits(), 0);
  EXPECT_GT(P::timeSaveCounter, ConfigPrefsController::autoSaveTime);
  P::tutorialSteps[26] = true;
  facade->AutoSave();
  facade->AutoSave();  // the first set the counter back to 0
  EXPECT_EQ(Commits(), 1);
  EXPECT_EQ(P::timeSaveCounter, 0);
  facade->CloudSaveGame("ignored");  // the purchase grant: no interval, no tutorial test
  EXPECT_EQ(Commits(), 2);
  EXPECT_EQ(facade->GetCloudStatus(), CloudStatus::SUCCESS);
}

// The start-up load runs before the local game is read into memory: the cloud copy's wave is
// measured against the stored one, not against the 0 of a game not read yet.
TEST_F(Facade, TheStartUpLoadSeesTheStoredWave) {
  engine::Prefs::SetInt(keys::kPlayerWave, 30);
  P::ResetToProcessStart();
  ASSERT_EQ(P::playerWave(), 0);
  EXPECT_EQ(LanternEngineGameServices::state.playerWave(), 30);
}

TEST_F(Facade, GameServicesCallsAreRefusedWhileDisabled) {
  lantern->lanternEngineGameServicesConfiguration->enableGameServices = false;
  facade->SubmitToLeaderboard(12, 0);
  facade->ShowAchievement();
  facade->GameServicesLogIn();
  EXPECT_FALSE(facade->GameServicesIsLogged());
  EXPECT_TRUE(platform->scores.empty());
  EXPECT_EQ(platform->calls.size(), 1u);  // the fixture's own sign-in only
  lantern->lanternEngineGameServicesConfiguration->enableGameServices = true;
  facade->SubmitToLeaderboard(12, 0);
  EXPECT_EQ(platform->scores["waves"], 12);
}

TEST_F(Facade, InterstitialsAndTheirImpressionEvents) {
  struct Case {
    int apiLevel;
    bool android81;
    CurrentVideoSource source;
    bool shown;
  };
  for (Case c : {Case{27, false, CurrentVideoSource::Waves, false}, Case{27, true, CurrentVideoSource::Default, true},
                 Case{30, false, CurrentVideoSource::Bank, true}}) {
    engine::Device::Info().apiLevel = c.apiLevel;
    Rebuild();
    MediationReady();
    ConfigPrefsController::android81Interstitials = c.android81;
    analytics->SetCurrentVideoSource(c.source);
    EXPECT_EQ(facade->ShowMediationInterstitial(), c.shown) << c.apiLevel;
    EXPECT_EQ(Heard("named Interstitial_Impression"), c.shown);
    EXPECT_EQ(Heard("\tAds_Interstitial_Impression Source=Bank"), c.source == CurrentVideoSource::Bank);
    if (c.shown) {
      EXPECT_EQ(analytics->videoSource, CurrentVideoSource::Default);
    }
  }
  ConfigPrefsController::android81Interstitials = false;
}

TEST_F(Facade, RewardedVideosReportThroughPolling) {
  ads->loadAtOnce = false;
  MediationReady();
  EXPECT_FALSE(facade->ShowMediationVideoReward());  // nothing loaded
  ads->Last(AdFormat::RewardedVideo)->FireLoaded();
  EXPECT_TRUE(facade->IsVideoRewardLoaded());
  EXPECT_TRUE(facade->ShowMediationVideoReward());
  EXPECT_TRUE(Heard("named VideoReward_Impression"));
  EXPECT_TRUE(Heard("\tAds_Video_Impression Source=Default"));
  EXPECT_TRUE(facade->IsVideoRewardPlaying());
  FakeAd* shown = ads->Last(AdFormat::RewardedVideo);
  ads->Last(AdFormat::RewardedVideo)->FireLoaded();
  EXPECT_FALSE(facade->ShowMediationVideoReward());  // one is playing
  shown->FireWatched(true);
  Step();
  EXPECT_FALSE(facade->IsVideoRewardPlaying());
  EXPECT_TRUE(facade->IsVideoRewardCompleted());
}

}  // namespace
}  // namespace castra
