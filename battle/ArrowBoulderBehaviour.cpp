/*
 * Throws a boulder along a tweened path and applies one area hit where it meets the floor.
 * SetTarget must run first, since OnTriggerEnter ignores contacts until isShot is set. The floor
 * contact deals the blast, stops the tween and spawns the impact, after which Update counts down
 * and removes both boulder and impact.
 */
#include "battle/ArrowBoulderBehaviour.h"

#include "battle/BattleSound.h"
#include "battle/BattleTags.h"
#include "battle/Cohort.h"
#include "battle/ParticleEffect.h"
#include "battle/UpgradesController.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tween.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "state/AudioPrefsController.h"

namespace castra {

using engine::GameObject;
using engine::Vec3;

void ArrowBoulderBehaviour::Awake() {
  // References that are already set are kept; only empty ones are looked up on this object.
  if (!contactCollider) contactCollider = GetComponent<engine::SphereCollider>();
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void ArrowBoulderBehaviour::SetTarget(Vec3 s, Vec3 m, Vec3 t, float timeArrow, float atk, CatapultAmmoType ammo) {
  gameObject()->SetParent(nullptr, true);
  middlePosition = m;
  finalPosition = t;
  arrowATK = atk;
  timeMove = timeArrow;
  ammoType = ammo;
  isShot = true;
  // The two inner points lie one unit either side of the middle along z: a middle of (5, 8, 0)
  // gives (5, 8, -1) and (5, 8, 1).
  engine::Tween::MovePath(gameObject(), {s, m - Vec3{0, 0, 1}, m + Vec3{0, 0, 1}, t}, timeArrow);
}

void ArrowBoulderBehaviour::CheckRadiusEffectCollision(bool isBonusSiege) {
  UpgradesController* field = LanternInjector::the().InjectInstance<UpgradesController>();
  const WorldScreen screen = MainController::worldScreen;
  if (field) {
    // Stays null on any other screen, in which case nobody is hurt but the hit sound is still
    // played.
    const std::vector<engine::Ref<Cohort>>* targets = nullptr;
    if (screen == WorldScreen::UpgradeStarted || screen == WorldScreen::DefendStarted) targets = &field->cohortsEnemyArray;
    if (screen == WorldScreen::AttackStarted) targets = &field->cohortsFriendArray;  // the invaded city hits back
    if (targets) {
      // The edges are twice the radius: a blastRadius of 2 gives a box 4 units wide around the
      // boulder.
      const engine::Bounds blast(transform().position(), Vec3::One() * (2 * blastRadius));
      for (size_t i = 0; i < targets->size(); ++i)
        if (Cohort* c = (*targets)[i].get()) c->CheckRadiusCollision(blast, arrowATK, isBonusSiege);
    }
  }
  PlayBattleSound(audioSource.get(), sfxHit, AudioPrefsController::volumeBattleBoulderHitGround, world().random());
}

void ArrowBoulderBehaviour::OnTriggerEnter(engine::Collider* other) {
  if (!isShot || isStucked || !other || !other->gameObject()->CompareTag(tags::kFloor)) return;
  CheckRadiusEffectCollision(ammoType == CatapultAmmoType::Big);
  isStucked = true;
  // The tween has to end before the position is set below, or it could go on moving the boulder.
  engine::Tween::CancelAll(gameObject());
  gameObject()->SetParent(other->gameObject(), true);
  const Vec3 p = transform().position();
  transform().SetPosition({p.x, 0, p.z});
  if (ParticleEffect* fx = ParticleEffect::Spawn(impactEffect, transform().position() + Vec3{0, 0.025f, 0},
                                                 engine::Quat::Euler(90, 0, 0)))
    impactObject = fx->gameObject();
  if (engine::SphereCollider* c = contactCollider.get()) engine::Destroy(c);
}

void ArrowBoulderBehaviour::Update() {
  if (!isStucked) return;
  timeToDestroy -= world().time().deltaTime;
  if (timeToDestroy > 0) return;
  // The impact is held by its own reference, so it is destroyed separately from the boulder.
  if (GameObject* fx = impactObject.get()) engine::Destroy(fx);
  engine::Destroy(gameObject());
}

}  // namespace castra
