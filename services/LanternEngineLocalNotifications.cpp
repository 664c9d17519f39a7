#include "services/LanternEngineLocalNotifications.h"

namespace castra {

void LanternEngineLocalNotifications::SetNotification(int timeInSeconds, const std::string&, const std::string&,
                                                      int id) {
  if (status() != ComponentStatus::INITIALIZED) {
    TryLogDebugError("LOCAL NOTIFICATIONS - not initialised; nothing scheduled");
    return;
  }
  TryLogDebugInfo("LOCAL NOTIFICATIONS - " + std::to_string(id) + " in " + std::to_string(timeInSeconds) + " s");
}

void LanternEngineLocalNotifications::SetRepeatNotification(int timeInSeconds, int, const std::string& title,
                                                            const std::string& body, int id) {
  SetNotification(timeInSeconds, title, body, id);
}

void LanternEngineLocalNotifications::CancelNotification(int id) {
  TryLogDebugInfo("LOCAL NOTIFICATIONS - cancel " + std::to_string(id));
}

}  // namespace castra
