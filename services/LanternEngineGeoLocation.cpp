#include "services/LanternEngineGeoLocation.h"

namespace castra {

void LanternEngineGeoLocation::Initialize(LanternEngine* engine, bool isDebugEnabled) {
  SetStatus(ComponentStatus::INITIALIZING);
  (void)engine;
  debugEnabled = isDebugEnabled;
  SetStatus(ComponentStatus::INITIALIZED);
}

}  // namespace castra
