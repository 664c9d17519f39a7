/*
 * Runs the timers through their life: Initialize hooks the save timer and the server time source,
 * InitTimers loads stored values and adds the offline time, and Update then ticks them each frame.
 * InitTimers runs at once if the time source is ready, otherwise when it reports the time. Saving
 * goes the other way: a loop of the save timer, lost focus or quitting calls Checkpoint, which
 * hands over to the game's checkpointSave. The flag timeRetrieved separates the phases before and
 * after the server time is known.
 */
#include "framework/LanternTimeManager.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/Resources.h"
#include "engine/data/DataFile.h"
#include "framework/LanternInjector.h"
#include "framework/LanternTimeUtils.h"

namespace castra {

void LanternTimeManager::Awake() {
  // A save timer from data when the scene gave none.
  if (!saveTimer) {
    ownTimers_.push_back(std::make_unique<LanternTimer>(LoadSaveTimerConfiguration()));
    saveTimer = ownTimers_.back().get();
  }
}

void LanternTimeManager::OnDestroy() {
  // Another manager may have taken over the entry, and its registration must survive this one's
  // end.
  if (LanternInjector::the().InjectInstance<LanternTimeManager>() == this)
    LanternInjector::the().RemoveObject<LanternTimeManager>();
}

LanternTimerConfiguration LanternTimeManager::LoadSaveTimerConfiguration() {
  LanternTimerConfiguration c;
  c.loop = true;
  c.time = 60;
  if (!engine::Resources::Exists("Data/SaveTimer")) return c;
  engine::DataFile f = engine::DataFile::Load("Data/SaveTimer");
  if (!f.ok()) return c;
  c.time = f.Float("time", c.time);
  // Written as a negation so that NaN is refused as well as zero and negative values.
  if (!(c.time > 0)) {
    f.Problem("time", "expected a positive number of seconds; using 60");
    c.time = 60;
  }
  c.loop = f.Bool("loop", true, false);
  c.countdown = f.Bool("countdown", false, false);
  return c;
}

void LanternTimeManager::Initialize(LanternEngine* engine, bool isDebugEnabled) {
  started_ = true;
  debugEnabled = isDebugEnabled;
  if (saveTimer) {
    const Callback<> save(&LanternTimeManager::Checkpoint);
    // This check and the ones below keep a repeated Initialize from saving twice per loop, listing
    // the timer twice or applying each time fix twice.
    if (!saveTimer->onLoop.HasCallback(save)) saveTimer->onLoop.AddCallback(save);
    if (!IsManaged(saveTimer.get())) timers.push_back(saveTimer);
  }
  lanternEngineTimeRetriever = LanternInjector::the().InjectInstance<ILanternEngineTimeRetriever>();
  if (lanternEngineTimeRetriever && !lanternEngineTimeRetriever->onTimeFix.HasCallback(this, &LanternTimeManager::TickFix))
    lanternEngineTimeRetriever->onTimeFix.AddCallback(this, &LanternTimeManager::TickFix);
  // Must come before InitTimers, which may run right below and sets INITIALIZED; the other order
  // would overwrite that. Without a time source the status stays here.
  SetStatus(ComponentStatus::INITIALIZING);
  if (lanternEngineTimeRetriever && lanternEngineTimeRetriever->status() == ComponentStatus::INITIALIZED)
    InitTimers();
  else if (lanternEngineTimeRetriever)
    lanternEngineTimeRetriever->onTimeRetrieved.AddSingleCallback(this, &LanternTimeManager::InitTimers);
}

void LanternTimeManager::InitTimers() {
  // Loading comes first because the offline time has to be added to the stored values.
  for (auto& t : timers)
    if (t) t->Init();
  CalculateTimeDifference();
  SetStatus(ComponentStatus::INITIALIZED);
  onTimeManagerStart.Dispatch();
}

void LanternTimeManager::CalculateTimeDifference() {
  // Set before SaveTimestamp below, which writes nothing while this is false.
  timeRetrieved = true;
  // The first run has no stamp and so no offline time. With a stamp of 1000 and a server time of
  // 4600, the timers with updateOnLogin are ticked by 3600 seconds.
  lastLoginDifference = engine::Prefs::HasKey(LAST_LOGIN_TIMESTAMP) ? GetTimestampDifference(LAST_LOGIN_TIMESTAMP)
                                                                     : LanternDuration(0);
  const float seconds = static_cast<float>(lastLoginDifference.count());
  for (auto& t : timers)
    if (t && t->updateOnLogin) t->Tick(seconds);
  // Only after the difference was taken: a new stamp written earlier would make it zero.
  SaveTimestamp(LAST_LOGIN_TIMESTAMP);
}

LanternDuration LanternTimeManager::GetTimestampDifference(std::string_view key) const {
  if (!lanternEngineTimeRetriever) return LanternDuration(0);
  double saved = 0;
  const std::string text = engine::Prefs::GetString(key, "");
  if (!LanternTimeUtils::TextToTimestamp(text, saved)) {
    // An unreadable stamp counts as no stamp: no offline time rather than 56 years of it.
    engine::Log::Warning("LanternTimeManagerLastLoginTimestamp: unreadable stored time '" + text + "'; no offline time");
    return LanternDuration(0);
  }
  return ILanternEngineTimeRetriever::UnixTimeStampToDateTime(lanternEngineTimeRetriever->lastTimeStamp()) -
         ILanternEngineTimeRetriever::UnixTimeStampToDateTime(saved);
}

void LanternTimeManager::SaveTimestamp(std::string_view key) {
  // Keeps the old stamp until its offline time has been measured, so a checkpoint during start-up
  // cannot lose it.
  if (!started_ || !timeRetrieved || !lanternEngineTimeRetriever) return;
  engine::Prefs::SetString(key, LanternTimeUtils::TimestampToText(lanternEngineTimeRetriever->lastTimeStamp()));
}

void LanternTimeManager::TickFix(float value) {
  for (auto& t : timers)
    if (t) t->Tick(value);
}

void LanternTimeManager::TrySaveKeyedTimers() {
  if (auto* m = LanternInjector::the().InjectInstance<LanternTimeManager>()) m->SaveKeyedTimers();
}

void LanternTimeManager::SaveKeyedTimers() {
  SaveTimestamp(LAST_LOGIN_TIMESTAMP);
  // Listeners run before the timers are stored, so a change they make to a listed timer is part of
  // this save.
  onTimeSave.Dispatch();
  for (auto& t : timers)
    if (t) t->SaveTimerValue();
}

LanternTimer* LanternTimeManager::CreateNewTimer(float time, float initialValue, bool running, bool loop,
                                                 const std::string& prefsKey) {
  LanternTimerConfiguration c;
  c.time = time;
  c.loop = loop;
  auto timer = std::make_unique<LanternTimer>(c);
  // currentValue is set directly, so a timer of 30 seconds given -1 starts at 30, and one given 0
  // starts at 0.
  timer->currentValue(initialValue == -1 ? time : initialValue);
  timer->running = running;
  timer->SetKeyOnly(prefsKey);
  // Once the timers were loaded the creator's value is this run's; before, InitTimers loads it.
  if (timeRetrieved) timer->MarkLoaded();
  LanternTimer* t = timer.get();
  ownTimers_.push_back(std::move(timer));
  timers.push_back(t);
  return t;
}

bool LanternTimeManager::AddExistingTimer(LanternTimer* timer) {
  if (!timer || IsManaged(timer)) return false;
  timer->Init();
  // Before the server time is known the difference is still 0, so this adds nothing yet.
  timer->Tick(static_cast<float>(lastLoginDifference.count()));
  timers.push_back(timer);
  return true;
}

void LanternTimeManager::StopSystem() {
  // Only the list is emptied: ownTimers_ keeps its objects, so pointers from CreateNewTimer stay
  // valid, and saveTimer stays set for a later Initialize to list again.
  timers.clear();
  SetStatus(ComponentStatus::OFF);
}

void LanternTimeManager::RefreshSystem() {
  for (auto& t : timers)
    if (t) t->Refresh();
}

void LanternTimeManager::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  // Ticking may add timers (a listener of onLoop): walk by index over what is there now.
  const size_t n = timers.size();
  // Timers added during the pass wait for the next frame. The second bound covers a listener that
  // empties the list through StopSystem.
  for (size_t i = 0; i < n && i < timers.size(); ++i) {
    LanternTimer* t = timers[i].get();
    if (t && (!t->updateOnLogin || timeRetrieved)) t->Tick(dt);
  }
}

void LanternTimeManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) Checkpoint();
}

void LanternTimeManager::OnApplicationQuit() { Checkpoint(); }

// Static, so the callback on the save timer needs no owner. Does nothing until the game has set
// checkpointSave.
void LanternTimeManager::Checkpoint() {
  if (checkpointSave) checkpointSave();
}

bool LanternTimeManager::IsManaged(const LanternTimer* t) const {
  for (auto& r : timers)
    if (r.get() == t) return true;
  return false;
}

}  // namespace castra
