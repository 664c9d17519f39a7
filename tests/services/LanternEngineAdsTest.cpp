// The older ad layer over the scriptable SDK: providers from the configuration, the 90 s
// routine, the banner positions, the click count, and its credits, which a rewarded video
// earns only by closing after its reward.
#include "services/LanternEngineAds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "framework/LanternInjector.h"
#include "services/AdHooks.h"
#include "services/AdNetworkProvider.h"
#include "services/FakeAdsSdk.h"
#include "services/LanternEngineAdsConfiguration.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using Status = LanternEngineAds::VideoRewardStatus;

class OlderAds : public test::TestWorld {
 protected:
  OlderAds() {
    LanternInjector::the().Reset();
    engine::GameObject* go = world.CreateObject("Ads");
    config = go->AddComponent<LanternEngineAdsConfiguration>();
    config->bannersProviders = {{AdProvider::AdNetwork, " banner-1 "}, {AdProvider::AdNetwork, "banner-2"}};
    config->interstitialsProviders = {{AdProvider::Network2, "other"}, {AdProvider::AdNetwork, "inter"}};
    config->videoRewardsProviders = {{AdProvider::AdNetwork, "video"}};
    ads = go->AddComponent<LanternEngineAds>();
    sdk = std::make_shared<FakeAdsSdk>();
    ads->sdk = sdk;
    AdHooks::model = [] { return AdHooks::Model::IOS; };
    AdHooks::addShowInterstitial = [this](int waves) { showInterstitial += waves; };
    AdHooks::countVideoSeen = [this] { ++videosSeen; };
    AdHooks::namedEvent = [this](const std::string& e) { named.push_back(e); };
  }
  ~OlderAds() override {
    AdHooks::Reset();
    LanternInjector::the().Reset();
  }
  void Start() { ads->Initialize(nullptr, config, false); }
  FakeAd* Video() const { return sdk->Last(AdFormat::RewardedVideo); }

  LanternEngineAdsConfiguration* config = nullptr;
  LanternEngineAds* ads = nullptr;
  std::shared_ptr<FakeAdsSdk> sdk;
  int showInterstitial = 16, videosSeen = 0;
  std::vector<std::string> named;
};

TEST_F(OlderAds, TheGameNeverStartsItAndItsStartBuildsTheProviderLists) {
  Run(3);
  EXPECT_EQ(ads->status(), ComponentStatus::OFF);
  EXPECT_FALSE(LanternInjector::the().HasInstance<LanternEngineAds>());
  EXPECT_TRUE(sdk->ads.empty());

  Start();
  EXPECT_EQ(ads->status(), ComponentStatus::INITIALIZED);
  EXPECT_EQ(LanternInjector::the().InjectInstance<LanternEngineAds>(), ads);
  EXPECT_EQ(ads->adsListProviders.size(), 1u);
  EXPECT_EQ(ads->adsListBanner.size(), 2u);  // the one provider, once per entry
  EXPECT_EQ(ads->adsListInterstitial.size(), 1u);
  EXPECT_EQ(ads->adsListVideoReward.size(), 1u);
  EXPECT_EQ(ads->adNetworkProvider->bannerID, "banner-2");
  EXPECT_EQ(sdk->Made(AdFormat::Banner), 0);  // made at the first show
  EXPECT_EQ(sdk->Last(AdFormat::Interstitial)->adUnitId(), "inter");
  EXPECT_EQ(Video()->loads, 1);
}

TEST_F(OlderAds, TheRoutineRunsEvery90SecondsOfUnscaledTime) {
  Start();
  FakeAd* video = Video();
  RunSeconds(89.5f);
  EXPECT_EQ(video->loads, 1);
  EXPECT_EQ(sdk->Made(AdFormat::Interstitial), 1);
  RunSeconds(1);
  EXPECT_EQ(video->loads, 2);  // the same video, loaded again
  EXPECT_EQ(sdk->Made(AdFormat::Interstitial), 2);
}

