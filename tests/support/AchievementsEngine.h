#pragma once
// An engine facade that hands the achievements on to the fake platform, as the game
// services do (nothing reaches it while signed out). It registers itself as the engine.
#include "engine/Component.h"
#include "framework/LanternInjector.h"
#include "services/FakeAchievements.h"
#include "state/ILanternEngine.h"

namespace castra::test {

class AchievementsEngine : public engine::Component, public ILanternEngine {
 public:
  FakeAchievements platform;

  void Awake() override { LanternInjector::the().SetObject<ILanternEngine>(this); }
  void OnDestroy() override {
    if (LanternInjector::the().InjectInstance<ILanternEngine>() == this) LanternInjector::the().RemoveObject<ILanternEngine>();
  }
  void AutoSave() override {}
  bool IsVideoRewardLoaded() override { return false; }
  bool ShowMediationInterstitial() override { return false; }
  void SubmitToLeaderboard(long long, int) override {}
  void UnlockAchievement(int index) override { platform.UnlockAchievement(index); }
};

}  // namespace castra::test
