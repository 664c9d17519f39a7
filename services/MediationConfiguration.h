#pragma once
// The ad settings, beside the engine (scene data).
#include "engine/Component.h"

namespace castra {

class MediationConfiguration : public engine::Component {
 public:
  bool enableMediation = true;
  bool enableVideoReward = true;
  bool enableInterstitial = true;
  bool enableBanner = true;
};

}  // namespace castra
