#pragma once
// The engine facade: what game code calls for cloud saves, ads and game services, with the
// policy the game relies on: the autosave interval and its tutorial gate, game-services
// calls refused while game services are disabled, the ad impression events and the rule
// for interstitials on API level 27. It sits beside the boot singleton and forwards to its
// service components; it registers itself as the ILanternEngine the flow fetches.
#include <string>

#include "engine/Component.h"
#include "framework/ComponentStatus.h"
#include "framework/GeneratedRuntimeBuildData.h"
#include "services/CloudStatus.h"
#include "state/ILanternEngine.h"

namespace castra {

class LanternEngine;

class LanternEngineFacade : public engine::Component, public ILanternEngine {
 public:
  static constexpr int BUNDLE_VERSION_CODE = GeneratedRuntimeBuildData::BUNDLE_VERSION_CODE;

  // Cloud saves.
  void AutoSave() override;
  bool CheckAutoSave() const;
  void CloudSaveGame(const std::string& savedGame) override;
  void CloudLoadGame();
  CloudStatus GetCloudStatus() const;
  std::string GetCloudText() const;
  void DeleteSave();

  // Game services.
  void Initialize();
  ComponentStatus GetStatusGameServices() const;
  void GameServicesLogOut();
  void GameServicesLogInOut();
  void GameServicesLogIn();
  bool GameServicesIsLogged() const;
  void ShowLeaderboard(int leaderIndex, bool logAnyway);
  void SubmitToLeaderboard(long long scoreToAdd, int leaderIndex) override;
  void ShowAchievement();
  void UnlockAchievement(int achievementIndex) override;
  void IncrementAchievement(int achievementIndex, int amount) override;

  // Ads.
  bool ShowMediationVideoReward() override;
  bool IsVideoRewardPlaying() override;
  bool IsVideoRewardCompleted() override;
  bool IsVideoRewardLoaded() override;
  bool ShowMediationInterstitial() override;
  void ShowMediationBanner();
  void HideMediationBanner();

  void Awake() override;
  void OnDestroy() override;

 private:
  LanternEngine* Engine() const;
  bool GameServicesEnabled() const;
};

}  // namespace castra
