/*
 * Listens for the manager's expiry signal from Start on and destroys its own object at the first
 * dispatch, unsubscribing beforehand so that it reacts once.
 */
#include "tavern/ChallengeDestroyOnUnitDeath.h"

#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "tavern/ChallengeGameManager.h"

namespace castra {

void ChallengeDestroyOnUnitDeath::Start() {
  manager_ = LanternInjector::the().InjectInstance<ChallengeGameManager>();
  if (manager_) manager_->onUnitExpired.AddCallback(this, &ChallengeDestroyOnUnitDeath::OnUnitExpired);
}

void ChallengeDestroyOnUnitDeath::OnUnitExpired() {
  if (manager_) manager_->onUnitExpired.RemoveCallback(this, &ChallengeDestroyOnUnitDeath::OnUnitExpired);
  engine::Destroy(gameObject());
}

void ChallengeDestroyOnUnitDeath::OnDestroy() {
  // Covers an object destroyed before any expiry: the signal must not keep a callback into it.
  if (manager_) manager_->onUnitExpired.RemoveCallback(this, &ChallengeDestroyOnUnitDeath::OnUnitExpired, true);
}

}  // namespace castra
