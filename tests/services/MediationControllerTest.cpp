// Ad mediation over the scriptable SDK: the start on server time, the reload clock, the show
// and close rules with the ad-model credits, and the faults it must not have: a failed show
// left playing, SDK events applied off the game thread, disabled mediation answering true.
#include "services/MediationController.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/LanternInjector.h"
#include "services/AdHooks.h"
#include "services/FakeAdsSdk.h"
#include "services/FakeTimeRetriever.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using Model = AdHooks::Model;
using States = MediationVideoReward::States;

// One game object carries the time source, the configuration and the controller, and the fake SDK
// is handed to the controller directly. Tests raise SDK events on the fake ads, call Step to run
// the game thread, then read the controller, the counts of ads made and the three credit counters
// below.
class Mediation : public test::TestWorld {
 protected:
  Mediation() {
    // The injector and the time scale are shared by the whole process, so what an earlier test
    // left is cleared before the new time source is registered.
    LanternInjector::the().Reset();
    engine::Time::SetTimeScale(1);
    engine::GameObject* go = world.CreateObject("LanternEngine");
    time = go->AddComponent<FakeTimeRetriever>();
    LanternInjector::the().SetObject<ILanternEngineTimeRetriever>(time);
    config = go->AddComponent<MediationConfiguration>();
    mediation = go->AddComponent<MediationController>();
    sdk = std::make_shared<FakeAdsSdk>();
    sdk->adapters = {{"NetA", 0}, {"NetB", 1}};
    // The fixture keeps its own share of the SDK, so the counts can still be read and ads still
    // fired after the controller is destroyed.
    mediation->sdk = sdk;
    // The hook reads the field on each call, so a test switches the ad model by assigning to
    // model, even after the SDK has started.
    AdHooks::model = [this] { return model; };
    AdHooks::addShowInterstitial = [this](int waves) { showInterstitial += waves; };
    AdHooks::resetInterstitialCounter = [this] { interstitialCounter = 0; };
    AdHooks::countVideoSeen = [this] { ++videosSeen; };
  }
  ~Mediation() override {
    // The hooks hold this fixture's address. They are dropped here, while the fields they touch
    // still exist, so no later call can reach a dead fixture.
    AdHooks::Reset();
    LanternInjector::the().Reset();
    engine::Time::SetTimeScale(1);
  }
  // Server time known, the SDK started, its answer taken on the game thread and the first
  // loads asked for.
  void Start() {
    // Here the server time is known before TryInit. The first test below uses the opposite order,
    // and both lead to a started SDK.
    time->Answer(1.8e9);
    mediation->TryInit(config);
    // The SDK's answer waits in the queue until this step. Without it the status would still be
    // INITIALIZING.
    Step();
    ASSERT_EQ(mediation->status(), ComponentStatus::INITIALIZED);
  }
  // Gives the newest ad of the format. After a reload that is a different object, so a test that
  // needs the earlier one must keep its pointer.
  FakeAd* Video() const { return sdk->Last(AdFormat::RewardedVideo); }
  FakeAd* Interstitial() const { return sdk->Last(AdFormat::Interstitial); }
  // A loaded video shown; true when the show was accepted.
  bool ShowLoadedVideo() {
    Video()->FireLoaded();
    Step();
    return mediation->ShowVideoReward();
  }

  FakeTimeRetriever* time = nullptr;
  MediationConfiguration* config = nullptr;
  MediationController* mediation = nullptr;
  std::shared_ptr<FakeAdsSdk> sdk;
  Model model = Model::Android;
  // The hooks change these. The starting values 16 and 3 are not zero, so a test can tell an added
  // amount, a reset and an untouched counter apart.
  int showInterstitial = 16, interstitialCounter = 3, videosSeen = 0;
};

