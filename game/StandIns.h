#pragma once
// What the running game registers for the engine singleton and the platform services until
// they are built: the engine facade with the frame step that counts play time, and
// analytics that keep the last events in memory. Each registers
// itself under its interface while it exists; the scene objects carrying them survive
// scene loads. None of them shows, sends or spends anything.
#include <deque>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "framework/IAnalytics.h"
#include "services/LocalAchievements.h"
#include "state/IGameAnalytics.h"
#include "state/ILanternEngine.h"

namespace castra {

// Stands in for the boot singleton where the game starts without it (--scene, --battle and
// the tests that build "MainScene" directly): after start-up (the first load of the player state)
// every frame adds the unscaled frame time to the autosave counter and the play time,
// paused or not, so the checkpoints after each change reach the store. Focus loss, pause
// and quit checkpoint. There are no ads yet: no video is ever loaded, no interstitial
// shows. The autosave is the checkpoint alone (no cloud yet).
class EngineStandIn : public engine::Component, public ILanternEngine {
 public:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void AutoSave() override;
  bool IsVideoRewardLoaded() override { return false; }
  bool ShowMediationInterstitial() override;
  void SubmitToLeaderboard(long long scoreToAdd, int leaderIndex) override;
  // Kept in the data folder's "achievements.json", as no game services run here.
  void UnlockAchievement(int achievementIndex) override;

  // False until the player state has been loaded once in this run.
  bool counting() const { return counting_; }

 private:
  void OnLoaded();
  bool counting_ = false;
  std::unique_ptr<LocalAchievements> achievements_;
};

// Analytics that send nowhere: the last events stay in memory for whoever looks.
class AnalyticsStandIn : public engine::Component, public IAnalytics {
 public:
  static constexpr size_t kKept = 64;

  void Awake() override;
  void OnDestroy() override;

  void SendCustomAnalitic(const std::string& event, const Params& params) override;
  void SendUniqueAnalitic(const std::string& event) override;
  void SendNamedAnalitic(const std::string& event, const Params& params) override;
  void BroadCastAnalytic(const std::string& event, const IAnalytics::Params& params) override;
  void SetCurrentVideoSource(CurrentVideoSource source) override { videoSource = source; }
  CurrentVideoSource currentVideoSource() const override { return videoSource; }

  std::deque<std::string> lastEvents;
  CurrentVideoSource videoSource{};

 private:
  void Keep(std::string event);
};

}  // namespace castra
