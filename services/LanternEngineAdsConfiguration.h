#pragma once
// The older ad layer's settings (scene data): which formats it may show and, per format,
// the providers with their ad-unit identifiers.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace castra {

// Five ad networks; only the first has a provider.
enum class AdProvider : int { AdNetwork = 0, Network1 = 1, Network2 = 2, Network3 = 3, Network4 = 4 };

struct AdProviderData {
  AdProvider provider = AdProvider::AdNetwork;
  std::string id;  // the ad-unit identifier
};

class LanternEngineAdsConfiguration : public engine::Component {
 public:
  bool enableBanners = true;
  bool enableInterstitials = true;
  bool enableVideoRewards = true;
  bool debugAds = false;
  bool videoRewardLoadBeforeStartUp = true;  // read by nothing
  std::vector<AdProviderData> bannersProviders;
  std::vector<AdProviderData> interstitialsProviders;
  std::vector<AdProviderData> videoRewardsProviders;
};

}  // namespace castra
