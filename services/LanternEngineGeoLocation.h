#pragma once
// The player's country code. Until its geo-IP question is built it starts at once with
// no code known.
#include <string>

#include "framework/AbstractLanternEngineComponent.h"

namespace castra {

class LanternEngineGeoLocation : public AbstractLanternEngineComponent {
 public:
  void Initialize(LanternEngine* engine, bool isDebugEnabled);
  std::string countryCode;
};

}  // namespace castra
