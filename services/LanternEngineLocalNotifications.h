#pragma once
// The desktop's local notifications. Each is kept in the preferences store by its id, with
// the time it falls due by the engine's clock, so it outlives the process: while the game
// runs it is shown as a notice when its time comes (and logged, which is all a headless
// run shows); at the next start, those that fell due while the game was closed are shown,
// a repeating one once however many of its repeats were missed.
//
// Permission is the "notifications_allowed" setting (allowed unless "false"). Without it
// the service ends in ERROR and refuses every call with a log line; nothing is queued.
#include <map>
#include <string>

#include "services/ILanternEngineLocalNotifications.h"

namespace castra {

class LanternEngineLocalNotifications : public ILanternEngineLocalNotifications {
 public:
  static constexpr const char* kPermissionSetting = "notifications_allowed";
  // The ids kept, as a JSON list, and one key per id.
  static constexpr const char* kIndexKey = "lanternNotifications";
  static constexpr const char* kKeyPrefix = "lanternNotification_";
  static constexpr const char* kNoticeName = "CanvasNotification";
  static constexpr float kNoticeSeconds = 6;

  struct Entry {
    double due = 0;     // unix seconds
    int repeat = 0;     // seconds; 0 for once
    std::string title, body;
  };

  void Initialize(LanternEngine* engine, bool isDebugEnabled) override;
  void SetNotification(int timeInSeconds, const std::string& title, const std::string& body, int id) override;
  void SetRepeatNotification(int timeInSeconds, int timeRepeatInSeconds, const std::string& title,
                             const std::string& body, int id) override;
  void CancelNotification(int id) override;
  void CancelAllNotifications() override;

  const std::map<int, Entry>& scheduled() const { return entries_; }
  // Notices shown in this process, in order ("title: body").
  int noticesShown() const { return noticesShown_; }

  void Update() override;

 private:
  void Schedule(int first, int repeat, const std::string& title, const std::string& body, int id);
  void ShowDue(double now);
  void ShowNotice(const Entry& e);
  void Load();
  void Store(int id);
  void Forget(int id);
  void StoreIndex();

  std::map<int, Entry> entries_;
  int noticesShown_ = 0;
};

}  // namespace castra
