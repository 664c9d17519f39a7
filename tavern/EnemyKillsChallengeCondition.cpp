/*
 * Works out the kill target from the horde size at the mission's stored wave; 13 units times 5
 * make 65 kills.
 */
#include "tavern/EnemyKillsChallengeCondition.h"

#include "state/ConfigPrefsController.h"
#include "tavern/TavernController.h"

namespace castra {

void EnemyKillsChallengeCondition::ComputeTarget() {
  const int horde = ConfigPrefsController::GetUnitsBarbarianAmount(TavernController::currentChallengeWave(), 0);
  valueNeeded = static_cast<int>(multiplier * static_cast<float>(horde));
}

}  // namespace castra
