/*
 * Hands a projectile's damage to the soldier, or drops it when the soldier handle is null.
 */
#include "battle/CohortSoldierArrowReceiver.h"

#include "battle/CohortSoldier.h"

namespace castra {

void CohortSoldierArrowReceiver::Hitted(float damage) {
  if (CohortSoldier* s = soldierScript.get()) s->Hitted(damage, false, nullptr);
}

}  // namespace castra