TEST_F(Mediation, StartsTheSdkOnceOnTheFirstServerTimeAndAsksForAdsOnTheNextFrame) {
  mediation->TryInit(config);
  // Frames alone do not start the SDK. With no server time the status stays OFF and initialize is
  // not called.
  Run(3);
  EXPECT_EQ(mediation->status(), ComponentStatus::OFF);
  EXPECT_EQ(sdk->initializeCalls, 0);
  EXPECT_FALSE(mediation->ShowInterstitial());  // no interstitial yet, and none asked for
  EXPECT_EQ(sdk->Made(AdFormat::Interstitial), 0);

  time->Answer(1.8e9);
  time->Answer(1.8e9 + 5);  // a second answer starts nothing more
  EXPECT_EQ(sdk->initializeCalls, 1);
  EXPECT_EQ(sdk->requestConfigurations, 1);
  EXPECT_EQ(mediation->status(), ComponentStatus::INITIALIZING);  // the result waits for the game thread
  Step();
  EXPECT_EQ(mediation->status(), ComponentStatus::INITIALIZED);
  EXPECT_EQ(sdk->Made(AdFormat::RewardedVideo), 1);
  EXPECT_EQ(sdk->Made(AdFormat::Interstitial), 1);
  EXPECT_EQ(sdk->Made(AdFormat::Banner), 0);
  MediationVideoReward* video = mediation->videoReward.get();
  mediation->TryInit(config);  // a second start keeps the ads the SDK reports to
  EXPECT_EQ(mediation->videoReward.get(), video);
  EXPECT_EQ(sdk->initializeCalls, 1);
  // The fixture gives NetA the state 0 and NetB the state 1, which is why one is logged as not
  // ready and the other as initialized.
  for (const char* line :
       {"[MediationController] Initializing...", "MEDIATION: ADAPTERS 2", "[MEDIATIONCONTROLLER] Adapter:NetA",
        "[MediationController] Adapter: NetA not ready.", "[MediationController] Adapter: NetB is initialized.",
        "[MediationController] INITIALIZED", "[MediationController] CreateRewardedAd"})
    EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(Mediation, ReloadsWhatIsNotLoadedEveryMinuteOfScaledTime) {
  Start();
  engine::Time::SetTimeScale(0);
  Run(2000);  // a paused game adds nothing to the reload clock
  EXPECT_EQ(sdk->Made(AdFormat::RewardedVideo), 1);
  engine::Time::SetTimeScale(1);
  // Half a second short of the minute there is still just the video made at the start. The next
  // second brings the clock to 60.5, past the minute, and both unloaded formats are asked for
  // again.
  RunSeconds(59.5f);
  EXPECT_EQ(sdk->Made(AdFormat::RewardedVideo), 1);
  RunSeconds(1);
  EXPECT_EQ(sdk->Made(AdFormat::RewardedVideo), 2);
  EXPECT_EQ(sdk->Made(AdFormat::Interstitial), 2);
  Video()->FireLoaded();
  Interstitial()->FireLoaded();
  RunSeconds(61);  // both loaded: nothing asked for; the banner never is
  EXPECT_EQ(sdk->Made(AdFormat::RewardedVideo), 2);
  EXPECT_EQ(sdk->Made(AdFormat::Interstitial), 2);
  EXPECT_EQ(sdk->Made(AdFormat::Banner), 0);
}

// All four rows run on one controller, so each also checks that the state left by the row before
// does not leak into it.
TEST_F(Mediation, AClosedVideoIsCompletedOnlyAfterItsRewardAndCreditsOnlyTheIOSModel) {
  struct Row {
    Model model;
    bool earned;
    States state;
    int addedWaves, seen;
  };
  // An earned reward under the iOS model adds 6 waves, 16 to 22, and counts one video seen. The
  // same reward under Android completes the video but leaves both counters alone.
  for (const Row r : {Row{Model::IOS, true, States::COMPLETED, 6, 1}, Row{Model::IOS, false, States::SKIPPED, 0, 0},
                      Row{Model::Android, true, States::COMPLETED, 0, 0}, Row{Model::NoAds, false, States::SKIPPED, 0, 0}}) {
    model = r.model;
    showInterstitial = 16;
    videosSeen = 0;
    // Start runs for the first row and is skipped after that, since the status stays INITIALIZED.
    if (mediation->status() != ComponentStatus::INITIALIZED) Start();
    ASSERT_TRUE(ShowLoadedVideo());
    EXPECT_TRUE(mediation->IsVideoRewardPlaying());
    // Read after the show and before the close, so the difference checked below is the one video
    // asked for by the close.
    const int made = sdk->Made(AdFormat::RewardedVideo);
    Video()->FireWatched(r.earned);
    Step();
    EXPECT_EQ(mediation->videoReward->state, r.state) << static_cast<int>(r.model) << r.earned;
    EXPECT_EQ(mediation->IsVideoRewardCompleted(), r.state == States::COMPLETED);
    EXPECT_EQ(showInterstitial, 16 + r.addedWaves);
    EXPECT_EQ(videosSeen, r.seen);
    EXPECT_EQ(sdk->Made(AdFormat::RewardedVideo), made + 1);  // a new video after every close
  }
  EXPECT_TRUE(log.Contains("HandleRewardedAdRewarded event received.  Type: Reward Type: 1"));
  EXPECT_TRUE(log.Contains("HandleRewardedAdClosed event received"));
}

// A show can be accepted and fail afterwards. The failure has to end the playing state, or the
// game would wait for a video that is not on screen.
TEST_F(Mediation, AFailedShowEndsSkippedSoNothingIsPaidAndTheNextShowIsAllowed) {
  model = Model::IOS;
  Start();
  ASSERT_TRUE(ShowLoadedVideo());
  Video()->FireFailedToShow("Ad was reused");
  Step();
  EXPECT_FALSE(mediation->IsVideoRewardPlaying());
  EXPECT_FALSE(mediation->IsVideoRewardCompleted());
  EXPECT_EQ(mediation->videoReward->state, States::SKIPPED);
  EXPECT_EQ(videosSeen, 0);
  EXPECT_TRUE(log.Contains("HandleRewardedAdFailedToShow event received with message: Ad was reused"));
  // One video from the start and one asked for after the failure. That second one is what the next
  // show uses.
  EXPECT_EQ(sdk->Made(AdFormat::RewardedVideo), 2);
  EXPECT_TRUE(ShowLoadedVideo());

  // A reward earned by an earlier video does not pay one closed early.
  Video()->FireWatched(true);
  Step();
  ASSERT_TRUE(ShowLoadedVideo());
  Video()->FireWatched(false);
  Step();
  EXPECT_EQ(mediation->videoReward->state, States::SKIPPED);
  // The count is 1 from the video watched to its end. The one closed early after it adds nothing,
  // even though the controller had just seen a reward.
  EXPECT_EQ(videosSeen, 1);
}

TEST_F(Mediation, EventsRaisedOnAnotherThreadChangeNothingUntilTheQueueRuns) {
  model = Model::IOS;
  // Makes the fake hold back its start answer until FinishInit, so the test can choose the thread
  // that delivers it.
  sdk->answerInitAtOnce = false;
  time->Answer(1.8e9);
  mediation->TryInit(config);
  // The join guarantees the event has been raised before the status is read. An unchanged status
  // then means the event is queued, not that the thread was slow.
  std::thread([this] { sdk->FinishInit(); }).join();
  EXPECT_EQ(mediation->status(), ComponentStatus::INITIALIZING);
  Step();
  ASSERT_EQ(mediation->status(), ComponentStatus::INITIALIZED);

  // Kept because the close below asks for a new video, after which Video() would return that one.
  FakeAd* video = Video();
  std::thread([video] { video->FireLoaded(); }).join();
  // Accepted with no Step in between, so a show does not depend on the queued loaded event having
  // run.
  ASSERT_TRUE(mediation->ShowVideoReward());
  std::thread([video] { video->FireWatched(true); }).join();
  EXPECT_TRUE(mediation->IsVideoRewardPlaying());
  EXPECT_FALSE(mediation->videoReward->videoSeen);
  EXPECT_EQ(videosSeen, 0);
  EXPECT_EQ(sdk->Made(AdFormat::RewardedVideo), 1);
  Step();
  EXPECT_TRUE(mediation->IsVideoRewardCompleted());
  EXPECT_EQ(videosSeen, 1);
  // 16 plus the 6 waves for a video seen under the iOS model, credited once the queue has run.
  EXPECT_EQ(showInterstitial, 22);

  // Events of a controller that is gone are dropped with it.
  FakeAd* next = Video();
  world.DestroyImmediate(mediation->gameObject());
  std::thread([next] { next->FireLoaded(); }).join();
  // No expectation follows. The step has to get through the queue without the late event reaching
  // the destroyed controller.
  Step();
}

// The credit is given by the show itself: it is checked before the close is fired and before any
// Step.
TEST_F(Mediation, InterstitialsCreditTheirModelWhenShownAndReloadAfterTheClose) {
  struct Row {
    Model model;
    int waves, counter;
  };
  // Android resets the counter from 3 to 0 and leaves the waves. iOS adds 5 waves, 16 to 21, and
  // leaves the counter. The other two models change neither.
  for (const Row r : {Row{Model::Android, 16, 0}, Row{Model::IOS, 21, 3}, Row{Model::NoAds, 16, 3},
                      Row{Model::Unsetted, 16, 3}}) {
    model = r.model;
    showInterstitial = 16;
    interstitialCounter = 3;
    if (mediation->status() != ComponentStatus::INITIALIZED) Start();
    // Taken after Start, so the first load is already counted. The refused show brings the count
    // to made + 1 and the close to made + 2.
    const int made = sdk->Made(AdFormat::Interstitial);
    EXPECT_FALSE(mediation->ShowInterstitial());  // not loaded: refused, and one is asked for
    EXPECT_EQ(sdk->Made(AdFormat::Interstitial), made + 1);
    Interstitial()->FireLoaded();
    ASSERT_TRUE(mediation->ShowInterstitial());
    EXPECT_EQ(showInterstitial, r.waves) << static_cast<int>(r.model);
    EXPECT_EQ(interstitialCounter, r.counter);
    Interstitial()->FireWatched(false);
    Step();
    EXPECT_EQ(sdk->Made(AdFormat::Interstitial), made + 2);
  }
  EXPECT_TRUE(log.Contains("Interstitial is not ready yet"));
  EXPECT_TRUE(log.Contains("HandleInterstitialClosed event received"));
}

TEST_F(Mediation, TheBannerShowsAtTheBottomBeforeItHasLoaded) {
  Start();
  EXPECT_TRUE(mediation->ShowBanner());
  FakeAd* banner = sdk->Last(AdFormat::Banner);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->position, AdPosition::Bottom);
  EXPECT_EQ(banner->shows, 1);
  // The show was counted although nothing has loaded. Unlike the video and the interstitial, a
  // banner does not have to be loaded for its show to be accepted.
  EXPECT_FALSE(banner->IsLoaded());
  EXPECT_TRUE(mediation->ShowBanner());  // a new view each time, the old one destroyed
  EXPECT_TRUE(banner->destroyed);
  mediation->HideBanner();
  // Last returns the second view, so this checks that hiding acts on the current banner and not on
  // the destroyed one.
  EXPECT_EQ(sdk->Last(AdFormat::Banner)->hides, 1);
}

