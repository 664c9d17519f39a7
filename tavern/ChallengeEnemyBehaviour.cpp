/*
 * Runs one enemy from its first step to its removal. Start works out health and shield,
 * FixedUpdate walks while moving is set, and Hit and ShieldHit take damage and halt the walk
 * through Stagger until Update resumes it. Hit and ReachBarrier share the expired_ latch, so one
 * of them claims the enemy, not both. After death or arrival Update only counts down to
 * destruction.
 */
#include "tavern/ChallengeEnemyBehaviour.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "framework/LanternInjector.h"
#include "state/AudioPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "tavern/ChallengeGameManager.h"

namespace castra {

void ChallengeEnemyBehaviour::Awake() { audioSource_ = GetComponent<engine::AudioSource>(); }

void ChallengeEnemyBehaviour::Start() {
  if (animator && !enemyData->animatorController.empty()) animator->SetController(enemyData->animatorController);
  if (shieldAnimator && !enemyData->aditionalAnimatorController.empty())
    shieldAnimator->SetController(enemyData->aditionalAnimatorController);
  currentHealth = maximumHealth();
  shieldHealth = shieldMaximum();
  // A shield maximum of 0 removes the template's shield here, silently: false skips the breaking
  // animation and the stagger.
  ShieldCheck(false);
  if (shieldCollider) {
    const engine::Vec3 s = shieldCollider->size();
    shieldCollider->SetSize({enemyData->shieldSize.x, enemyData->shieldSize.y, s.z});
  }
  moving = true;
  stopCounter = stopTime = 0;
  SetTrigger("Run");
  if (healthBar) healthBarInitialScale = healthBar->transform().localScale();
  manager_ = LanternInjector::the().InjectInstance<ChallengeGameManager>();
}

void ChallengeEnemyBehaviour::SetTrigger(const std::string& name) {
  // Kept for ResetLastTrigger, and because hasShield() looks for "ShieldBroken" in it.
  lastTriggerName = name;
  if (animator) animator->SetTrigger(name);
  if (horseAnimator) horseAnimator->SetTrigger(name);
}

void ChallengeEnemyBehaviour::ResetLastTrigger() {
  if (animator) animator->ResetTrigger(lastTriggerName);
  if (horseAnimator) horseAnimator->ResetTrigger(lastTriggerName);
}

void ChallengeEnemyBehaviour::RefreshHasShield() {
  if (shieldMaximum() > 0 && animator) animator->SetBool("HasShield", hasShield());
}

// A new stagger replaces the running one: a leg hit 0.3 s into a 0.4 s stop holds the enemy for a
// full 0.8 s more. The shield zone is off meanwhile.
void ChallengeEnemyBehaviour::Stagger(float t, const std::string& trigger) {
  moving = false;
  stopCounter = 0;
  stopTime = t;
  SetTrigger(trigger);
  if (shieldCollider) shieldCollider->gameObject()->SetActive(false);
}

void ChallengeEnemyBehaviour::ShieldCheck(bool breakEffect) {
  if (shieldHealth <= 0 && shieldCollider) {
    if (breakEffect) {
      if (engine::Animator* shield = shieldAnimator.get()) {
        engine::GameObject* go = shield->gameObject();
        go->SetActive(true);
        // Detached, so the broken shield neither walks on with the enemy nor is destroyed with it.
        go->SetParent(nullptr, true);
        shield->SetTrigger(ChallengeEnemyData::FactionTrigger(faction));
        shield->SetBool("Advanced", CheckAdvancedUnit());
      }
      Stagger(normalStopTime, "ShieldBroken");
    }
    engine::Destroy(shieldCollider->gameObject());
    // Cleared so that the break happens once; later checks skip this block.
    shieldCollider = nullptr;
  }
  RefreshHasShield();
}

void ChallengeEnemyBehaviour::FixedUpdate() {
  if (alive() && moving) transform().Translate({-speed() * engine::Time::deltaTime(), 0, 0});
}

void ChallengeEnemyBehaviour::Update() {
  const float dt = engine::Time::deltaTime();
  if (!alive()) {
    deathCounter += dt;
    if (deathCounter > deathDestroyTime) engine::Destroy(gameObject());
    return;
  }
  if (expired_) {
    // Past the barrier: it walks on out of sight and goes.
    deathCounter += dt;
    if (deathCounter > deathDestroyTime) engine::Destroy(gameObject());
    return;
  }
  if (!moving) {
    stopCounter += dt;
    if (stopCounter > stopTime) {
      moving = true;
      // Cleared before the refresh: while it reads "ShieldBroken", hasShield() stays true and the
      // shield's speed modifier still applies.
      lastTriggerName.clear();
      RefreshHasShield();
      if (shieldCollider) shieldCollider->gameObject()->SetActive(true);
      SetTrigger("Run");
    }
  }
}

void ChallengeEnemyBehaviour::Hit(float damage, ChallengeEnemyPart bodyPart) {
  // Dead or past the barrier: the enemy has been counted; nothing more counts.
  if (!alive() || expired_) return;
  const float max = maximumHealth();
  currentHealth = std::clamp(currentHealth - damage, 0.0f, max);
  if (healthBar) {
    const engine::Vec3 s = healthBarInitialScale;
    // Scaled from the width saved at Start, so hits do not compound: 3 of 4 health left gives 0.75
    // of that width.
    healthBar->transform().SetLocalScale({s.x * (max > 0 ? currentHealth / max : 0), s.y, s.z});
  }
  if (currentHealth <= 0) {
    if (PlayerPrefsController::isSfx && !sfxDeath.audios.empty()) ENGINE_INVOKE(PlayDeathSound, deathDelay);
    ResetLastTrigger();
    Stagger(0, "Die");
    if (healthBar) engine::Destroy(healthBar.get());
    for (auto& c : bodyColliders)
      if (c) engine::Destroy(c->gameObject());
    if (shieldCollider) engine::Destroy(shieldCollider->gameObject());
    // Latched before the manager is told, because that call runs the expiry listeners and may end
    // the run.
    expired_ = true;
    if (manager_) manager_->unitsExpired(manager_->unitsExpired() + 1);
    return;
  }
  switch (bodyPart) {
    case ChallengeEnemyPart::Body: Stagger(normalStopTime, "ChestHit"); break;
    case ChallengeEnemyPart::Legs: Stagger(longStopTime, "FeetHit"); break;
    case ChallengeEnemyPart::Head: Stagger(normalStopTime, "HeadHit"); break;
    // The remaining parts, such as a siege engine's frame and critical points, cost health without
    // stopping the enemy.
    default: break;
  }
}

void ChallengeEnemyBehaviour::ShieldHit(float damage) {
  if (!alive() || expired_) return;
  // Damage beyond the shield's remainder is lost: 5 against a shield of 2 leaves 0 and does not
  // touch the health.
  shieldHealth = std::clamp(shieldHealth - damage, 0.0f, shieldMaximum());
  ShieldCheck(true);
}

void ChallengeEnemyBehaviour::PlayDeathSound() {
  // Asked again because the call is delayed and the setting may have changed since the death.
  if (PlayerPrefsController::isSfx)
    sfxDeath.PlayRandomSound(audioSource_.get(), AudioPrefsController::volumeBattle * AudioPrefsController::volumeMaster);
}

// Only sets the latch; counting the arrival is left to the caller, which must do so only on true.
// A killed enemy gives false, since Hit has set the latch already.
bool ChallengeEnemyBehaviour::ReachBarrier() {
  if (expired_) return false;
  expired_ = true;
  return true;
}

}  // namespace castra
