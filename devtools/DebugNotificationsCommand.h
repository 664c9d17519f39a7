#pragma once
// Commands that schedule test notifications (id 0) through the notification service, held
// as a weak handle: after a scene change a command never reaches a destroyed service.
#include <string>

#include "devtools/AbstractCommanderHolder.h"
#include "engine/Object.h"

namespace castra {

class ILanternEngineLocalNotifications;

class DebugNotificationsCommand : public AbstractCommanderHolder {
 public:
  DebugNotificationsCommand();
  std::string typeName() const override { return "DebugNotificationsCommand"; }

  engine::Ref<ILanternEngineLocalNotifications> lanternEngineLocalNotifications;
  void SetNotificationEngine(ILanternEngineLocalNotifications* service);

  void CMD_CheckNotificationStatus();
  void CMD_TestNotification1Second();
  void CMD_TestNotificationXSecond(int seconds);
  void CMD_TestRepeatNotificationXSecond(int seconds, int repeat);

 protected:
  void OnInit(engine::Object* owner) override;

 private:
  ILanternEngineLocalNotifications* Service(const char* command);
};

}  // namespace castra
