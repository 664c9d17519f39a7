/*
 * Drives a bolt that physics moves after a single push. StartShoot detaches and pushes it, Update
 * draws the trail and runs the lifetimes, and OnTriggerEnter passes damage to attackers'
 * receivers. Stick ends the flight by removing the body, trail and collider, and isStucked then
 * blocks further hits.
 */
#include "battle/ArrowVoltBehaviour.h"

#include "battle/BattleTags.h"
#include "battle/Cohort.h"
#include "battle/CohortSoldier.h"
#include "battle/CohortSoldierArrowReceiver.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "state/ConfigPrefsController.h"

namespace castra {

using engine::GameObject;
using engine::Vec3;

void ArrowVoltBehaviour::Awake() {
  box_ = GetComponent<engine::BoxCollider>();
  body_ = GetComponent<engine::Rigidbody>();
  if (!trailRenderer) trailRenderer = GetComponent<engine::LineRenderer>();
}

void ArrowVoltBehaviour::Start() { lastPositionTrail.fill(transform().position()); }

float ArrowVoltBehaviour::HitDamage(float atk, TowerAmmoType ammo, bool siege) {
  if (siege && ammo == TowerAmmoType::Big) return atk * (1 + ConfigPrefsController::bonusBigAmmoVsSiege);
  if (!siege && ammo == TowerAmmoType::Small) return atk * (1 + ConfigPrefsController::bonusSmallAmmoVsSoldier);
  return atk;
}

void ArrowVoltBehaviour::StartShoot(TowerAmmoType ammo) {
  ammoType = ammo;
  gameObject()->SetParent(nullptr, true);
  // The push follows the bolt's right axis at this moment, so it must be aimed before the call.
  if (engine::Rigidbody* b = body_.get()) b->AddForce(transform().right() * forceMove, engine::ForceMode::Force);
}

void ArrowVoltBehaviour::Update() {
  const float dt = world().time().deltaTime;
  if (isStucked) {
    // A stuck bolt uses up timeToDestroy, while one in flight uses timeToDestroyNotStucked, so a
    // bolt that meets nothing still goes.
    timeToDestroy -= dt;
    if (timeToDestroy <= 0) engine::Destroy(gameObject());
    return;
  }
  const Vec3 here = transform().position();
  if (engine::LineRenderer* line = trailRenderer.get()) {
    // Point 0 is the bolt itself and points 1 to 3 are the stored samples, so the line needs four
    // points.
    line->SetPosition(0, here);
    for (int i = 0; i < 3; ++i) line->SetPosition(i + 1, lastPositionTrail[static_cast<size_t>(i)]);
  }
  timeTrail += dt;
  if (timeTrail >= timeTrailFlag) {
    timeTrail = 0;
    lastPositionTrail[2] = lastPositionTrail[1];
    lastPositionTrail[1] = lastPositionTrail[0];
    lastPositionTrail[0] = here;
  }
  timeToDestroyNotStucked -= dt;
  if (timeToDestroyNotStucked <= 0) engine::Destroy(gameObject());
}

void ArrowVoltBehaviour::Stick(GameObject* onto, bool inSoldier) {
  isStucked = true;
  if (engine::Rigidbody* b = body_.get()) {
    b->SetVelocity({0, 0, 0});
    engine::Destroy(b);
  }
  if (engine::LineRenderer* line = trailRenderer.get()) engine::Destroy(line);
  if (engine::BoxCollider* c = box_.get()) engine::Destroy(c);
  gameObject()->SetParent(onto, true);
  if (inSoldier) {
    // Keeps the height of the hit but centres the bolt on the soldier's x and z.
    const Vec3 local = transform().localPosition();
    transform().SetLocalPosition({0, local.y, 0});
  }
}

void ArrowVoltBehaviour::OnTriggerEnter(engine::Collider* other) {
  if (isStucked || !other) return;
  GameObject* o = other->gameObject();
  const std::string& tag = o->tag();
  if (tag == tags::kArrowReceiverAttack) {
    if (auto* r = o->GetComponent<CohortSoldierArrowReceiver>()) {
      const CohortSoldier* s = r->soldierScript.get();
      // A receiver without a soldier or cohort counts as not siege, so a small bolt still gets its
      // bonus there.
      const Cohort* c = s ? s->cohortParent.get() : nullptr;
      const bool siege = c && c->type == CohortType::Siege;
      r->Hitted(HitDamage(arrowATK_, ammoType, siege));
    }
    // When stuckInSoldiers is off the bolt flies on and can hurt further receivers.
    if (stuckInSoldiers) Stick(o, true);
    return;
  }
  if (tag == tags::kFloor) Stick(o, false);
}

}  // namespace castra
