#pragma once
// The one provider of the older ad layer, over the same ads SDK as mediation. A banner view
// is made at its first show; an interstitial and a video are asked for when their ids are
// given. The SDK's events are handed to the game thread before they change anything.
#include <memory>
#include <string>

#include "engine/Object.h"
#include "services/IAdsSdk.h"
#include "services/IBanners.h"
#include "services/IInterstitial.h"
#include "services/IProvider.h"
#include "services/IRewardedVideo.h"

namespace castra {

class AdNetworkProvider : public IProvider, public IBanners, public IInterstitial, public IRewardedVideo {
 public:
  explicit AdNetworkProvider(std::shared_ptr<IAdsSdk> sdk) : sdk_(std::move(sdk)) {}

  void Initialize(LanternEngine* engine, LanternEngineAds* ads, bool debug) override;
  void OnApplicationPause(bool) override {}

  void InitializeBanner(const std::string& id) override { bannerID = id; }
  void RequestBanner(AdsBannerPosition position) override;
  void ShowBanner(AdsBannerPosition position) override;
  void HideBanner() override;
  bool IsShowingBanner() const override { return showingBanner; }
  bool CheckReadyBanner() const override { return bannerAd != nullptr; }
  void CheckRoutineBanner() override {}
  void DestroyBanner() override;

  void InitializeInterstitial(const std::string& id) override;
  void RequestInterstitial() override;
  void ShowInterstitial() override;
  bool CheckReadyInterstitial() const override { return interstitialAd && interstitialAd->IsLoaded(); }
  void CheckRoutineInterstitial() override;
  void DestroyInterstitial() override;

  void InitializeRewardedVideo(const std::string& id) override;
  void PreloadVideoReward() override;
  void ShowVideoReward() override;
  bool CheckReadyVideoReward() const override { return videoRewardAd && videoRewardAd->IsLoaded(); }
  void CheckRoutineRewardedVideo() override;
  void DestroyVideoReward() override {}

  // The SDK's events, on the game thread.
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleVideoOpened();
  void HandleVideoRewarded();
  void HandleVideoClosed();
  void HandleVideoFailedToShow(const std::string& message);
  // Raised by no SDK event: the player left the game through an ad.
  void HandleAdLeftApplication() { hasClickedAd = true; }

  // "AdClick" + 1; the 1st, 2nd and 5th click send their events.
  static void AddClick();

  std::string bannerID, interstitialID, videoRewardUnitID;
  AdsBannerPosition oldPositionBanner = AdsBannerPosition::Null;
  bool debugEnabled = false;
  bool videoSeen = false;
  bool showingBanner = false;
  bool hasClickedAd = false;
  std::shared_ptr<IAdsSdkAd> bannerAd, interstitialAd, videoRewardAd;
  engine::Ref<LanternEngine> lanternEngine;

 private:
  LanternEngineAds* Ads() const;
  void Debug(const std::string& line) const;
  std::shared_ptr<IAdsSdk> sdk_;
  engine::Ref<LanternEngineAds> ads_;
  MainThreadPoster post_;
};

}  // namespace castra
