#include "tavern/TutorialController.h"

#include "interface/TimeController.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

int TutorialController::ActualIndexFromStore() {
  const auto& steps = PlayerPrefsController::tutorialSteps;
  for (size_t i = 0; i < steps.size(); ++i)
    if (!steps[i]) return static_cast<int>(i);
  return kFinished;
}

void TutorialController::ActivateStep(int stepIndex) {
  activeStep_ = stepIndex;
  TimeController* time = LanternInjector::the().InjectInstance<TimeController>();
  if (stepIndex == 2 && time) time->FreezeGame();
  // Back to the speed the freeze saved (never to a scale of 0).
  if (stepIndex == 3 && time) time->UnfreezeGame();
}

void TutorialController::Start() {
  const WorldScreen s = MainController::worldScreen;
  if (world().scenes().activeSceneName() == "MainScene" && IsHomeScreen(s) && !PlayerPrefsController::tutorialSteps[0])
    ActivateStep(0);
}

}  // namespace castra
