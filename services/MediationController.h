#pragma once
// Ad mediation: a rewarded video, an interstitial and a banner over the ads SDK. It starts
// the SDK once, on the first server time (or at once when it is already known), keeps a
// video and an interstitial loaded by asking again every 60 s of scaled time, and shows
// them on request. The game reaches it only through the engine facade, which adds the
// enable checks and the impression events; a video's reward reaches the game only by
// polling (playing, then completed).
//
// Every SDK event, the initialisation result included, is handed to the game thread first
// (the SDK may raise them on its own), so the state the game polls changes only there.
// With mediation disabled or no configuration nothing is created, every check and state
// query answers false and the status stays OFF.
#include <memory>

#include "framework/AbstractLanternEngineComponent.h"
#include "services/IAdsSdk.h"
#include "services/MediationBanner.h"
#include "services/MediationConfiguration.h"
#include "services/MediationInterstitial.h"
#include "services/MediationVideoReward.h"

namespace castra {

class ILanternEngineTimeRetriever;

class MediationController : public AbstractLanternEngineComponent {
 public:
  static constexpr float REQUEST_TIME = 60.0f;

  // The SDK; none at TryInit means the desktop simulator.
  std::shared_ptr<IAdsSdk> sdk;

  // Called once by the engine.
  void TryInit(MediationConfiguration* configuration);
  // Starts the SDK; also the listener on the first server time.
  void Initialize();
  // The SDK's initialisation result, on the game thread.
  void HandleInit(const std::vector<IAdsSdk::AdapterStatus>& adapters);
  // Asks for a video and an interstitial that are not loaded (never the banner).
  void Request();

  bool IsVideoRewardEnabled() const;
  bool IsInterstitialEnabled() const;
  bool IsBannerEnabled() const;
  bool ShowVideoReward();
  bool IsVideoRewardPlaying() const { return videoReward && videoReward->isPlaying(); }
  bool IsVideoRewardCompleted() const { return videoReward && videoReward->isCompleted(); }
  bool IsVideoRewardLoaded() const { return videoReward && videoReward->IsLoaded(); }
  bool ShowInterstitial();
  // True whenever a banner is configured, even before it has loaded.
  bool ShowBanner();
  void HideBanner();

  void Update() override;

  engine::Ref<MediationConfiguration> mediationConfiguration;
  std::unique_ptr<MediationVideoReward> videoReward;
  std::unique_ptr<MediationInterstitial> interstitial;
  std::unique_ptr<MediationBanner> banner;
  engine::Ref<ILanternEngineTimeRetriever> lanternEngineTimeRetriever;
  float requestTimer = 0;

 private:
  bool sdkStarted_ = false;
  bool initHandled_ = false;
};

}  // namespace castra
