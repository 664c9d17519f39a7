#pragma once
// Where a social-network SDK would start. The game has none: every operation does nothing,
// and the component's status stays OFF (it is never in the start-up's wait list).
#include "framework/AbstractLanternEngineComponent.h"

namespace castra {

class LanternEngineSocialNetwork : public AbstractLanternEngineComponent {
 public:
  void Initialize(LanternEngine* engine) {}
  void TryAppInit() {}
  void OnApplicationPause(bool paused) override {}
};

}  // namespace castra
