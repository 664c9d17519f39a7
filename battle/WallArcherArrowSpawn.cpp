/*
 * Passes the "SpawnArrow" animation event on to the linked archer; other events, or a missing
 * archer, do nothing.
 */
#include "battle/WallArcherArrowSpawn.h"

#include "battle/WallArcher.h"

namespace castra {

void WallArcherArrowSpawn::SpawnArrow() {
  if (WallArcher* a = wallArcherScript.get()) a->SpawnArrow();
}

void WallArcherArrowSpawn::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.name == "SpawnArrow") SpawnArrow();
}

}  // namespace castra
