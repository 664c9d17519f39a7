#include "services/LanternEngineLocalNotifications.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using N = LanternEngineLocalNotifications;

class LocalNotifications : public test::TestWorld {
 protected:
  LocalNotifications() { engine::Settings::Reload(); }
  ~LocalNotifications() override { engine::Settings::Reload(); }
  N* Start() {
    auto* n = world.CreateObject("LanternEngine")->AddComponent<N>();
    n->Initialize(nullptr, false);
    return n;
  }
  // The bodies of the notices on screen, oldest first.
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    for (engine::ui::Text* t : world.FindObjectsOfType<engine::ui::Text>())
      if (t->gameObject()->name() == "Body") out.push_back(t->text);
    return out;
  }
};

// Without permission, or before the start, every call is refused with its line and
// nothing is kept for later.
TEST_F(LocalNotifications, RefusedWithoutPermissionOrStart) {
  engine::Settings::Set(N::kPermissionSetting, "false");
  N* denied = Start();
  EXPECT_EQ(denied->status(), ComponentStatus::ERROR);
  EXPECT_TRUE(log.Contains("LOCAL NOTIFICATIONS - Error, notifications arent enabled"));
  auto* never = world.CreateObject("Other")->AddComponent<N>();
  for (N* n : {denied, never}) {
    log.lines.clear();
    n->SetNotification(1, "t", "b", 1);
    n->SetRepeatNotification(1, 5, "t", "b", 3);
    n->CancelNotification(1);
    n->CancelAllNotifications();
    for (const char* line : {"Trying to set notification but not initialized",
                             "Trying to set repeat notification but not initialized",
                             "Trying to cancel notification but not initialized",
                             "Trying to cancel all notifications but not initialized"})
      EXPECT_TRUE(log.Contains(line)) << line;
  }
  EXPECT_FALSE(engine::Prefs::HasKey(std::string(N::kKeyPrefix) + "1"));
  // Allowed later, the refused ones never come.
  engine::Settings::Set(N::kPermissionSetting, "true");
  N* allowed = Start();
  RunSeconds(10);
  EXPECT_EQ(allowed->noticesShown(), 0);
}

// Kept by id in the store; shown as a notice when the engine's clock reaches it, a
// repeating one again each interval; the same id replaces, cancel removes.
TEST_F(LocalNotifications, ShownAtTheirTimeAndKeptById) {
  N* n = Start();
  n->SetNotification(10, "Tavern", "A new mission", 1);
  n->SetRepeatNotification(20, 30, "Bank", "full", 3);
  n->SetRepeatNotification(5, 30, "Bank", "full again", 3);  // replaces
  n->SetNotification(100, "", "cancelled", 7);
  n->CancelNotification(7);
  EXPECT_EQ(n->scheduled().size(), 2u);
  EXPECT_TRUE(engine::Prefs::HasKey(std::string(N::kKeyPrefix) + "3"));
  EXPECT_FALSE(engine::Prefs::HasKey(std::string(N::kKeyPrefix) + "7"));
  EXPECT_EQ(engine::Prefs::PendingChanges(), 0u);  // saved: it is for when the game is closed

  RunSeconds(4.9f);
  EXPECT_TRUE(Notices().empty());
  RunSeconds(0.2f);
  EXPECT_EQ(Notices(), std::vector<std::string>{"full again"});
  RunSeconds(5);
  EXPECT_EQ(n->noticesShown(), 2);
  EXPECT_TRUE(log.Contains("LOCAL NOTIFICATIONS - notice: Tavern - A new mission"));
  EXPECT_FALSE(engine::Prefs::HasKey(std::string(N::kKeyPrefix) + "1"));  // once: gone
  RunSeconds(30);
  EXPECT_EQ(n->noticesShown(), 3);
  EXPECT_EQ(n->scheduled().count(3), 1u);
  n->CancelAllNotifications();
  EXPECT_TRUE(n->scheduled().empty());
  EXPECT_EQ(engine::Prefs::GetString(N::kIndexKey), "[]");
}

// At the next start, what fell due while the game was closed is shown: a repeating one
// once however many repeats were missed, then at its next time; what is not due waits.
TEST_F(LocalNotifications, MissedWhileClosedShownAtTheNextStart) {
  N* first = Start();
  first->SetNotification(60, "t", "once", 1);
  first->SetRepeatNotification(60, 3600, "t", "every hour", 3);
  first->SetNotification(48 * 3600, "t", "later", 5);
  world.DestroyImmediate(first->gameObject());

  clock->Advance(5 * 3600 + 120);  // closed five hours: four repeats missed
  // A stored entry that is no notification is dropped with a line.
  engine::Prefs::SetString(N::kIndexKey, "[1,3,5,9]");
  engine::Prefs::SetString(std::string(N::kKeyPrefix) + "9", "{\"due\":\"soon\"}");
  N* next = Start();
  EXPECT_EQ(next->noticesShown(), 2);
  std::vector<std::string> shown = Notices();
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"every hour", "once"}));
  EXPECT_TRUE(log.Contains("lanternNotification_9 is unreadable"));
  ASSERT_EQ(next->scheduled().size(), 2u);
  const double now = clock->UnixSeconds();
  EXPECT_GT(next->scheduled().at(3).due, now);
  EXPECT_LE(next->scheduled().at(3).due, now + 3600);
  RunSeconds(60);
  EXPECT_EQ(next->noticesShown(), 2);
}

}  // namespace
}  // namespace castra
