/*
 * Charges the player for an enemy that touches the barrier.
 */
#include "tavern/ChallengeBarrierReceiver.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/LanternInjector.h"
#include "tavern/ChallengeEnemyBehaviour.h"
#include "tavern/ChallengeGameManager.h"

namespace castra {

void ChallengeBarrierReceiver::Start() { manager_ = LanternInjector::the().InjectInstance<ChallengeGameManager>(); }

void ChallengeBarrierReceiver::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("ChallengeBarrier")) return;
  // ReachBarrier is asked only of a living enemy, and its refusal ends the contact without a cost.
  if (auto* enemy = GetComponent<ChallengeEnemyBehaviour>())
    if (!enemy->alive() || !enemy->ReachBarrier()) return;
  ChallengeGameManager* m = manager_.get();
  // Looks the manager up again if Start found none; without one the contact costs nothing.
  if (!m) m = LanternInjector::the().InjectInstance<ChallengeGameManager>();
  if (!m) return;
  m->playerLives(removeAllLives ? 0 : m->playerLives() - 1);
  m->unitsExpired(m->unitsExpired() + 1);
}

}  // namespace castra
