#include "services/LanternEngineIAPService.h"

namespace castra {

void LanternEngineIAPService::Initialize(LanternEngine* engine, const LanternEngineIAPConfiguration& configuration) {
  SetStatus(ComponentStatus::INITIALIZING);
  (void)engine;
  debugEnabled = configuration.debugIAP;
  SetStatus(ComponentStatus::INITIALIZED);
}

}  // namespace castra
