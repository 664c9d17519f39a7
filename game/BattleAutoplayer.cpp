#include "game/BattleAutoplayer.h"

#include "battle/UpgradesController.h"
#include "state/ConfigPrefsController.h"
#include "game/MainController.h"

namespace castra {

void BattleAutoplayer::PressSpawnDefender(MainController& main, UnitType unitType) {
  UpgradesController* field = main.upgradesController();
  if (!field) return;
  // The general's order comes with the powers; the spawn is the button's effect.
  field->SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Roman, unitType, 0, nullptr);
}

bool BattleAutoplayer::SpawnButtonsLive(MainController& main) {
  const WorldScreen screen = MainController::worldScreen;
  if (screen != WorldScreen::UpgradeStarted && screen != WorldScreen::DefendStarted) return false;
  if (!MainController::expectingFinishGame) return false;
  UpgradesController* field = main.upgradesController();
  return field && field->timeSpawn >= ConfigPrefsController::spawnTimeRequiredPerUnit;
}

void BattleAutoplayer::Press(MainController& main) {
  if (!SpawnButtonsLive(main)) return;
  PressSpawnDefender(main, kOrder[static_cast<size_t>(next_)]);
  next_ = (next_ + 1) % static_cast<int>(kOrder.size());
  ++spawns_;
}

}  // namespace castra
