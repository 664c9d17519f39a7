/*
 * Records notification requests without ever showing one. While the status is INITIALIZED, a
 * request is added to `requests`, the history, and applied to `scheduled`, the current state;
 * otherwise it logs an error and changes neither. No clock runs here, so an entry stays scheduled
 * until it is replaced or cancelled.
 */
#include "services/FakeLocalNotifications.h"

#include "engine/Log.h"

namespace castra {

void FakeLocalNotifications::SetNotification(int timeInSeconds, const std::string& title, const std::string& body,
                                             int id) {
  if (status() != ComponentStatus::INITIALIZED) {
    engine::Log::Error("LOCAL NOTIFICATIONS - not initialised; nothing scheduled");
    return;
  }
  requests.push_back({"set", id, timeInSeconds, 0});
  // One entry per id: setting id 7 for 60 and then for 120 seconds leaves a single entry at 120,
  // but two requests.
  scheduled[id] = {timeInSeconds, 0, title, body};
}

void FakeLocalNotifications::SetRepeatNotification(int timeInSeconds, int timeRepeatInSeconds,
                                                   const std::string& title, const std::string& body, int id) {
  if (status() != ComponentStatus::INITIALIZED) {
    engine::Log::Error("LOCAL NOTIFICATIONS - not initialised; nothing scheduled");
    return;
  }
  requests.push_back({"repeat", id, timeInSeconds, timeRepeatInSeconds});
  scheduled[id] = {timeInSeconds, timeRepeatInSeconds, title, body};
}

void FakeLocalNotifications::CancelNotification(int id) {
  if (status() != ComponentStatus::INITIALIZED) {
    engine::Log::Error("LOCAL NOTIFICATIONS - not initialised; nothing cancelled");
    return;
  }
  // Recorded even when the id is not scheduled.
  requests.push_back({"cancel", id, 0, 0});
  scheduled.erase(id);
}

void FakeLocalNotifications::CancelAllNotifications() {
  if (status() != ComponentStatus::INITIALIZED) {
    engine::Log::Error("LOCAL NOTIFICATIONS - not initialised; nothing cancelled");
    return;
  }
  requests.push_back({"cancel_all", 0, 0, 0});
  scheduled.clear();
}

}  // namespace castra
