#include "game/StandIns.h"

#include "game/StartupHooks.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "state/StoredValues.h"

namespace castra {

namespace {
// Drops T's entry only when it is still ours: a later stand-in or the real service may
// have taken the slot.
template <class T, class Self>
void Unregister(Self* self) {
  if (LanternInjector::the().InjectInstance<T>() == static_cast<T*>(self)) LanternInjector::the().RemoveObject<T>();
}
}  // namespace

// --- Engine facade -------------------------------------------------------------------------

void EngineStandIn::Awake() {
  // The play time is restored here, before any scene: the frame step adds to it.
  PlayerPrefsController::playTime = stored::FloatAtLeast(keys::kPlayTime, 0.0f, 0.0f);
  // The version of the last start, as the boot singleton records it (what's new compares).
  PlayerPrefsController::savedVersion = PlayerPrefsController::GetCurrentVersion();
  LanternInjector::the().SetObject<ILanternEngine>(this);
  LanternInjector::the().SetObject<EngineStandIn>(this);
  PlayerPrefsController::OnLoadInitialComplete.AddCallback(this, &EngineStandIn::OnLoaded);
}

void EngineStandIn::OnDestroy() {
  PlayerPrefsController::OnLoadInitialComplete.RemoveCallback(this, &EngineStandIn::OnLoaded);
  Unregister<ILanternEngine>(this);
  Unregister<EngineStandIn>(this);
}

void EngineStandIn::OnLoaded() { counting_ = true; }

void EngineStandIn::Update() {
  // Before the first load the stored play time is not in memory yet: counting then would
  // be overwritten, or worse, flushed over the stored value.
  if (!counting_) return;
  CountPlayTime(world().time().unscaledDeltaTime);
}

void EngineStandIn::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) PlayerPrefsController::CheckpointSave();
}

void EngineStandIn::OnApplicationPause(bool paused) {
  if (paused) PlayerPrefsController::CheckpointSave();
}

void EngineStandIn::OnApplicationQuit() { PlayerPrefsController::CheckpointSave(); }

void EngineStandIn::AutoSave() { PlayerPrefsController::CheckpointSave(); }

bool EngineStandIn::ShowMediationInterstitial() {
  engine::Log::Info("LANTERNENGINE - no ads on this build; no interstitial");
  return false;
}

void EngineStandIn::SubmitToLeaderboard(long long scoreToAdd, int leaderIndex) {
  engine::Log::Info("LANTERNENGINE - no game services on this build; score " + std::to_string(scoreToAdd) +
                    " for leaderboard " + std::to_string(leaderIndex) + " kept local");
}

void EngineStandIn::UnlockAchievement(int achievementIndex) {
  // Read when first needed: the data folder is the run's by then.
  if (!achievements_) achievements_ = std::make_unique<LocalAchievements>();
  achievements_->UnlockAchievement(achievementIndex);
}

// --- Analytics -----------------------------------------------------------------------------

void AnalyticsStandIn::Awake() {
  LanternInjector::the().SetObject<IAnalytics>(this);
}

void AnalyticsStandIn::OnDestroy() {
  Unregister<IAnalytics>(this);
}

void AnalyticsStandIn::Keep(std::string event) {
  lastEvents.push_back(std::move(event));
  while (lastEvents.size() > kKept) lastEvents.pop_front();
}

void AnalyticsStandIn::SendCustomAnalitic(const std::string& event, const Params& params) {
  std::string line = event;
  for (const auto& [name, value] : params) line += " " + name + "=" + value;
  Keep(std::move(line));
}

void AnalyticsStandIn::SendUniqueAnalitic(const std::string& event) { Keep("unique " + event); }
void AnalyticsStandIn::SendNamedAnalitic(const std::string& event, const Params&) { Keep("named " + event); }
void AnalyticsStandIn::BroadCastAnalytic(const std::string& event, const IAnalytics::Params& params) {
  SendCustomAnalitic(event, params);
}

}  // namespace castra
