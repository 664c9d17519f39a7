#pragma once
// "DailyMissionScene" loaded on the tavern's headless world, with helpers to reach its parts
// and to touch the screen as a finger does.
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "game/MainScene.h"
#include "interface/InterfaceResources.h"
#include "tavern/ChallengeArcherBehaviour.h"
#include "tavern/ChallengeConfigurableSpawner.h"
#include "tavern/ChallengeEnemyData.h"
#include "tavern/ChallengeGameManager.h"
#include "tavern/ChallengeTutorialController.h"
#include "tavern/ChallengeUIController.h"
#include "tavern/DailyMissionScene.h"
#include "TavernFixture.h"

namespace castra::test {

class MinigameTest : public TavernTest {
 protected:
  MinigameTest() {
    ChallengeEnemyData::ClearCache();
    InterfaceResources::Register();
    RegisterGameScenes(world);
    engine::ui::UI::SetScreenSize({1920, 1080});
  }
  void LoadRun(bool tutorialDone = true) {
    ChallengeTutorialController::challengeTutorialDone(tutorialDone);
    world.scenes().LoadScene(DailyMissionScene::kName);
    Step();  // built at the end of this frame
    Step();  // every Start has run
  }
  ChallengeGameManager* manager() { return LanternInjector::the().InjectInstance<ChallengeGameManager>(); }
  ChallengeArcherBehaviour* archer() { return world.FindObjectOfType<ChallengeArcherBehaviour>(); }
  ChallengeConfigurableSpawner* spawner() {
    return world.FindObjectOfType<ChallengeConfigurableSpawner>(true);
  }
  static engine::Vec2 AtHeight(float fraction) { return {960, 1080 * fraction}; }
};

}  // namespace castra::test
