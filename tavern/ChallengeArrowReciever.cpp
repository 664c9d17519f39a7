/*
 * Turns an arrow's damage into a hit on the enemy that owns the zone, by body part.
 */
#include "tavern/ChallengeArrowReciever.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "tavern/ChallengeEnemyBehaviour.h"

namespace castra {

void ChallengeArrowReciever::ArrowHit(float damage) {
  ChallengeEnemyBehaviour* enemy = challengeEnemyBehaviour.get();
  if (!enemy) return;
  switch (bodyPart) {
    case ChallengeEnemyPart::Shield: enemy->ShieldHit(hitDamageMultiplier * damage); break;
    case ChallengeEnemyPart::CriticalHitpoint: {
      if (spent) return;
      // Marked before Hit, so anything Hit sets off already finds the point used.
      spent = true;
      // The arrow's own damage plays no part: a multiplier of 0.5 takes half the maximum health
      // even from a weak shot.
      enemy->Hit(enemy->maximumHealth() * hitDamageMultiplier, bodyPart);
      // Each critical point is hit once: its collider goes with it.
      if (auto* capsule = GetComponent<engine::CapsuleCollider>()) engine::DestroyImmediate(capsule);
      break;
    }
    default: enemy->Hit(hitDamageMultiplier * damage, bodyPart); break;
  }
}

}  // namespace castra
