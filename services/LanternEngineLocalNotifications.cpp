/*
 * Keeps a map of scheduled notifications in memory and mirrors it in the preferences: one JSON key
 * per id, plus an index that lists the ids. Initialize loads the map and shows what is overdue;
 * after that Update checks the clock while there are entries. Schedule, Forget and ShowDue change
 * the map and the entry keys, and their callers or they themselves then rewrite the index and
 * save. The public calls work only in the INITIALIZED state, because the map mirrors the store
 * only after Load.
 */
#include "services/LanternEngineLocalNotifications.h"

#include <cmath>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "engine/data/Json.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "services/LanternEngine.h"

namespace castra {

namespace {

double Now() { return engine::World::Current().clock().UnixSeconds(); }

// Id 7 is kept under "lanternNotification_7".
std::string KeyOf(int id) { return LanternEngineLocalNotifications::kKeyPrefix + std::to_string(id); }

}  // namespace

void LanternEngineLocalNotifications::Initialize(LanternEngine* engine, bool isDebugEnabled) {
  SetStatus(ComponentStatus::INITIALIZING);
  lanternEngine = engine;
  debugEnabled = isDebugEnabled;
  // Only the exact text "false" refuses; a missing setting counts as allowed. The return comes
  // before Load, so entries stored earlier stay in the preferences untouched and are not shown.
  if (engine::Settings::GetOr(kPermissionSetting, "true") == "false") {
    engine::Log::Warning("LOCAL NOTIFICATIONS - Error, notifications arent enabled");
    SetStatus(ComponentStatus::ERROR);
    return;
  }
  Load();
  SetStatus(ComponentStatus::INITIALIZED);
  // What fell due while the game was closed.
  ShowDue(Now());
}

void LanternEngineLocalNotifications::SetNotification(int timeInSeconds, const std::string& title,
                                                      const std::string& body, int id) {
  if (status() != ComponentStatus::INITIALIZED) {
    engine::Log::Warning("LOCAL NOTIFICATIONS - Trying to set notification but not initialized");
    return;
  }
  // A repeat of 0 marks a notification that is shown once and then removed.
  Schedule(timeInSeconds, 0, title, body, id);
}

void LanternEngineLocalNotifications::SetRepeatNotification(int timeInSeconds, int timeRepeatInSeconds,
                                                            const std::string& title, const std::string& body,
                                                            int id) {
  if (status() != ComponentStatus::INITIALIZED) {
    engine::Log::Warning("LOCAL NOTIFICATIONS - Trying to set repeat notification but not initialized");
    return;
  }
  Schedule(timeInSeconds, timeRepeatInSeconds, title, body, id);
}

void LanternEngineLocalNotifications::CancelNotification(int id) {
  if (status() != ComponentStatus::INITIALIZED) {
    engine::Log::Warning("LOCAL NOTIFICATIONS - Trying to cancel notification but not initialized");
    return;
  }
  // An id that is not scheduled is no error: there is nothing to erase, and the same index is
  // written again.
  Forget(id);
  StoreIndex();
  engine::Prefs::Save();
}

// Each Forget erases the first entry, so the loop ends when the map is empty. The index is written
// and saved once, after the last one.
void LanternEngineLocalNotifications::CancelAllNotifications() {
  if (status() != ComponentStatus::INITIALIZED) {
    engine::Log::Warning("LOCAL NOTIFICATIONS - Trying to cancel all notifications but not initialized");
    return;
  }
  while (!entries_.empty()) Forget(entries_.begin()->first);
  StoreIndex();
  engine::Prefs::Save();
}

void LanternEngineLocalNotifications::Schedule(int first, int repeat, const std::string& title,
                                               const std::string& body, int id) {
  // A negative delay is due now; a repeat under a second would show every frame.
  Entry e{Now() + std::max(0, first), repeat > 0 ? std::max(1, repeat) : 0, title, body};
  // An id already in use is overwritten, so setting it again moves the old notification instead of
  // adding a second. This must come before Store, which reads the entry back from the map.
  entries_[id] = e;
  TryLogDebugInfo("LOCAL NOTIFICATIONS - " + std::to_string(id) + " in " + std::to_string(first) + " s");
  Store(id);
  StoreIndex();
  engine::Prefs::Save();  // it must outlive a crash: it is for when the game is closed
}

void LanternEngineLocalNotifications::Update() {
  if (status() != ComponentStatus::INITIALIZED || entries_.empty()) return;
  ShowDue(Now());
}

// Shows every entry whose time has come, then moves it on or deletes it. The index and the save
// wait until the end, so several due at once cost one save, and a pass that shows nothing writes
// nothing.
void LanternEngineLocalNotifications::ShowDue(double now) {
  bool changed = false;
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    // An entry due exactly now is shown in this pass.
    if (e.due > now) {
      ++it;
      continue;
    }
    ShowNotice(e);
    changed = true;
    if (e.repeat > 0) {
      // Missed repeats fold into this one notice: the next is the first still to come.
      const double missed = std::floor((now - e.due) / e.repeat) + 1;
      // With due 100, repeat 60 and now 250, floor(150 / 60) + 1 = 3, so the next is 100 + 180 =
      // 280. The + 1 keeps it strictly after now: at exactly 220 the result is again 280, not 220,
      // which would show it twice.
      e.due += missed * e.repeat;
      Store(it->first);
      ++it;
    } else {
      // The key is deleted first, while the iterator still gives the id; erase then returns the
      // next entry, so the loop goes on without touching the removed one.
      engine::Prefs::DeleteKey(KeyOf(it->first));
      it = entries_.erase(it);
    }
  }
  if (!changed) return;
  StoreIndex();
  engine::Prefs::Save();
}

