/*
 * Keeps a component's loading status and announces it; a time-out goes through SetStatus too, so
 * listeners hear of it.
 */
#include "framework/AbstractLanternEngineComponent.h"

namespace castra {

void AbstractLanternEngineComponent::SetStatus(ComponentStatus s) {
  // Stored first, so a listener that reads status() sees the new value.
  status_ = s;
  onStatusChange.Dispatch(s);
}

bool AbstractLanternEngineComponent::GetComponentDoneLoading() const {
  return status_ == ComponentStatus::INITIALIZED || status_ == ComponentStatus::ERROR ||
         status_ == ComponentStatus::TIME_OUT;
}

void AbstractLanternEngineComponent::CheckStatusTimedout(float time, float timeoutTime) {
  // A time exactly equal to the limit does not time out yet.
  if (time > timeoutTime && canBeTimedout) SetStatus(ComponentStatus::TIME_OUT);
}

void AbstractLanternEngineComponent::TryLogDebugInfo(const std::string&) const {}
void AbstractLanternEngineComponent::TryLogDebugError(const std::string&) const {}

}  // namespace castra
