#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "state/CohortTypes.h"
#include "state/PlayerPrefsTypes.h"

namespace engine {
class AudioSource;
class Collider;
class SphereCollider;
}  // namespace engine

namespace castra {

// A catapult's boulder: it flies a curved path to its point in a set time, and where it
// meets the ground it crushes the soldiers around (the enemies at home and in a colony's
// defence, the player's army when the invaded city throws it), leaves its impact and
// goes after its lifetime. It lands once.
class ArrowBoulderBehaviour : public engine::Component {
 public:
  float timeToDestroy = 2.0f;
  std::string impactEffect = "Particles/ParticlesBoulderImpact";
  engine::Vec3 middlePosition, finalPosition;
  float arrowATK = 0;
  float timeMove = 0;
  CatapultAmmoType ammoType = CatapultAmmoType::Big;
  bool isStucked = false;
  bool isShot = false;
  engine::Ref<engine::GameObject> impactObject;
  float blastRadius = 2.0f;  // the blast sphere
  std::vector<std::string> sfxHit;
  engine::Ref<engine::SphereCollider> contactCollider;
  engine::Ref<engine::AudioSource> audioSource;

  void SetTarget(engine::Vec3 initialPosition, engine::Vec3 middle, engine::Vec3 final, float timeArrow, float atk,
                 CatapultAmmoType ammo);
  void CheckRadiusEffectCollision(bool isBonusSiege);

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace castra
