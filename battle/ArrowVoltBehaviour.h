#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "state/PlayerPrefsTypes.h"

namespace engine {
class BoxCollider;
class Collider;
class LineRenderer;
class Rigidbody;
}  // namespace engine

namespace castra {

// A tower's bolt: a physics projectile launched by one push along its right axis. It
// hurts every attacker's receiving box it passes (big bolts six times over against siege
// engines and elephants, small ones half again against the others), sticks in the ground
// or, when its template says so, in the first soldier it hits, and goes after its
// lifetime. Once stuck it hits nothing more; defenders and the gate never take its hits.
class ArrowVoltBehaviour : public engine::Component {
 public:
  float timeToDestroy = 2.0f;
  float forceMove = 2700.0f;
  float timeToDestroyNotStucked = 3.0f;
  bool stuckInSoldiers = true;
  TowerAmmoType ammoType = TowerAmmoType::Big;
  bool isStucked = false;
  std::array<engine::Vec3, 3> lastPositionTrail{};
  float timeTrail = 0;
  float timeTrailFlag = 0.05f;
  engine::Ref<engine::LineRenderer> trailRenderer;

  float ArrowATK() const { return arrowATK_; }
  void SetArrowATK(float v) { arrowATK_ = v; }
  void StartShoot(TowerAmmoType ammo);
  // The hit one receiving box takes from a bolt of `ammo` carrying `atk`.
  static float HitDamage(float atk, TowerAmmoType ammo, bool siege);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void Stick(engine::GameObject* onto, bool inSoldier);

  float arrowATK_ = 0;
  engine::Ref<engine::BoxCollider> box_;
  engine::Ref<engine::Rigidbody> body_;
};

}  // namespace castra
