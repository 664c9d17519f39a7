/*
 * Schedules test notifications and reports the notification status through an injected service.
 * OnInit asks the injector for the service, at once or when it becomes available, and
 * SetNotificationEngine stores it. The commands do not read that field directly but go through
 * Service, which looks the service up again if the handle has gone empty and logs an error if
 * there is still none.
 */
#include "devtools/DebugNotificationsCommand.h"

#include "framework/LanternInjector.h"
#include "services/ILanternEngineLocalNotifications.h"

namespace castra {

namespace {
const char* kTitle = "Test Notification";
}  // namespace

DebugNotificationsCommand::DebugNotificationsCommand() {
  tabName = "Notifications";
  Command("CMD_CheckNotificationStatus", [this] { CMD_CheckNotificationStatus(); });
  Command("CMD_TestNotification1Second", [this] { CMD_TestNotification1Second(); });
  Command<int>("CMD_TestNotificationXSecond", [this](int s) { CMD_TestNotificationXSecond(s); });
  Command<int, int>("CMD_TestRepeatNotificationXSecond",
                    [this](int s, int r) { CMD_TestRepeatNotificationXSecond(s, r); });
}

// The callback is tied to the owner because the service may arrive later than this call.
void DebugNotificationsCommand::OnInit(engine::Object* owner) {
  LanternInjector::the().TryOrDelegateInjection<ILanternEngineLocalNotifications>(Callback<ILanternEngineLocalNotifications*>(
      owner, [this](ILanternEngineLocalNotifications* s) { SetNotificationEngine(s); }));
}

void DebugNotificationsCommand::SetNotificationEngine(ILanternEngineLocalNotifications* service) {
  lanternEngineLocalNotifications = service;
}

// Returns null after logging an error that names the command, so callers only need to test the
// pointer and do nothing more when it is null.
ILanternEngineLocalNotifications* DebugNotificationsCommand::Service(const char* command) {
  // A later start-up registers a new service: take it when the one we had is gone.
  if (!lanternEngineLocalNotifications.get())
    lanternEngineLocalNotifications = LanternInjector::the().InjectInstance<ILanternEngineLocalNotifications>();
  ILanternEngineLocalNotifications* s = lanternEngineLocalNotifications.get();
  if (!s) Error(std::string("DEVTOOLS - ") + command + ": no notification service");
  return s;
}

void DebugNotificationsCommand::CMD_CheckNotificationStatus() {
  if (auto* s = Service("CMD_CheckNotificationStatus")) Info(std::string("Notification Status: ") + ToString(s->status()));
}

void DebugNotificationsCommand::CMD_TestNotification1Second() {
  if (auto* s = Service("CMD_TestNotification1Second")) s->SetNotification(1, kTitle, "This took 1 second", 0);
}

// The delay goes to the service exactly as typed, with no range check here. An input of 30 also
// gives the body "This took 30 second".
void DebugNotificationsCommand::CMD_TestNotificationXSecond(int seconds) {
  if (auto* s = Service("CMD_TestNotificationXSecond"))
    s->SetNotification(seconds, kTitle, "This took " + std::to_string(seconds) + " second", 0);
}

// The first number is the delay before the first notification and the second the interval between
// repeats: 10 and 60 give "This took 10 second, repeated every 60 seconds".
void DebugNotificationsCommand::CMD_TestRepeatNotificationXSecond(int seconds, int repeat) {
  if (auto* s = Service("CMD_TestRepeatNotificationXSecond"))
    s->SetRepeatNotification(seconds, repeat, kTitle,
                             "This took " + std::to_string(seconds) + " second, repeated every " +
                                 std::to_string(repeat) + " seconds",
                             0);
}

}  // namespace castra
