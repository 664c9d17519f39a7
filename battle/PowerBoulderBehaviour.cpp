/*
 * Turns a boulder's first contact with the floor into one blast against the enemy cohorts. Awake
 * gathers the field and the physics parts, Start sets the damage from the shower's level, and
 * OnTriggerEnter strikes, reports the landing to the shower by index and removes the parts that
 * moved the boulder. The stuck flag makes later contacts return at once.
 */
#include "battle/PowerBoulderBehaviour.h"

#include "battle/BattleTags.h"
#include "battle/BouldersShower.h"
#include "battle/Cohort.h"
#include "battle/DefenceSettings.h"
#include "battle/ParticleEffect.h"
#include "battle/UpgradesController.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/LanternInjector.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

using engine::Vec3;

float PowerBoulderBehaviour::Damage(int level) {
  return ConfigPrefsController::generalPowerBouldersDamageBase +
         ConfigPrefsController::generalPowerBouldersDamagePerLevel * static_cast<float>(level);
}

void PowerBoulderBehaviour::Awake() {
  field_ = LanternInjector::the().InjectInstance<UpgradesController>();
  if (!body) body = GetComponent<engine::Rigidbody>();
  if (!contactCollider) contactCollider = GetComponent<engine::SphereCollider>();
}

// A value given through SetArrowATK before Start runs is replaced here.
void PowerBoulderBehaviour::Start() { arrowATK_ = Damage(PlayerPrefsController::UpgradeCatapultShowerLevel()); }

void PowerBoulderBehaviour::CheckRadiusEffectCollision() {
  UpgradesController* field = field_.get();
  // The field may not have been registered yet when Awake ran, so it is looked up again; without
  // one the blast hurts nobody.
  if (!field) field = LanternInjector::the().InjectInstance<UpgradesController>();
  if (!field) return;
  // The sides are twice the radius: 2.2 gives a box 4.4 wide around the boulder.
  const engine::Bounds blast(transform().position(), Vec3::One() * (2 * blastRadius));
  for (size_t i = 0; i < field->cohortsEnemyArray.size(); ++i)
    if (Cohort* c = field->cohortsEnemyArray[i].get()) c->CheckRadiusCollision(blast, arrowATK_, true);
}

void PowerBoulderBehaviour::OnTriggerEnter(engine::Collider* other) {
  if (stuck_ || !other || !other->gameObject()->CompareTag(tags::kFloor)) return;
  BouldersShower* shower = boulderShower.get();
  if (shower) shower->PlaySfxHit();
  // Comes before the boulder is set to height 0 below, so the blast is centred where the contact
  // was made.
  CheckRadiusEffectCollision();
  stuck_ = true;
  if (shower) shower->SetStucked(static_cast<size_t>(boulderIndex), true);
  const Vec3 p = transform().position();
  transform().SetPosition({p.x, 0, p.z});
  ParticleEffect::Spawn(impactEffect, transform().position() + Vec3{0, 0.025f, 0}, engine::Quat::Euler(90, 0, 0),
                        nullptr, DefenceSettings::Get().effectLifetime);
  if (engine::GameObject* trail = particlesToDestroy.get()) engine::Destroy(trail);
  if (engine::SphereCollider* c = contactCollider.get()) engine::Destroy(c);
  if (engine::Rigidbody* b = body.get()) engine::Destroy(b);
}

}  // namespace castra
