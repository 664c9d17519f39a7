#pragma once
// The older, provider-based ad layer: per format a list of providers built from its
// configuration, a routine check every 90 s, and the first ready provider of a format shows.
// The game never starts it (it uses MediationController); a developer build starts it
// with Initialize, over the same SDK (the desktop simulator unless `sdk` is set first).
// Only its two credit constants are used by the live layer.
//
// A rewarded video credits the iOS model (+6 waves, one more "videosSeen") only when it
// closes after its reward was earned, never for a show that did not happen.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/AbstractLanternEngineComponent.h"
#include "services/IAdsSdk.h"
#include "services/IBanners.h"

namespace castra {

class AdNetworkProvider;
class IInterstitial;
class IProvider;
class IRewardedVideo;
class LanternEngineAdsConfiguration;

class LanternEngineAds : public AbstractLanternEngineComponent {
 public:
  enum class VideoRewardStatus : int { IDLE = 0, PLAYING = 1, SKIPPED = 2, COMPLETED = 3, FAILED = 4 };
  enum class InterstitialStatus : int { IDLE = 0, PLAYING = 1 };

  // Waves added to the iOS model's interstitial counter after an interstitial, and after
  // a rewarded video watched to its reward.
  static constexpr int iOSModelAdsAddInterstitial = 5;
  static constexpr int iOSModelAdsAddInterstitialAfterVideo = 6;
  static constexpr std::string_view kAdClickKey = "AdClick";  // int, ads the player left the game through

  ~LanternEngineAds() override;

  // The start entry point: creates the providers and registers the layer.
  void Initialize(LanternEngine* engine, LanternEngineAdsConfiguration* configuration, bool debug);

  void ShowBanner(AdsBannerPosition position);
  void HideBanner();
  void ShowInterstitial();
  void ShowVideoReward();
  bool CheckInterstitial();
  bool CheckVideoReward();
  bool IsEnableBanners() const;
  bool IsEnableInterstitials() const;
  bool IsEnableVideoRewards() const;

  // A provider's video closed after its reward was earned.
  void HandleVideoCompleted();

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  std::shared_ptr<IAdsSdk> sdk;
  engine::Ref<LanternEngineAdsConfiguration> lanternEngineConfigurationAds;
  std::shared_ptr<AdNetworkProvider> adNetworkProvider;
  std::vector<std::shared_ptr<IProvider>> adsListProviders;
  std::vector<std::shared_ptr<IBanners>> adsListBanner;
  std::vector<std::shared_ptr<IInterstitial>> adsListInterstitial;
  std::vector<std::shared_ptr<IRewardedVideo>> adsListVideoReward;
  std::function<void()> onAdOpened = [] {};
  std::function<void()> onAdClosed = [] {};
  std::function<void()> onVideoRewarded = [] {};
  float timeRoutineCheck = 0;
  float timeRoutineCheckFlag = 90;
  VideoRewardStatus videoRewardStatus = VideoRewardStatus::IDLE;
  InterstitialStatus interstitialStatus = InterstitialStatus::IDLE;

 private:
  bool registered_ = false;
};

}  // namespace castra