TEST_F(OlderAds, AVideoCreditsTheIOSModelOnlyWhenItClosesAfterItsReward) {
  Start();
  ads->ShowVideoReward();  // nothing ready: no show, no credit
  EXPECT_EQ(showInterstitial, 16);
  EXPECT_EQ(videosSeen, 0);

  int rewarded = 0;
  ads->onVideoRewarded = [&rewarded] { ++rewarded; };
  struct Row {
    bool earned;
    Status status;
    int waves, seen;
  };
  // The second row follows a watched video: its earlier reward must not count again.
  for (const Row r : {Row{true, Status::COMPLETED, 22, 1}, Row{false, Status::SKIPPED, 22, 1}}) {
    Video()->FireLoaded();
    ASSERT_TRUE(ads->CheckVideoReward());
    ads->ShowVideoReward();
    EXPECT_EQ(ads->videoRewardStatus, Status::PLAYING);
    EXPECT_FALSE(ads->adNetworkProvider->videoSeen);
    Video()->FireWatched(r.earned);
    Step();
    EXPECT_EQ(ads->videoRewardStatus, r.status) << r.earned;
    EXPECT_EQ(showInterstitial, r.waves);
    EXPECT_EQ(videosSeen, r.seen);
  }
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(std::count(named.begin(), named.end(), "VideoReward_Impression"), 2);

  // A video the SDK could not show does not stay playing, or the routine would never load again.
  Video()->FireLoaded();
  ads->ShowVideoReward();
  Video()->FireFailedToShow();
  Step();
  EXPECT_EQ(ads->videoRewardStatus, Status::FAILED);
}

TEST_F(OlderAds, BannerPositionsAndDisabledFormats) {
  Start();
  AdNetworkProvider* p = ads->adNetworkProvider.get();
  p->ShowBanner(AdsBannerPosition::Top);  // no view yet: one is asked for at the top
  FakeAd* first = sdk->Last(AdFormat::Banner);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->position, AdPosition::Top);
  EXPECT_EQ(first->shows, 0);
  ads->ShowBanner(AdsBannerPosition::Top);  // the same position shows the view it has
  EXPECT_EQ(first->shows, 1);
  EXPECT_TRUE(p->IsShowingBanner());
  EXPECT_EQ(named.back(), "Banner_Impression");
  ads->ShowBanner(AdsBannerPosition::Bottom);  // another position asks for a new one
  EXPECT_TRUE(first->destroyed);
  EXPECT_EQ(sdk->Last(AdFormat::Banner)->position, AdPosition::Bottom);

  config->enableInterstitials = false;
  config->enableVideoRewards = false;
  EXPECT_FALSE(ads->CheckInterstitial());
  EXPECT_FALSE(ads->CheckVideoReward());
  const size_t events = named.size();
  ads->ShowInterstitial();
  ads->ShowVideoReward();
  EXPECT_EQ(named.size(), events);
  EXPECT_EQ(showInterstitial, 16);
}

TEST_F(OlderAds, AnInterstitialCreditsWhenShownAndClicksAreCounted) {
  Start();
  sdk->Last(AdFormat::Interstitial)->FireLoaded();
  FakeAd* shown = sdk->Last(AdFormat::Interstitial);
  ads->ShowInterstitial();
  EXPECT_EQ(showInterstitial, 21);
  EXPECT_EQ(ads->interstitialStatus, LanternEngineAds::InterstitialStatus::PLAYING);
  EXPECT_EQ(sdk->Made(AdFormat::Interstitial), 2);  // the next one at once
  shown->FireOpening();
  Step();
  ads->adNetworkProvider->HandleAdLeftApplication();
  shown->FireClosed();
  Step();
  EXPECT_EQ(ads->interstitialStatus, LanternEngineAds::InterstitialStatus::IDLE);
  EXPECT_EQ(engine::Prefs::GetInt(LanternEngineAds::kAdClickKey), 1);

  engine::Prefs::SetInt(LanternEngineAds::kAdClickKey, 3);
  for (int i = 0; i < 2; ++i) AdNetworkProvider::AddClick();
  const std::vector<std::string> clicks = {"Promo_AdClick_1", "Promo_AdClick_5"};
  std::vector<std::string> seen;
  for (const std::string& e : named)
    if (e.rfind("Promo_", 0) == 0) seen.push_back(e);
  EXPECT_EQ(seen, clicks);
}

}  // namespace
}  // namespace castra
