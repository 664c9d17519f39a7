#include "tavern/TavernController.h"

#include "framework/LanternInjector.h"
#include "state/ConfigPrefsController.h"
#include "game/MainController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

bool TavernController::CheckCondition() {
  if (PlayerPrefsController::isTavernUnlocked()) return true;
  if (ConfigPrefsController::tavernWaveUnlockCondition == -1)
    return PlayerPrefsController::WallLvl >= ConfigPrefsController::tavernWallUnlockCondition[0] - 1;
  return PlayerPrefsController::playerWave() >= ConfigPrefsController::tavernWaveUnlockCondition;
}

void TavernController::TryInitializeTavern() {
  if (initialized_ || !CheckCondition()) return;
  initialized_ = true;
}

void TavernController::Awake() {
  LanternInjector::the().SetObject<TavernController>(this);
  MainController::OnLoadInitialComplete.AddCallback(this, &TavernController::OnLoadInitialComplete);
}

void TavernController::OnDestroy() {
  MainController::OnLoadInitialComplete.RemoveCallback(this, &TavernController::OnLoadInitialComplete);
  if (LanternInjector::the().InjectInstance<TavernController>() == this)
    LanternInjector::the().RemoveObject<TavernController>();
}

}  // namespace castra
