#include "battle/CohortSoldier.h"

#include <algorithm>

#include "battle/Cohort.h"
#include "engine/GameObject.h"

namespace castra {

void CohortSoldier::Hitted(float damage, bool isMelee, engine::GameObject* meleeTarget) {
  if (state == CohortSoldierState::Dead || state == CohortSoldierState::Flee) return;
  // Every hit removes at least 1 health.
  float d = std::max(damage, 1.0f);
  lastHitDamage_ = d;
  statsHP -= d;
  if (statsHP <= 0) {
    statsHP = 0;
    state = CohortSoldierState::Dead;
    if (Cohort* c = cohortParent.get()) c->MarkSlotGone(unitIndex);
  }
}

void CohortSoldier::InitializeCohort() {
  if (engine::GameObject* bar = healthBar.get()) bar->SetActive(true);
}

}  // namespace castra
