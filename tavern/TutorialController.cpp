#include "tavern/TutorialController.h"

#include "state/AudioPrefsController.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "state/PlayerPrefsController.h"

#include "engine/Time.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "state/MainController.h"

namespace castra {

int TutorialController::ActualIndexFromStore() {
  const auto& steps = PlayerPrefsController::tutorialSteps;
  for (size_t i = 0; i < steps.size(); ++i)
    if (!steps[i]) return static_cast<int>(i);
  return kFinished;
}

void TutorialController::ActivateStep(int stepIndex) {
  activeStep_ = stepIndex;
  // Step 2 freezes the game and step 3 lets it run again, through the time controller.
}

void TutorialController::Start() {
  const WorldScreen s = MainController::worldScreen;
  if (world().scenes().activeSceneName() == "MainScene" && IsHomeScreen(s) && !PlayerPrefsController::tutorialSteps[0])
    ActivateStep(0);
}

}  // namespace castra
