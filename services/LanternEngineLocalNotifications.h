#pragma once
// Local notifications until the device's service is built: it accepts and forgets every
// notification (a log line each), once initialised.
#include "services/ILanternEngineLocalNotifications.h"

namespace castra {

class LanternEngineLocalNotifications : public ILanternEngineLocalNotifications {
 public:
  void SetNotification(int timeInSeconds, const std::string& title, const std::string& body, int id) override;
  void SetRepeatNotification(int timeInSeconds, int timeRepeatInSeconds, const std::string& title,
                             const std::string& body, int id) override;
  void CancelNotification(int id) override;
};

}  // namespace castra
