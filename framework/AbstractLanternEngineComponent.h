#pragma once
// Base of every service component (ads, purchases, analytics, game services, remote
// configuration, server time, consent, notifications...). It gives each a status, a signal
// announcing every status write, the loading time-out rule and two debug sinks.
// Each service has its own start operation; the base declares none and never starts,
// stops or times out a service by itself.
#include <string>

#include "engine/Component.h"
#include "framework/ComponentStatus.h"
#include "framework/LanternTypedSignal.h"

namespace castra {

class LanternEngine;

class AbstractLanternEngineComponent : public engine::Component {
 public:
  ComponentStatus status() const { return status_; }
  // Stores the value, then dispatches onStatusChange with it, even when it is unchanged.
  void SetStatus(ComponentStatus s);

  // True once the component is INITIALIZED, ERROR or TIME_OUT.
  bool GetComponentDoneLoading() const;
  // Sets TIME_OUT when `time` > `timeoutTime` and the component may be timed out.
  void CheckStatusTimedout(float time, float timeoutTime);

  // Sinks of the component's diagnostic lines; they print nothing.
  void TryLogDebugInfo(const std::string& logText) const;
  void TryLogDebugError(const std::string& logText) const;

  // The boot singleton; each component stores it in its own start operation.
  engine::Ref<LanternEngine> lanternEngine;
  // Set from the component's configuration when it starts.
  bool debugEnabled = false;
  LanternTypedSignal<ComponentStatus> onStatusChange;
  // Whether the boot singleton may time the component out.
  bool canBeTimedout = true;

 private:
  ComponentStatus status_ = ComponentStatus::OFF;
};

}  // namespace castra
