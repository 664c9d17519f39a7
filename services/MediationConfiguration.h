#pragma once
// The ad settings, beside the engine (scene data, chosen per build).
#include <string>

#include "engine/Component.h"

namespace castra {

class MediationConfiguration : public engine::Component {
 public:
  bool enableMediation = true;  // when false the controller creates nothing
  bool enableBanners = true;
  bool enableInterstitials = true;
  bool enableVideoRewards = true;
  std::string bannerId = "castra-desktop-banner";
  std::string interstitialId = "castra-desktop-interstitial";
  std::string videoRewardId = "castra-desktop-video";

  // Each its own flag only.
  bool IsMediationEnabled() const { return enableMediation; }
  bool IsBannerEnabled() const { return enableBanners; }
  bool IsInterstitialEnabled() const { return enableInterstitials; }
  bool IsVideoRewardEnabled() const { return enableVideoRewards; }
  const std::string& BannerId() const { return bannerId; }
  const std::string& InterstitialId() const { return interstitialId; }
  const std::string& VideoRewardId() const { return videoRewardId; }
};

}  // namespace castra
