#pragma once
// A scriptable notification service for tests and for scenes started without the boot
// scenes: it records every request in order and keeps what is scheduled by id.
//   LanternInjector::the().SetObject<ILanternEngineLocalNotifications>(fake);
#include <map>
#include <string>
#include <vector>

#include "services/ILanternEngineLocalNotifications.h"

namespace castra {

class FakeLocalNotifications : public ILanternEngineLocalNotifications {
 public:
  struct Scheduled {
    int firstSeconds = 0;
    int repeatSeconds = 0;  // 0: once
    std::string title, body;
  };
  struct Request {
    std::string kind;  // "set", "repeat", "cancel", "cancel_all"
    int id = 0;
    int firstSeconds = 0;
    int repeatSeconds = 0;
  };

  FakeLocalNotifications() { SetStatus(ComponentStatus::INITIALIZED); }

  void SetNotification(int timeInSeconds, const std::string& title, const std::string& body, int id) override;
  void SetRepeatNotification(int timeInSeconds, int timeRepeatInSeconds, const std::string& title,
                             const std::string& body, int id) override;
  void CancelNotification(int id) override;
  void CancelAllNotifications() override;

  std::vector<Request> requests;
  std::map<int, Scheduled> scheduled;
  bool IsScheduled(int id) const { return scheduled.count(id) != 0; }
};

}  // namespace castra