void LanternEngineLocalNotifications::ShowNotice(const Entry& e) {
  // Counting and logging come before any interface is built, so they record the notice whatever is
  // drawn.
  ++noticesShown_;
  engine::Log::Info("LOCAL NOTIFICATIONS - notice: " + e.title + " - " + e.body);
  using engine::ui::UIBuilder;
  engine::GameObject* root = UIBuilder::CreateCanvas(kNoticeName, 990)->gameObject();
  root->SetDontDestroyOnLoad(true);  // a notice at start-up outlives the splash
  auto* panel = UIBuilder::CreateImage("Panel", root, {520, 120});
  panel->rectTransform()->SetAnchoredPosition({0, 280});
  UIBuilder::CreateText("Title", panel->gameObject(), e.title, {480, 40})
      ->rectTransform()
      ->SetAnchoredPosition({0, 30});
  UIBuilder::CreateText("Body", panel->gameObject(), e.body, {480, 50})->rectTransform()->SetAnchoredPosition({0, -20});
  auto* close = UIBuilder::CreateButton("ButtonClose", panel->gameObject(), {40, 40}, engine::Localization::Get("NORMAL/close_x"));
  close->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({240, 40});
  // Everything hangs under root, so destroying it removes the whole notice. The button does that
  // early; otherwise the timer below does it after kNoticeSeconds.
  close->onClick.AddListener(root, [root] { engine::World::Current().Destroy(root); });
  world().Destroy(root, kNoticeSeconds);
}

void LanternEngineLocalNotifications::Load() {
  entries_.clear();
  // A missing index reads as an empty list, so a first start loads nothing and logs no error.
  std::optional<engine::JsonValue> ids = engine::JsonValue::Parse(engine::Prefs::GetString(kIndexKey, "[]"));
  if (!ids || !ids->IsArray()) {
    engine::Log::Error(std::string("LOCAL NOTIFICATIONS - ") + kIndexKey + " is unreadable; no notification kept");
    return;
  }
  for (const engine::JsonValue& idValue : ids->elements()) {
    // Elements that are not whole numbers cannot name an entry and are skipped.
    if (!idValue.IsInteger()) continue;
    const int id = idValue.AsInt();
    std::optional<engine::JsonValue> v = engine::JsonValue::Parse(engine::Prefs::GetString(KeyOf(id), ""));
    // NAN stands for a value that cannot be used. An object without "due" is therefore dropped,
    // while one without "repeat" gets 0 and counts as shown once; text that is not an object gives
    // NAN for both.
    const double due = v && v->IsObject() ? (*v)["due"].AsDouble(NAN) : NAN;
    const double repeat = v && v->IsObject() ? (*v)["repeat"].AsDouble(0) : NAN;
    // The repeat test is written as a negated range because every comparison with NAN is false, so
    // NAN is refused too. The limit of 1e9 keeps the cast to int below in range.
    if (!std::isfinite(due) || !(repeat >= 0 && repeat <= 1e9)) {
      engine::Log::Error("LOCAL NOTIFICATIONS - " + KeyOf(id) + " is unreadable; it is dropped");
      continue;
    }
    // v can be read here without another check: due is finite only when v holds an object.
    entries_[id] = Entry{due, static_cast<int>(repeat), (*v)["title"].AsString(), (*v)["body"].AsString()};
  }
}

// The id must be in the map, since at() throws for an unknown one. This sets the entry's key only;
// the index and the save are left to the caller.
void LanternEngineLocalNotifications::Store(int id) {
  const Entry& e = entries_.at(id);
  engine::JsonValue v = engine::JsonValue::MakeObject();
  v.Set("due", e.due);
  v.Set("repeat", e.repeat);
  v.Set("title", e.title);
  v.Set("body", e.body);
  engine::Prefs::SetString(KeyOf(id), v.Dump());
}

// Removes the entry from both the map and the preferences, but leaves the index naming it until
// the caller runs StoreIndex.
void LanternEngineLocalNotifications::Forget(int id) {
  entries_.erase(id);
  engine::Prefs::DeleteKey(KeyOf(id));
}

void LanternEngineLocalNotifications::StoreIndex() {
  engine::JsonValue ids = engine::JsonValue::MakeArray();
  // The map is ordered, so ids 7 and 3 are written as 3, 7 whatever order they were set in.
  for (const auto& [id, e] : entries_) ids.Append(id);
  engine::Prefs::SetString(kIndexKey, ids.Dump());
}

}  // namespace castra
