#pragma once
// Local notifications of the device: schedule one after a delay (once or repeating) and
// cancel it by id. Ids in use: 1 the tavern's next mission, 3 the full bank.
// The service registers itself in LanternInjector under this interface type; while none
// is registered the game schedules nothing. Implementations refuse (with a log line)
// while they are not initialised; null texts are empty.
#include <string>

#include "framework/AbstractLanternEngineComponent.h"

namespace castra {

class ILanternEngineLocalNotifications : public AbstractLanternEngineComponent {
 public:
  // The engine's start; a service with nothing to set up is ready at once.
  virtual void Initialize(LanternEngine* engine, bool isDebugEnabled) {
    debugEnabled = isDebugEnabled;
    SetStatus(ComponentStatus::INITIALIZING);
    SetStatus(ComponentStatus::INITIALIZED);
  }
  virtual void SetNotification(int timeInSeconds, const std::string& title, const std::string& body, int id) = 0;
  virtual void SetRepeatNotification(int timeInSeconds, int timeRepeatInSeconds, const std::string& title,
                                     const std::string& body, int id) = 0;
  virtual void CancelNotification(int id) = 0;
  virtual void CancelAllNotifications() = 0;
};

}  // namespace castra
