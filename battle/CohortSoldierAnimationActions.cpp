/*
 * Turns the strike and throw events of an animation into calls on the soldier, matched by the
 * event's name. An event with another name, or one arriving while the soldier handle is null, does
 * nothing.
 */
#include "battle/CohortSoldierAnimationActions.h"

#include <string_view>

#include "battle/CohortSoldier.h"

namespace castra {

void CohortSoldierAnimationActions::HitEnemyMeelee() {
  if (CohortSoldier* s = cohortSoldierScript.get()) s->HitEnemyMeelee();
}

void CohortSoldierAnimationActions::SpawnJavaline() {
  if (CohortSoldier* s = cohortSoldierScript.get()) s->ShootJavaline();
}

void CohortSoldierAnimationActions::OnAnimationEvent(const engine::AnimationEvent& e) {
  static constexpr std::string_view kHit = "HitEnemyMeelee";
  static constexpr std::string_view kThrow = "SpawnJavaline";
  if (e.name == kHit)
    HitEnemyMeelee();
  else if (e.name == kThrow)
    SpawnJavaline();
}

}  // namespace castra
