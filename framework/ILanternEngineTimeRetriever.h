#pragma once
// Server time: the trusted clock of the game, in seconds since 1970 UTC, known once the
// service reports INITIALIZED or onTimeRetrieved fired; it then advances with unscaled
// frame time and is corrected after a return from the background. The persistent timers,
// ad mediation, the bank, the offers and the tavern read it.
//
// The framework's timer manager needs it, so the interface sits here (as IAnalytics does);
// the implementations live in services/ (LanternEngineTimeRetriever, the HTTP one, and
// FakeTimeRetriever, the scriptable one). Each registers itself in LanternInjector under
// this interface type.
#include <chrono>

#include "framework/AbstractLanternEngineComponent.h"
#include "framework/LanternSignal.h"
#include "framework/LanternTypedSignal.h"

namespace castra {

struct LanternEngineConfiguration;

// A UTC instant with sub-second precision.
using LanternDateTime = std::chrono::sys_time<std::chrono::duration<double>>;
using LanternDuration = std::chrono::duration<double>;

class ILanternEngineTimeRetriever : public AbstractLanternEngineComponent {
 public:
  // Started by the boot singleton: at once (remoteActive true) or from the remote
  // configuration's completion with its success flag.
  virtual void Initialize(LanternEngine* lanternEngine, const LanternEngineConfiguration& configuration,
                          bool isDebugEnabled, bool remoteActive) = 0;
  // The server time while the service is enabled; -1 when it is disabled. Valid once the
  // status is INITIALIZED or onTimeRetrieved fired.
  virtual double lastTimeStamp() const = 0;
  // True until the first frame with a known time, and again from a pause until the next.
  virtual bool IsPaused() const = 0;
  virtual void TryRequestTime(bool overwrite, bool useFallback) = 0;

  // 1970-01-01 UTC plus the given seconds.
  static LanternDateTime UnixTimeStampToDateTime(double unixTimeStamp) {
    return LanternDateTime(LanternDuration(unixTimeStamp));
  }

  // Every valid answer.
  LanternSignal onTimeRetrieved;
  // The seconds added after a pause.
  LanternTypedSignal<float> onTimeFix;
};

}  // namespace castra
