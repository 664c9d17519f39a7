/*
 * Takes the debug flag from the configuration and reports itself ready within the same call.
 */
#include "services/LanternEngineIAP.h"

namespace castra {

void LanternEngineIAP::Initialize(LanternEngine* engine, const LanternEngineIAPConfiguration& configuration) {
  SetStatus(ComponentStatus::INITIALIZING);
  (void)engine;
  debugEnabled = configuration.debugIAP;
  SetStatus(ComponentStatus::INITIALIZED);
}

}  // namespace castra
