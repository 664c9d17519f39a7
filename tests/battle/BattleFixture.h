#pragma once
// A headless world with the battle's resources registered, a fresh player state and,
// on request, the home battlefield laid out with its builder and wave controller.
#include "battle/BattlefieldLayout.h"
#include "battle/BattlefieldTemplates.h"
#include "battle/CohortData.h"
#include "battle/CohortTemplate.h"
#include "battle/UpgradesController.h"
#include "battle/WaveController.h"
#include "engine/GameObject.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "game/MainController.h"
#include "state/PlayerPrefsController.h"
#include "support/TestWorld.h"
#include "tavern/TutorialController.h"

namespace castra::test {

class BattleFixture : public TestWorld {
 protected:
  static constexpr float kAttackX = 62;
  static constexpr float kAttackZ = 0;

  BattleFixture() {
    RegisterBattleResources();
    CohortData::ClearCache();
    CohortTemplate::ClearCache();
    ResetPlayerState();
    MainController::worldScreen = WorldScreen::Upgrade;
  }
  ~BattleFixture() override { MainController::worldScreen = WorldScreen::Upgrade; }

  static void ResetPlayerState();
  static void SetTutorialDone(bool done) {
    for (auto& s : PlayerPrefsController::tutorialSteps) s = done;
  }

  WaveController* MakeWaveController() {
    engine::GameObject* g = engine::GameObject::Create("Waves");
    return g->AddComponent<WaveController>();
  }

  // The controller object as the main scene has it, without the flow controller.
  void BuildHomeField() {
    BattlefieldLayout layout = BattlefieldLayout::BuiltIn();
    BattlefieldAnchors anchors = layout.Build(nullptr);
    controller_ = engine::GameObject::Create("MainController");
    builder_ = controller_->AddComponent<UpgradesController>(anchors);
    wave_ = controller_->AddComponent<WaveController>();
  }
  UpgradesController* builder() const { return builder_.get(); }
  WaveController* waveController() const { return wave_.get(); }
  engine::GameObject* controllerObject() const { return controller_.get(); }

  engine::Ref<engine::GameObject> controller_;
  engine::Ref<UpgradesController> builder_;
  engine::Ref<WaveController> wave_;
};

// A fresh store's player state (the defaults of a first start), tutorial done.
inline void BattleFixture::ResetPlayerState() {
  PlayerPrefsController::ResetToProcessStart();
  EnemyPrefsController::ResetToProcessStart();
  PlayerPrefsController::LoadInitial(false);
  SetTutorialDone(true);
}

}  // namespace castra::test