// No server time arrives, so no first load was asked for. The first show finds no ad object, is
// refused and creates one. The second finds that object still unloaded, is refused too, and logs a
// different message.
TEST_F(Mediation, WithoutServerTimeAShownVideoIsRefusedAndAsksForOne) {
  mediation->TryInit(config);
  EXPECT_FALSE(mediation->IsVideoRewardLoaded());
  EXPECT_TRUE(log.Contains("[VIDEO REWARD] Video is not loaded"));
  EXPECT_FALSE(mediation->ShowVideoReward());
  EXPECT_TRUE(log.Contains("Rewarded ad is not instantiated"));
  EXPECT_EQ(sdk->Made(AdFormat::RewardedVideo), 1);
  EXPECT_FALSE(mediation->ShowVideoReward());
  EXPECT_TRUE(log.Contains("Rewarded ad is not ready yet"));
}

TEST_F(Mediation, DisabledOrMissingConfigurationCreatesNothingAndAnswersFalse) {
  // The first pass gives no configuration at all, the second a configuration with mediation
  // switched off. Server time arrives in both, so its absence cannot be what keeps the SDK from
  // starting.
  for (bool missing : {true, false}) {
    config->enableMediation = false;
    mediation->TryInit(missing ? nullptr : config);
    time->Answer(1.8e9);
    Run(3);
    EXPECT_EQ(mediation->status(), ComponentStatus::OFF);
    // On the second pass this also covers the three Show calls of the first: had one of them
    // created an ad, it would be found here.
    EXPECT_TRUE(sdk->ads.empty());
    EXPECT_EQ(sdk->initializeCalls, 0);
    for (bool answer : {mediation->IsVideoRewardEnabled(), mediation->IsInterstitialEnabled(),
                        mediation->IsBannerEnabled(), mediation->IsVideoRewardLoaded(), mediation->IsVideoRewardPlaying(),
                        mediation->IsVideoRewardCompleted(), mediation->ShowVideoReward(), mediation->ShowInterstitial(),
                        mediation->ShowBanner()})
      EXPECT_FALSE(answer) << missing;
  }
}

// Video and banner are switched off before the start and the interstitial setting is left alone,
// so one switch must not affect the others.
TEST_F(Mediation, EachFormatHasItsOwnSwitch) {
  config->enableVideoRewards = false;
  config->enableBanners = false;
  Start();
  EXPECT_FALSE(mediation->IsVideoRewardEnabled());
  EXPECT_FALSE(mediation->IsBannerEnabled());
  EXPECT_TRUE(mediation->IsInterstitialEnabled());
}

}  // namespace
}  // namespace castra
