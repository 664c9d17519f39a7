#pragma once
// Ad mediation: a rewarded video, an interstitial and a banner. It starts once server time
// is known (the first answer, or at once when it is already there). Until the ads SDK is
// built no ad is ever loaded; tests script `videoLoaded`, `interstitialLoaded` and what a
// shown video comes to.
#include "framework/AbstractLanternEngineComponent.h"
#include "services/MediationConfiguration.h"

namespace castra {

class MediationController : public AbstractLanternEngineComponent {
 public:
  enum class VideoState { NONE, PLAYING, COMPLETED, SKIPPED };

  // Scripting (and, later, the SDK's answers).
  bool videoLoaded = false;
  bool interstitialLoaded = false;
  VideoState videoState = VideoState::NONE;
  bool bannerShown = false;

  // Called once by the engine; disabled mediation stays OFF.
  void TryInit(const MediationConfiguration* configuration);
  bool videoRewardEnabled() const { return enabled_ && config_.enableVideoReward; }
  bool interstitialEnabled() const { return enabled_ && config_.enableInterstitial; }
  bool bannerEnabled() const { return enabled_ && config_.enableBanner; }

  bool IsVideoRewardLoaded() const { return status() == ComponentStatus::INITIALIZED && videoLoaded; }
  bool IsVideoRewardPlaying() const { return videoState == VideoState::PLAYING; }
  bool IsVideoRewardCompleted() const { return videoState == VideoState::COMPLETED; }
  // Each true when an ad was shown.
  bool ShowVideoReward();
  bool ShowInterstitial();
  bool ShowBanner();
  void HideBanner() { bannerShown = false; }

 private:
  void HandleTime();
  MediationConfiguration config_;
  bool enabled_ = false;
};

}  // namespace castra
