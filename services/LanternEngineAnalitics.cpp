#include "services/LanternEngineAnalitics.h"

namespace castra {

void LanternEngineAnalitics::Initialize(LanternEngine* engine, bool isDebugEnabled) {
  SetStatus(ComponentStatus::INITIALIZING);
  (void)engine;
  debugEnabled = isDebugEnabled;
  SetStatus(ComponentStatus::INITIALIZED);
}

void LanternEngineAnalitics::SendCustomAnalitic(const std::string& event, const Params&) {
  TryLogDebugInfo("ANALYTICS - " + event);
}

}  // namespace castra
